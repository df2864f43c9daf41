#include "online/oauth_file.h"

#include "platform/files.h"
#include "shell/scrambler.h"

#include <algorithm>

namespace vesk {

namespace {
// Four tokens of a few dozen bytes each; anything near this is not our file.
constexpr std::size_t kLargestFile = 4096;
} // namespace

std::optional<OAuthFileText> ParseOAuthFile(std::vector<uint8_t> bytes, uint8_t key) {
    if (bytes.empty()) return std::nullopt;
    // The last byte is the plain terminator; everything before it is the text.
    if (bytes.size() > 1) unscrambleB(bytes.data(), 0, bytes.size() - 2, key);
    bytes.pop_back();
    // A file without its terminator still ends with its data; a zero inside ends the text.
    auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    std::string text(bytes.begin(), end);
    OAuthFileText out;
    std::size_t from = 0;
    for (;;) {
        std::size_t amp = text.find('&', from);
        out.pieces.push_back(text.substr(from, amp == std::string::npos ? std::string::npos : amp - from));
        if (amp == std::string::npos) break;
        from = amp + 1;
    }
    return out;
}

std::vector<uint8_t> BuildOAuthFile(std::string_view text, uint8_t key) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    if (!bytes.empty()) scrambleB(bytes.data(), 0, bytes.size() - 1, key);
    bytes.push_back(0);
    return bytes;
}

std::optional<OAuthFileText> ReadOAuthFile(std::string_view gamePath, uint8_t key) {
    std::optional<std::vector<uint8_t>> bytes = files::readAll(gamePath, kLargestFile);
    if (!bytes) return std::nullopt;
    return ParseOAuthFile(std::move(*bytes), key);
}

bool WriteOAuthFile(std::string_view gamePath, std::string_view text, uint8_t key) {
    return static_cast<bool>(files::writeAll(gamePath, BuildOAuthFile(text, key), files::FileAccess::OwnerOnly));
}

} // namespace vesk
