#pragma once

#include <cstdint>
#include <vector>

// The sound-effect synthesizer: one voice is an oscillator or noise source shaped by an envelope,
// an optional pitch sweep, vibrato and tremolo, and an optional resonant filter whose cutoff may
// sweep too. Effects are sums of voices.
enum class Wave { Sine, Square, Triangle, Saw, Noise, Fm };
enum class FilterMode { None, Low, High, Band };

struct Voice {
    Wave wave = Wave::Sine;
    double at = 0;                 // start, seconds
    double len = 0;                // time the voice is held before its release, seconds
    double freq = 440, freqTo = 0; // Hz; freqTo 0 keeps the pitch
    double glide = 0;              // seconds the sweep takes; 0 sweeps over the whole hold
    bool linearSweep = false;
    double vol = 1;
    double attack = 0.005, decay = 0, sustain = 1, release = 0.02;
    double duty = 0.5;                         // square: fraction of the period spent high
    double vib = 0, vibHz = 5;                 // vibrato depth in semitones
    double trem = 0, tremHz = 8;               // tremolo depth 0..1
    double ratio = 1, index = 0, indexTo = -1; // fm: modulator ratio and index (swept over the hold)
    FilterMode filter = FilterMode::None;
    double cut = 1000, cutTo = 0, q = 0.7; // cutoff sweeps to cutTo over the whole voice
    std::uint64_t seed = 1;                // noise stream

    double end() const { return at + len + release; }
};

// Adds the voice into a mono buffer at `rate` samples per second; the buffer must reach end().
void renderVoice(const Voice& voice, int rate, std::vector<float>& mix);
