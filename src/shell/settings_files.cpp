/*
 * Converts the settings, ranking-account and pad files between fixed-size byte layouts and
 * structures, scrambling only a middle span of each. At start-up it loads the settings and ranking
 * files into the game context. The settings file is written with unscrambleA and read with
 * scrambleA, while the ranking and pad files use the opposite pair, so each build must stay
 * matched with its parse.
 */
#include "shell/settings_files.h"

#include "platform/files.h"
#include "shell/game_context.h"
#include "shell/scrambler.h"

#include <algorithm>
#include <cstring>

namespace vesk {

namespace {

// Inclusive bounds: bytes 8 to 114 are scrambled, so byte 115 and the first 8 bytes are stored as
// they are.
constexpr std::size_t kScrambledFrom = 8, kScrambledTo = 114;
constexpr int kMaxVolume = 100;
constexpr char kRankingMagic[] = "veskir"; // with its terminating zero: 7 bytes
constexpr char kPadMagic[] = "veskky";
constexpr int kMaxPadBit = 32;

// The copy takes the field's raw bytes up to its width and always ends dst with a zero; dstSize
// must be at least 1.
void copyField(char* dst, std::size_t dstSize, const uint8_t* src, std::size_t width) {
    std::size_t n = std::min(width, dstSize - 1);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// No zero is written: a value as long as the field fills it completely, and a shorter one relies
// on the buffer being zeroed first.
void putField(uint8_t* dst, const char* src, std::size_t width) {
    std::size_t n = std::min(std::strlen(src), width);
    std::memcpy(dst, src, n);
}

} // namespace

std::optional<GameSettings> parseSettingsFile(const std::vector<uint8_t>& stored, uint8_t key) {
    // Bytes past the fixed size are ignored.
    if (stored.size() < kSettingsFileBytes) return std::nullopt;
    std::vector<uint8_t> b(stored.begin(), stored.begin() + kSettingsFileBytes);
    // The game reads the plain values by encoding what is stored.
    scrambleA(b.data(), kScrambledFrom, kScrambledTo, key);
    GameSettings s;
    // Only the value 1 counts as on; any other byte reads as off.
    s.hudOption = b[16] == 1;
    s.attributeMarks = b[17] == 1;
    s.screenMode = b[18];
    s.bgmVolume = std::min<int>(b[19], kMaxVolume);
    s.seVolume = std::min<int>(b[20], kMaxVolume);
    s.reserved = b[21];
    s.postingEnabled = b[22] == 1;
    // Stored inverted: 0 means the OAuth way is used, matching the build below.
    s.postUseOAuth = b[23] == 0;
    copyField(s.postVerifier, sizeof s.postVerifier, &b[32], 16);
    copyField(s.postUser, sizeof s.postUser, &b[48], 32);
    copyField(s.postPassword, sizeof s.postPassword, &b[80], 32);
    s.postOnDefeat = b[112] == 1;
    s.postOnReturn = b[113] == 1;
    s.postOnStart = b[114] == 1;
    s.postOnExit = b[115] == 1; // stored plain
    return s;
}

std::vector<uint8_t> buildSettingsFile(const GameSettings& s, uint8_t key) {
    std::vector<uint8_t> b(kSettingsFileBytes, 0);
    std::memcpy(b.data(), "veskcfg", 7);
    b[16] = s.hudOption ? 1 : 0;
    b[17] = s.attributeMarks ? 1 : 0;
    // Clamping keeps out-of-range values from wrapping in the byte, so a volume of 150 is stored
    // as 100.
    b[18] = static_cast<uint8_t>(std::clamp(s.screenMode, 0, 255));
    b[19] = static_cast<uint8_t>(std::clamp(s.bgmVolume, 0, kMaxVolume));
    b[20] = static_cast<uint8_t>(std::clamp(s.seVolume, 0, kMaxVolume));
    b[21] = s.reserved;
    b[22] = s.postingEnabled ? 1 : 0;
    b[23] = s.postUseOAuth ? 0 : 1;
    putField(&b[32], s.postVerifier, 16);
    putField(&b[48], s.postUser, 32);
    putField(&b[80], s.postPassword, 32);
    b[112] = s.postOnDefeat ? 1 : 0;
    b[113] = s.postOnReturn ? 1 : 0;
    b[114] = s.postOnStart ? 1 : 0;
    b[115] = s.postOnExit ? 1 : 0;
    unscrambleA(b.data(), kScrambledFrom, kScrambledTo, key);
    return b;
}

std::optional<RankingAccount> parseRankingFile(const std::vector<uint8_t>& stored, uint8_t key) {
    if (stored.size() < kRankingFileBytes) return std::nullopt;
    std::vector<uint8_t> b(stored.begin(), stored.begin() + kRankingFileBytes);
    unscrambleA(b.data(), 8, 47, key);
    RankingAccount account;
    // A wrong header gives an empty account, not nullopt, so the caller copies empty fields.
    if (std::memcmp(b.data(), kRankingMagic, sizeof kRankingMagic) != 0) return account;
    copyField(account.id, sizeof account.id, &b[16], 8);
    copyField(account.password, sizeof account.password, &b[32], 8);
    return account;
}

std::vector<uint8_t> buildRankingFile(const RankingAccount& account, uint8_t key) {
    std::vector<uint8_t> b(kRankingFileBytes, 0);
    std::memcpy(b.data(), kRankingMagic, sizeof kRankingMagic);
    putField(&b[16], account.id, 8);
    putField(&b[32], account.password, 8);
    scrambleA(b.data(), 8, 47, key);
    return b;
}

std::optional<std::array<int, 16>> parsePadFile(const std::vector<uint8_t>& stored, uint8_t key) {
    if (stored.size() < kPadFileBytes) return std::nullopt;
    std::vector<uint8_t> b(stored.begin(), stored.begin() + kPadFileBytes);
    unscrambleA(b.data(), 8, 23, key);
    std::array<int, 16> buttons{};
    // Values above 32 read as 31: 40 gives 31, while 32 itself stays.
    for (int i = 0; i < 16; ++i) buttons[i] = b[8 + i] > kMaxPadBit ? 31 : b[8 + i];
    return buttons;
}

std::vector<uint8_t> buildPadFile(const std::array<int, 16>& padButtons, uint8_t key) {
    // parsePadFile reads only the first kPadFileBytes, so the extra zero byte is never looked at.
    std::vector<uint8_t> b(kPadFileBytes + 1, 0); // written with one meaningless byte more
    std::memcpy(b.data(), kPadMagic, sizeof kPadMagic - 1);
    b[6] = 0;
    b[7] = '2';
    // Only the low 8 bits are kept; 300 is stored as 44.
    for (int i = 0; i < 16; ++i) b[8 + i] = static_cast<uint8_t>(padButtons[i] & 0xff);
    scrambleA(b.data(), 8, 23, key);
    return b;
}

std::optional<std::vector<uint8_t>> readConfigFile(std::string_view gamePath, std::size_t limit) {
    return files::readAll(gamePath, limit);
}

void readSettingsFiles(GameContext& ctx) {
    uint8_t key = scramblerKeys().config;
    // A missing or short vesk.cfg leaves the context's values as they were; reserved is parsed but
    // not copied.
    if (auto bytes = readConfigFile("vesk.cfg")) {
        if (auto s = parseSettingsFile(*bytes, key)) {
            ctx.hudOption = s->hudOption;
            ctx.attributeMarks = s->attributeMarks;
            ctx.screenMode = s->screenMode;
            ctx.bgmVolume = s->bgmVolume;
            ctx.seVolume = s->seVolume;
            ctx.postingEnabled = s->postingEnabled;
            ctx.postUseOAuth = s->postUseOAuth;
            std::memcpy(ctx.postVerifier, s->postVerifier, sizeof ctx.postVerifier);
            std::memcpy(ctx.postUser, s->postUser, sizeof ctx.postUser);
            std::memcpy(ctx.postPassword, s->postPassword, sizeof ctx.postPassword);
            ctx.postOnDefeat = s->postOnDefeat;
            ctx.postOnReturn = s->postOnReturn;
            ctx.postOnStart = s->postOnStart;
            ctx.postOnExit = s->postOnExit;
        }
    }
    // Cleared first, so a missing, short or unrecognised ir.cfg leaves no account.
    std::memset(ctx.irId, 0, sizeof ctx.irId);
    std::memset(ctx.irPassword, 0, sizeof ctx.irPassword);
    if (auto bytes = readConfigFile("ir.cfg")) {
        if (auto account = parseRankingFile(*bytes, key)) {
            std::memcpy(ctx.irId, account->id, sizeof ctx.irId);
            std::memcpy(ctx.irPassword, account->password, sizeof ctx.irPassword);
        }
    }
}

} // namespace vesk
