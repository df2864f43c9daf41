/*
 * Turns the keyboard and first joypad into sixteen logical buttons each frame, and records or
 * replays them as two bytes per frame in the context's replay buffer; the assignment functions
 * fill the key codes and masks update reads.
 */
#include "shell/input.h"

#include "platform/files.h"
#include "platform/platform.h"
#include "shell/game_context.h"
#include "shell/keyboard_file.h"
#include "shell/scrambler.h"
#include "shell/settings_files.h"

namespace vesk {

namespace {

constexpr int kMenuRepeatAfter = 20;
constexpr int kMenuRepeatEvery = 5;
constexpr int kLastReplayPosition = 2'500'000;
constexpr int kReplayVsyncLead = 3'600;

// Which assignment entry gives each of buttons 4 to 9 its joypad button.
constexpr int kPadEntryOfButton[6] = {0, 1, 3, 2, 4, 5};

} // namespace

// -1 means no key or joypad bit.
CInput::CInput() {
    for (auto& row : keyCode) row.fill(-1);
    for (auto& row : padMask) row.fill(-1);
}

// heldFrames counts frames with any button down, not this one: held 25 gives a repeat (over 20 and
// 25 % 5 == 0), held 22 does not.
bool CInput::menuPressed(int button) const {
    if (button < 0 || button >= kButtons || !down[0][button]) return false;
    int held = heldFrames[0];
    return !wasDown[0][button] || (held > kMenuRepeatAfter && held % kMenuRepeatEvery == 0);
}

void CInput::update(GameContext& ctx) {
    ReplayState& replay = ctx.replay;
    uint32_t pad = ctx.platform ? ctx.platform->padState() : 0;
    bool any = false;
    for (int i = 0; i < kButtons; ++i) {
        wasDown[0][i] = down[0][i];
        bool isDown = false;
        // Buttons 0 to 7 live in the frame's first byte, 8 to 15 in its second.
        size_t recordByte = static_cast<size_t>(replay.position) + (i < 8 ? 0 : 1);
        if (replay.playing) {
            // Past the end of the record no button is down; the record is never read at -1.
            isDown = replay.position >= 0 && replay.position < replay.recordSize && recordByte < replay.buffer.size() &&
                     (replay.buffer[recordByte] >> (i % 8)) & 1;
        } else {
            // A button with no key and no joypad bit is never down.
            bool byPad = padMask[0][i] != -1 && (pad & static_cast<uint32_t>(padMask[0][i])) != 0;
            bool byKey = keyCode[0][i] != -1 && ctx.platform && ctx.platform->keyDown(keyCode[0][i]);
            isDown = byPad || byKey;
            // Recording adds the button's bit to its byte, so the byte must start with that bit
            // clear.
            if (isDown && replay.position >= 0 && recordByte < replay.buffer.size())
                replay.buffer[recordByte] = static_cast<uint8_t>(replay.buffer[recordByte] + (1 << (i % 8)));
        }
        down[0][i] = isDown;
        if (isDown && !any) {
            any = true;
            ++heldFrames[0];
        }
    }
    if (!any) {
        ++idleFrames[0];
        heldFrames[0] = 0;
    } else {
        idleFrames[0] = 0;
    }
    // With two bytes per frame, vsync is turned on for the last 1,800 frames of a played record.
    if (replay.playing && ctx.platform && replay.position >= replay.recordSize - kReplayVsyncLead)
        ctx.platform->setVsync(true);
    if (replay.position >= 0) {
        replay.position += 2;
        if (replay.position >= kLastReplayPosition) replay.position = -1;
    }
}

// E.g. bit 5 gives 32; -1 or 40 give 0, a mask no joypad state matches.
int padMaskOfBit(int bit) { return bit >= 0 && bit < 32 ? static_cast<int>(1U << bit) : 0; }

void applyPadButtons(GameContext& ctx) {
    // Button 4 + b takes entry kPadEntryOfButton[b]: with the defaults button 6 takes entry 3, bit
    // 5, mask 32.
    for (int b = 0; b < 6; ++b) ctx.input->padMask[0][4 + b] = padMaskOfBit(ctx.padButtons[kPadEntryOfButton[b]]);
}

std::string writePadButtons(const GameContext& ctx) {
    return files::writeAll("key.cfg", buildPadFile(ctx.padButtons, scramblerKeys().config)).error;
}

void installButtonAssignments(GameContext& ctx) {
    // Defaults first, so a missing or unparsable "key.cfg" leaves them in place.
    ctx.padDirections = {1, 2, 4, 8};
    ctx.padButtons = {7, 6, 4, 5, 8, 9};
    if (auto bytes = readConfigFile("key.cfg", kPadFileBytes + 1))
        if (auto buttons = parsePadFile(*bytes, scramblerKeys().config)) ctx.padButtons = *buttons;
    // The keys are the defaults unless "keyboard.cfg" gives others.
    KeyboardLayout keys = readKeyboardFile();
    for (int i = 0; i < kKeyboardButtons; ++i) ctx.input->keyCode[0][i] = keys[static_cast<size_t>(i)];
    // Directions are copied as masks as they stand, unlike the buttons' bit numbers.
    for (int d = 0; d < 4; ++d) ctx.input->padMask[0][d] = ctx.padDirections[d];
    applyPadButtons(ctx);
}

} // namespace vesk
