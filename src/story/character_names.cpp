#include "story/ranking.h"

#include <iterator>

namespace vesk {

namespace {
// By PL_ code; each at most 15 bytes.
constexpr const char* kDisplayNames[] = {
    "テッサ",   "オルラ",   "ファロ", "リンデ", "ヴォッラ",   "サベル", "ピア",     "コルラ",   "ヒルデ",
    "オンブラ", "タムシン", "レン",   "ミレル", "ロスヴェス", "ソレル", "カリクス", "ブレンナ",
};
} // namespace

const char* CharacterDisplayName(int plCode) {
    return plCode >= 0 && plCode < static_cast<int>(std::size(kDisplayNames)) ? kDisplayNames[plCode] : "";
}

} // namespace vesk
