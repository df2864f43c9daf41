// "ir.cfg", read as the game reads it at start-up; the account must come back
// unchanged through the settings tool's writer.
#include "fuzz_target.h"
#include "shell/scrambler.h"
#include "shell/settings_files.h"

#include <cstring>

namespace vesk::fuzz {

void FuzzRankingAccount(std::span<const uint8_t> input) {
    uint8_t key = scramblerKeys().config;
    std::optional<std::vector<uint8_t>> bytes = readConfigFile(ScratchFile("ir.cfg", input));
    Require(bytes && bytes->size() <= kConfigReadLimit, "the file is read up to its limit");
    std::optional<RankingAccount> account = parseRankingFile(*bytes, key);
    if (!account) return;
    Require(std::memchr(account->id, 0, sizeof account->id) &&
                std::memchr(account->password, 0, sizeof account->password),
            "the id and password end in their fields");
    std::optional<RankingAccount> again = parseRankingFile(buildRankingFile(*account, key), key);
    Require(again && std::strcmp(again->id, account->id) == 0 && std::strcmp(again->password, account->password) == 0,
            "an account written by the tool reads back the same");
}

} // namespace vesk::fuzz
