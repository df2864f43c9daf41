// A replay file. Replays are passed around and edited, so the harness signs
// every input with the format's checksum (an edited file carries a good one
// as easily) and the decoder's own checks are what stand. What it accepts
// must write back to the same bytes.
#include "fuzz_target.h"
#include "persist/replay_file.h"

namespace vesk::fuzz {

void FuzzReplay(std::span<const uint8_t> input) {
    constexpr std::size_t kChecksumBytes = 8;
    std::vector<uint8_t> bytes(input.begin(), input.end());
    if (bytes.size() >= 2 * kChecksumBytes) {
        std::size_t body = bytes.size() - kChecksumBytes;
        uint64_t check = Fnv1a(std::span(bytes).first(body));
        for (std::size_t i = 0; i < kChecksumBytes; ++i) bytes[body + i] = static_cast<uint8_t>(check >> (8 * i));
    }
    ReplayRefusal why = ReplayRefusal::None;
    std::optional<ReplayRecord> record = DecodeReplay(bytes, why);
    Require(record.has_value() == (why == ReplayRefusal::None), "a refusal gives its reason");
    if (!record) return;
    Require(record->frameCount() <= static_cast<uint32_t>(kReplayMaxFrames), "a replay keeps to its frame limit");
    Require(EncodeReplay(*record) == bytes, "a replay read back writes the same bytes");
}

} // namespace vesk::fuzz
