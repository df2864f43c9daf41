#pragma once
// The stored files as the tests see them: their bytes read back from the
// disk, unscrambled and scrambled again by the formulas the files are
// defined with (written out here, not taken from the game), and a game whose
// stored files go to a folder of their own.
#include "data/codes.h"
#include "persist/saves.h"
#include "shell/scrambler.h"
#include "support/field_game.h"
#include "support/game_dir.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vesk::test {

inline std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Bytes 8 to the image's last are scrambled: stored = ((plain + m) mod 256) xor K
// with m = (offset + K) mod 256; the file's one extra byte is left as it is.
inline std::vector<uint8_t> unscrambled(std::vector<uint8_t> bytes, std::size_t imageBytes) {
    const unsigned k = scramblerKeys().save;
    for (std::size_t i = 8; i < imageBytes && i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(((bytes[i] ^ k) - ((i + k) & 0xff)) & 0xff);
    return bytes;
}
inline std::vector<uint8_t> scrambled(std::vector<uint8_t> bytes, std::size_t imageBytes) {
    const unsigned k = scramblerKeys().save;
    for (std::size_t i = 8; i < imageBytes && i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(((bytes[i] + ((i + k) & 0xff)) & 0xff) ^ k);
    return bytes;
}

inline unsigned bigEndian(const std::vector<uint8_t>& b, std::size_t at, int width) {
    unsigned v = 0;
    for (int k = 0; k < width; ++k) v = (v << 8) | b[at + static_cast<std::size_t>(k)];
    return v;
}
inline void putBigEndian(std::vector<uint8_t>& b, std::size_t at, unsigned v, int width) {
    for (int k = width - 1; k >= 0; --k, v >>= 8) b[at + static_cast<std::size_t>(k)] = static_cast<uint8_t>(v);
}

constexpr std::size_t kSaveImage = 128'000, kContinueImage = 256'000;

// The real game, headless, in a small room; its stored files live in a
// temporary folder for the length of the test.
class GameWithSaves {
public:
    explicit GameWithSaves(int character = PL_SABEL) : game(character, kSmallRoom) {
        SetSaveFolder(folder.path().string());
    }
    ~GameWithSaves() { SetSaveFolder(""); }
    GameWithSaves(const GameWithSaves&) = delete;
    GameWithSaves& operator=(const GameWithSaves&) = delete;

    GameContext& ctx() { return game.ctx(); }
    std::filesystem::path file(const std::string& name) const { return folder.path() / name; }
    std::vector<uint8_t> plainSave() { return unscrambled(readFile(file(kScoreFile)), kSaveImage); }

    TempFolder folder{"saves"};
    FieldGame game;
};

} // namespace vesk::test
