// A headless run's button script (--input), parsed and read back frame by frame.
#include "shell/scripted_input.h"
#include "fuzz_target.h"
#include "platform/text_codec.h"
#include "platform/typing.h"

#include <algorithm>
#include <string>

namespace vesk::fuzz {

// A script the parser refuses must leave a non-empty reason in error.
void FuzzScriptedInput(std::span<const uint8_t> input) {
    std::string text(input.begin(), input.end());
    std::string error;
    std::optional<ScriptedInput> script = ScriptedInput::parse(text, error);
    if (!script) {
        Require(!error.empty(), "a refused script says why");
        return;
    }
    long long length = script->length();
    Require(length >= 0, "a script lasts zero frames or more");
    static TextCodec codec;
    TypingQueue typing(codec);
    typing.start();
    // Probes the first frame, the middle, the last and one past the end; with length 0 all four
    // are frame 0, and with length 5 they are 0, 2, 4 and 5.
    for (long long frame : {0LL, length / 2, std::max(length - 1, 0LL), length}) {
        script->keysAt(frame);
        script->typeAt(frame, typing);
    }
    // Drains whatever typeAt queued after start.
    typing.take();
    // One frame past the end, every key must read as released.
    ScriptedInput::Keys after = script->keysAt(length);
    Require(std::none_of(after.begin(), after.end(), [](bool down) { return down; }),
            "after the script no key is down");
}

} // namespace vesk::fuzz
