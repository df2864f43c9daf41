/*
 * Writes a format-1 Standard MIDI File from a score played as a list of segments, each a section
 * entered at `fromBar`. A conductor track carries tempo and time-signature changes at segment
 * boundaries. Each part then gets its own track holding its name, set-up controls and notes,
 * shifted onto the joined segment timeline. Events are collected unsorted, and trackChunk orders
 * them, writes delta times and ends every track at the same tick, which includes `tailTicks`.
 * Channels are given out in part order, skipping 9, which all drum parts share.
 */
#include "midi.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kDrumChannel = 9;

// One timed MIDI message without its delta time, which trackChunk adds once events are sorted.
struct Event {
    long long tick;
    int order; // at the same tick: set-up first, then note-offs, then note-ons
    std::vector<std::uint8_t> bytes;
};

// Writes `value` big-endian in `bytes` bytes, keeping only the low bytes.
void putBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// MIDI variable-length number: 7 bits per byte, most significant first, with the high bit set on
// all but the last byte. For example, 200 becomes 0x81 0x48, and 32 bits need at most 5 bytes.
void putVarLen(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t buffer[5];
    int n = 0;
    do {
        buffer[n++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 0) {
        --n;
        out.push_back(static_cast<std::uint8_t>(buffer[n] | (n > 0 ? 0x80 : 0)));
    }
}

std::vector<std::uint8_t> trackChunk(std::vector<Event> events, long long endTick) {
    // The sort is stable, so events with the same tick and order keep the order they were pushed,
    // which keeps each part's set-up sequence intact.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    // The end-of-track event goes last; endTick must not come before any other event, since deltas
    // are differences from the previous tick.
    events.push_back({endTick, 3, {0xFF, 0x2F, 0x00}});
    std::vector<std::uint8_t> body;
    long long now = 0;
    for (const Event& e : events) {
        putVarLen(body, static_cast<std::uint32_t>(e.tick - now));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        now = e.tick;
    }
    std::vector<std::uint8_t> chunk = {'M', 'T', 'r', 'k'};
    putBig(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::uint8_t byte(int v) { return static_cast<std::uint8_t>(v); }

} // namespace

// Ticks played from fromBar to the end of the section.
long long Segment::ticks(const Score& score) const {
    const ScoreSection& s = score.sections[static_cast<std::size_t>(section)];
    return static_cast<long long>(s.bars - fromBar) * s.barTicks();
}

// Multiplies ticks by microseconds per quarter without dividing by kTicksPerQuarter, so the result
// is the segment's duration scaled by that constant.
long long Segment::scaledMicros(const Score& score) const {
    return ticks(score) * score.sections[static_cast<std::size_t>(section)].tempoUs;
}

std::vector<std::uint8_t> writeMidi(const Score& score, const std::vector<Segment>& segments, int tailTicks) {
    // Conductor track: tempo and meter wherever a section changes them.
    std::vector<Event> conductor;
    long long at = 0;
    // The -1 starting values force the first segment to write both its tempo and its meter.
    int tempo = -1, beats = -1, unit = -1;
    for (const Segment& segment : segments) {
        const ScoreSection& s = score.sections[static_cast<std::size_t>(segment.section)];
        if (s.tempoUs != tempo) {
            tempo = s.tempoUs;
            conductor.push_back({at, 0, {0xFF, 0x51, 0x03, byte(tempo >> 16), byte(tempo >> 8), byte(tempo)}});
        }
        if (s.beats != beats || s.unit != unit) {
            beats = s.beats, unit = s.unit;
            int log2Unit = 0;
            // The time signature stores the denominator as a power of two: unit 8 gives 3, and a
            // unit that is not a power of two rounds up.
            while ((1 << log2Unit) < unit) {
                ++log2Unit;
            }
            conductor.push_back({at, 0, {0xFF, 0x58, 0x04, byte(beats), byte(log2Unit), 24, 8}});
        }
        at += segment.ticks(score);
    }
    // Every track ends tailTicks after the last segment, so final notes can ring out.
    const long long endTick = at + tailTicks;

    std::vector<std::vector<std::uint8_t>> chunks = {trackChunk(conductor, endTick)};
    int nextChannel = 0;
    bool drumsSet = false;
    for (std::size_t p = 0; p < score.parts.size(); ++p) {
        const ScorePart& part = score.parts[p];
        const bool drums = part.program < 0;
        // Melodic parts take channels 0, 1, 2 and so on. As soon as the counter reaches 9 it jumps
        // to 10, so the tenth melodic part plays on channel 10.
        const int channel = drums ? kDrumChannel : nextChannel++;
        if (nextChannel == kDrumChannel) {
            ++nextChannel;
        }
        std::vector<Event> events;
        std::vector<std::uint8_t> name = {0xFF, 0x03};
        putVarLen(name, static_cast<std::uint32_t>(part.name.size()));
        name.insert(name.end(), part.name.begin(), part.name.end());
        events.push_back({0, 0, name});
        // Drum parts share the kit's channel; the first one sets its levels.
        if (!drums || !drumsSet) {
            const auto cc = byte(0xB0 | channel);
            if (!drums) {
                events.push_back({0, 0, {byte(0xC0 | channel), byte(part.program)}});
            }
            events.push_back({0, 0, {cc, 7, byte(part.volume)}});
            events.push_back({0, 0, {cc, 10, byte(part.pan)}});
            events.push_back({0, 0, {cc, 91, byte(part.reverb)}});
            events.push_back({0, 0, {cc, 93, byte(part.chorus)}});
            drumsSet = drumsSet || drums;
        }
        long long segmentStart = 0;
        for (const Segment& segment : segments) {
            const ScoreSection& s = score.sections[static_cast<std::size_t>(segment.section)];
            // Notes that start inside the skipped opening bars are dropped entirely, and the rest
            // are moved earlier by the skipped ticks.
            const int skipped = segment.fromBar * s.barTicks();
            for (const ScoreNote& n : s.notes[p]) {
                if (n.start < skipped) {
                    continue;
                }
                const long long on = segmentStart + n.start - skipped;
                events.push_back({on, 2, {byte(0x90 | channel), byte(n.key), byte(n.velocity)}});
                // Note-offs sort before note-ons at the same tick, so a key ending exactly where
                // the same key starts again is not cut short.
                events.push_back({on + n.length, 1, {byte(0x80 | channel), byte(n.key), 0}});
            }
            segmentStart += segment.ticks(score);
        }
        chunks.push_back(trackChunk(events, endTick));
    }

    // The header chunk holds length 6, format 1, the track count and the ticks per quarter note.
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
    putBig(file, 6, 4);
    putBig(file, 1, 2);
    putBig(file, static_cast<std::uint32_t>(chunks.size()), 2);
    putBig(file, kTicksPerQuarter, 2);
    for (const auto& chunk : chunks) {
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}
