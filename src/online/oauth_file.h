#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The posting credentials file "oauth": its text scrambled (variant B, the
// credentials key) and a plain zero byte after it. The settings tool writes
// "request token&its secret"; the game, once it has exchanged them, adds
// "&access token&its secret".
struct OAuthFileText {
    std::vector<std::string> pieces; // the text split at every "&"
};

// The text of the file's bytes; nothing for an empty file.
std::optional<OAuthFileText> ParseOAuthFile(std::vector<uint8_t> bytes, uint8_t key);
std::vector<uint8_t> BuildOAuthFile(std::string_view text, uint8_t key);

// Reads and writes the file in the working folder; writing replaces it whole
// and leaves it readable by its owner alone. False when it was not written.
std::optional<OAuthFileText> ReadOAuthFile(std::string_view gamePath, uint8_t key);
bool WriteOAuthFile(std::string_view gamePath, std::string_view text, uint8_t key);

} // namespace vesk
