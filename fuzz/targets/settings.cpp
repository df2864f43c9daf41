// "vesk.cfg", read as the game reads it at start-up; what it gives must come
// back unchanged through the settings tool's writer.
#include "fuzz_target.h"
#include "shell/scrambler.h"
#include "shell/settings_files.h"

#include <cstring>

namespace vesk::fuzz {

namespace {

// True when a terminating zero lies within the field's size bytes, so strcmp on the field stays
// inside it.
bool ends(const char* field, std::size_t size) { return std::memchr(field, 0, size) != nullptr; }

// Compares every setting; the three texts go by strcmp, so bytes after their terminator do not
// count.
bool same(const GameSettings& a, const GameSettings& b) {
    return a.hudOption == b.hudOption && a.attributeMarks == b.attributeMarks && a.screenMode == b.screenMode &&
           a.bgmVolume == b.bgmVolume && a.seVolume == b.seVolume && a.reserved == b.reserved &&
           a.postingEnabled == b.postingEnabled && a.postUseOAuth == b.postUseOAuth &&
           std::strcmp(a.postVerifier, b.postVerifier) == 0 && std::strcmp(a.postUser, b.postUser) == 0 &&
           std::strcmp(a.postPassword, b.postPassword) == 0 && a.postOnDefeat == b.postOnDefeat &&
           a.postOnReturn == b.postOnReturn && a.postOnStart == b.postOnStart && a.postOnExit == b.postOnExit;
}

} // namespace

void FuzzSettings(std::span<const uint8_t> input) {
    // The same config key unscrambles on read and scrambles on write, so the round trip below uses
    // it both ways.
    uint8_t key = scramblerKeys().config;
    std::optional<std::vector<uint8_t>> bytes = readConfigFile(ScratchFile("vesk.cfg", input));
    // The reader must succeed on any file and keep no more than kConfigReadLimit bytes.
    Require(bytes && bytes->size() <= kConfigReadLimit, "the file is read up to its limit");
    std::optional<GameSettings> s = parseSettingsFile(*bytes, key);
    // A file the parser rejects leaves nothing to check.
    if (!s) return;
    Require(s->bgmVolume >= 0 && s->bgmVolume <= 100 && s->seVolume >= 0 && s->seVolume <= 100, "volumes are 0 to 100");
    Require(ends(s->postVerifier, sizeof s->postVerifier) && ends(s->postUser, sizeof s->postUser) &&
                ends(s->postPassword, sizeof s->postPassword),
            "every text ends in its field");
    // Building a file from what was parsed and parsing that again must give equal settings.
    std::optional<GameSettings> again = parseSettingsFile(buildSettingsFile(*s, key), key);
    Require(again && same(*s, *again), "settings written by the tool read back the same");
}

} // namespace vesk::fuzz
