#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vesk {

struct GameContext;

// "vesk.cfg": display options, screen mode, volumes and the posting account.
struct GameSettings {
    uint8_t hudOption = 0;
    uint8_t attributeMarks = 0;
    int screenMode = 2; // 0 full screen, 1 window, 2 ask
    int bgmVolume = 100;
    int seVolume = 30;
    uint8_t reserved = 0;
    uint8_t postingEnabled = 1;
    uint8_t postUseOAuth = 1;
    char postVerifier[17] = {};
    char postUser[33] = {};
    char postPassword[33] = {};
    uint8_t postOnDefeat = 1, postOnReturn = 1, postOnStart = 1, postOnExit = 1;
};

// "ir.cfg": the ranking account.
struct RankingAccount {
    char id[9] = {};
    char password[9] = {};
};

constexpr std::size_t kSettingsFileBytes = 116;
constexpr std::size_t kRankingFileBytes = 48;
constexpr std::size_t kPadFileBytes = 24;
constexpr std::size_t kConfigReadLimit = 256;

// A file too short to hold its layout counts as missing (nullopt).
std::optional<GameSettings> parseSettingsFile(const std::vector<uint8_t>& bytes, uint8_t key);
std::vector<uint8_t> buildSettingsFile(const GameSettings& settings, uint8_t key);
// A wrong magic gives an empty account.
std::optional<RankingAccount> parseRankingFile(const std::vector<uint8_t>& bytes, uint8_t key);
std::vector<uint8_t> buildRankingFile(const RankingAccount& account, uint8_t key);
// The joypad bit numbers of the sixteen buttons; above 32 becomes 31.
std::optional<std::array<int, 16>> parsePadFile(const std::vector<uint8_t>& bytes, uint8_t key);
std::vector<uint8_t> buildPadFile(const std::array<int, 16>& padButtons, uint8_t key);

// Reads the file (at most limit bytes); nullopt when it is missing.
std::optional<std::vector<uint8_t>> readConfigFile(std::string_view gamePath, std::size_t limit = kConfigReadLimit);

// Start-up: the settings, the ranking account and the joypad assignment,
// each only if its file is there; the defaults stand otherwise.
void readSettingsFiles(GameContext& ctx);

} // namespace vesk
