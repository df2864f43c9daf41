// "key.cfg", the joypad assignment, read and applied as at start-up.
#include "bare_game.h"
#include "fuzz_target.h"
#include "shell/input.h"
#include "shell/scrambler.h"
#include "shell/settings_files.h"

#include <bit>

namespace vesk::fuzz {

void FuzzPadButtons(std::span<const uint8_t> input) {
    // The context lives for the whole process; the input object is made on the first call only and
    // reused after that.
    static BareGame game;
    GameContext& ctx = game.ctx;
    if (!ctx.input) ctx.input = std::make_unique<CInput>();
    uint8_t key = scramblerKeys().config;
    // The limit is one byte over the pad file's size, so an overlong file still reads as longer
    // than kPadFileBytes.
    std::optional<std::vector<uint8_t>> bytes = readConfigFile(ScratchFile("key.cfg", input), kPadFileBytes + 1);
    Require(bytes && bytes->size() <= kPadFileBytes + 1, "the file is read up to its limit");
    std::optional<std::array<int, 16>> buttons = parsePadFile(*bytes, key);
    if (!buttons) return;
    ctx.padButtons = *buttons;
    applyPadButtons(ctx);
    for (int b = 4; b < 10; ++b)
        Require(std::popcount(static_cast<unsigned>(ctx.input->padMask[0][b])) <= 1,
                "a button has at most one joypad bit");
    // Writing the parsed assignment back with the same key and parsing it again must give the same
    // sixteen values.
    Require(parsePadFile(buildPadFile(*buttons, key), key) == buttons, "an assignment written back reads the same");
}

} // namespace vesk::fuzz
