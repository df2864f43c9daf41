/*
 * Picks an installed font file for each face name the game asks for. A fixed table lists candidate
 * files for each face, and the first candidate present as a plain file is taken.
 */
#include "platform/font_faces.h"

#include <filesystem>
#include <initializer_list>

namespace vesk {

namespace {

struct FaceFiles {
    std::string_view face; // as the game names it
    std::initializer_list<const char*> files;
};

constexpr const char* kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kGothicAlt = "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf";
constexpr const char* kRounded = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

const FaceFiles kFaces[] = {
    {"ＭＳ ゴシック", {kGothic, kGothicAlt}},
    {"HG丸ｺﾞｼｯｸM-PRO", {kRounded, kGothic, kGothicAlt}},
    {"恋文ペン字", {kRounded, kGothic, kGothicAlt}},
};

std::string firstPresent(std::initializer_list<const char*> candidates) {
    std::error_code ec;
    for (const char* file : candidates)
        if (std::filesystem::is_regular_file(file, ec)) return file;
    return {};
}

} // namespace

std::string fontFileFor(std::string_view face) {
    for (const FaceFiles& entry : kFaces)
        if (entry.face == face) return firstPresent(entry.files);
    // A face not in the table tries the two gothic files.
    return firstPresent({kGothic, kGothicAlt});
}

} // namespace vesk
