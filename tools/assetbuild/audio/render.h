#pragma once

#include "../recipe.h"
#include "score.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// How scores become MP3 files: the soundfont FluidSynth plays them with, the level they are brought
// to, the seam crossfade and the encoder's options (content/music/render.txt).
struct RenderSettings {
    std::string soundfont;
    int rate = 44100;
    double gain = 0.4;
    bool reverb = true;
    double loudness = -17, ceiling = -1.5; // dBFS
    double crossfade = 0.08, tail = 5;     // seconds
    double leadIn = 4;                     // seconds of the body's end rendered before the body
    std::vector<std::string> lame;         // encoder options, e.g. "-b" "128"

    // Everything above as one line of text: a changed setting changes every track's cache key.
    std::string describe() const;
};

RenderSettings loadRenderSettings(const std::filesystem::path& path);

// One track ready to render: its MIDI file and where to cut what FluidSynth makes of it.
struct TrackPlan {
    std::string name; // output name without extension, e.g. "vesk_18"
    std::vector<std::uint8_t> midi;
    bool once = false;
    long long intro = 0, lead = 0, body = 0; // frames
};

TrackPlan planTrack(const Score& score, const std::string& name, const RenderSettings& settings);

// Renders, cuts, levels and encodes one track, using `work` for its files; returns the MP3 bytes.
std::vector<std::uint8_t> renderTrack(const TrackPlan& plan, const RenderSettings& settings,
                                      const std::filesystem::path& work);
