/*
 * Turns one recipe block into a mono sample buffer. Each `voice` or `melody` line becomes one or
 * more Voice records with their own seeds, and every other line is kept as a scalar (rate, peak,
 * rms, echo). makeEffect renders all voices into one dry buffer long enough for the latest voice
 * end plus any echo tail. It then adds the feedback echo, removes DC offset, scales against both a
 * peak and an RMS limit, trims the quiet end and fades out. Any bad key, range or empty or silent
 * result throws BuildError with the recipe location.
 */
#include "effect.h"

#include "../build_error.h"
#include "../rng.h"
#include "notes.h"
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace {

// Keys every voice and melody accepts; the melody adds its own and takes pitch and timing from its notes.
#define VOICE_SHAPE_KEYS                                                                                               \
    "at", "vol", "attack", "decay", "sustain", "release", "duty", "vib", "vibhz", "trem", "tremhz", "ratio", "index",  \
        "indexto", "filter", "cut", "cutto", "q", "glide", "sweep"

// A frequency in Hz or a note name ("a4").
double parsePitch(const Params& p, const std::string& key) {
    const std::string text = p.text(key);
    // A note name wins over a number, so "a4" is looked up with keyToHz and only other text such
    // as "880" is read as Hz.
    if (const int note = parseNoteName(text); note >= 0) {
        return keyToHz(note);
    }
    const double hz = p.number(key);
    if (hz < 0) {
        throw BuildError(p.where(key).str() + ": negative frequency");
    }
    return hz;
}

Wave parseWave(const std::string& name, const Location& where) {
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},         {"square", Wave::Square},
                                                          {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
                                                          {"noise", Wave::Noise},       {"fm", Wave::Fm}};
    for (const auto& [n, w] : kWaves) {
        if (name == n) {
            return w;
        }
    }
    throw BuildError(where.str() + ": unknown wave '" + name + "' (sine, square, triangle, saw, noise, fm)");
}

// Fills everything but pitch and timing from a voice or melody line.
Voice shapeVoice(Wave wave, const Params& p) {
    Voice v;
    v.wave = wave;
    v.at = p.number("at", 0);
    v.vol = p.number("vol", 1);
    // Attack is floored at 0.5 ms and release at 1 ms, so even an explicit 0 still gives a short
    // ramp.
    v.attack = std::max(p.number("attack", 0.005), 0.0005);
    v.decay = p.number("decay", 0);
    // The default sustain depends on decay: with a decay the envelope falls to 0 unless sustain is
    // given, and without one it holds at full level 1.
    v.sustain = p.number("sustain", v.decay > 0 ? 0 : 1);
    v.release = std::max(p.number("release", 0.02), 0.001);
    v.duty = p.number("duty", 0.5);
    v.vib = p.number("vib", 0);
    v.vibHz = p.number("vibhz", 5);
    v.trem = p.number("trem", 0);
    v.tremHz = p.number("tremhz", 8);
    v.ratio = p.number("ratio", 1);
    // Only FM gets a nonzero default modulation index (2); every other wave defaults to 0.
    v.index = p.number("index", wave == Wave::Fm ? 2 : 0);
    v.indexTo = p.number("indexto", -1);
    v.glide = p.number("glide", 0);
    const std::string sweepKind = p.text("sweep", "exp");
    if (sweepKind != "exp" && sweepKind != "lin") {
        throw BuildError(p.where("sweep").str() + ": sweep is 'exp' or 'lin'");
    }
    v.linearSweep = sweepKind == "lin";
    const std::string filter = p.text("filter", "none");
    static const std::pair<const char*, FilterMode> kFilters[] = {
        {"none", FilterMode::None}, {"lp", FilterMode::Low}, {"hp", FilterMode::High}, {"bp", FilterMode::Band}};
    bool known = false;
    // Each name is compared in turn; a match sets the mode, and no match leaves `known` false for
    // the error below.
    for (const auto& [n, m] : kFilters) {
        if (filter == n) {
            v.filter = m, known = true;
        }
    }
    if (!known) {
        throw BuildError(p.where("filter").str() + ": filter is none, lp, hp or bp");
    }
    v.cut = p.number("cut", 1000);
    v.cutTo = p.number("cutto", 0);
    v.q = std::max(p.number("q", 0.7), 0.1);
    // Ranges are checked only after every key is read, so one message covers them all; duty must
    // lie strictly between 0 and 1.
    if (v.vol < 0 || v.sustain < 0 || v.sustain > 1 || v.duty <= 0 || v.duty >= 1 || v.at < 0) {
        throw BuildError(p.origin.str() + ": vol, sustain (0..1), duty (between 0 and 1) or at out of range");
    }
    return v;
}

// `voice = wave freq=.. len=..` with optional `repeat=n every=s`: copies that may drift in pitch
// (`rise` semitones each), fade (`fade` factor each) and scatter (`jitter` seconds, `spread` semitones).
void addVoiceLine(const RecipeLine& line, std::uint64_t seed, std::vector<Voice>& voices) {
    auto [kind, p] = parseCall(line.value, line.where);
    // The shared shape keys plus the voice's own; any other key is rejected.
    p.allowOnly({VOICE_SHAPE_KEYS, "freq", "to", "len", "repeat", "every", "rise", "fade", "jitter", "spread"});
    Voice v = shapeVoice(parseWave(kind, line.where), p);
    v.len = p.number("len");
    // With no freq, noise defaults to 0 and every other wave to 440 Hz.
    v.freq = p.has("freq") ? parsePitch(p, "freq") : (v.wave == Wave::Noise ? 0 : 440);
    v.freqTo = p.has("to") ? parsePitch(p, "to") : 0;
    if (v.len <= 0 || (v.freqTo > 0 && v.freq <= 0)) {
        throw BuildError(line.where.str() + ": len must be positive, and a sweep needs a start frequency");
    }
    const int repeat = p.integer("repeat", 1);
    const double every = p.number("every", 0), rise = p.number("rise", 0), fade = p.number("fade", 1);
    const double jitter = p.number("jitter", 0), spread = p.number("spread", 0);
    // The scatter generator is seeded from the line's seed, so jitter and spread come out the same
    // on every build.
    Rng scatter(seed);
    for (int i = 0; i < repeat; ++i) {
        Voice copy = v;
        // Copy i is shifted by rise·i semitones plus a random spread. For example, rise=2 and i=3
        // give 6 semitones, a factor of 2^0.5 ≈ 1.414, so 440 Hz becomes about 622 Hz. The sweep
        // target is scaled by the same factor, so the sweep keeps its interval.
        const double semis = rise * i + (spread > 0 ? scatter.range(-spread, spread) : 0);
        copy.freq *= std::pow(2.0, semis / 12);
        copy.freqTo *= std::pow(2.0, semis / 12);
        // Copies start every·i seconds after the first, plus up to `jitter`, and each is `fade`
        // times quieter than the one before (fade 0.5 gives 0.25 on the third).
        copy.at += every * i + (jitter > 0 ? scatter.range(0, jitter) : 0);
        copy.vol *= std::pow(fade, i);
        // Each copy gets its own seed from the line seed and its index, so noise differs between
        // copies.
        copy.seed = mixSeed(seed, static_cast<std::uint64_t>(i));
        voices.push_back(copy);
    }
}

// `melody = wave notes=c5,e5,g5:2,r,c4+e4+g4:4 step=0.1`: each item is a note, a chord (notes joined
// by '+') or a rest 'r', held for `:n` steps (default 1) of `step` seconds; `gate` is the part of
// each step that sounds, `tr` transposes in semitones.
void addMelodyLine(const RecipeLine& line, std::uint64_t seed, std::vector<Voice>& voices) {
    auto [kind, p] = parseCall(line.value, line.where);
    p.allowOnly({VOICE_SHAPE_KEYS, "notes", "step", "gate", "tr"});
    // Every note copies this shape, and the shape's `at` is the time the first item starts.
    const Voice shape = shapeVoice(parseWave(kind, line.where), p);
    const double step = p.number("step"), gate = p.number("gate", 0.9);
    const int transpose = p.integer("tr", 0);
    std::stringstream items(p.text("notes"));
    std::string item;
    double t = shape.at;
    int index = 0;
    while (std::getline(items, item, ',')) {
        double steps = 1;
        // The ":n" count goes through Params, so it is parsed like any other number, reports the
        // line's location on error, and may be fractional.
        if (const auto colon = item.find(':'); colon != std::string::npos) {
            Params count;
            count.origin = line.where;
            count.set("steps", item.substr(colon + 1), line.where);
            steps = count.number("steps");
            item.resize(colon);
        }
        // A rest sounds nothing but still moves t forward below.
        if (item != "r") {
            std::stringstream chord(item);
            std::string name;
            while (std::getline(chord, name, '+')) {
                const int key = parseNoteName(name);
                if (key < 0) {
                    throw BuildError(line.where.str() + ": not a note: '" + name + "'");
                }
                Voice v = shape;
                v.at = t;
                // A note sounds for steps·step·gate seconds. For example, step 0.1, ":2" and gate
                // 0.9 sound for 0.18 s while t advances 0.2 s.
                v.len = steps * step * gate;
                v.freq = keyToHz(key + transpose);
                // The index counts every note across the whole melody, chord members included, so
                // no two notes share a seed.
                v.seed = mixSeed(seed, static_cast<std::uint64_t>(index++));
                voices.push_back(v);
            }
        }
        t += steps * step;
    }
}

// Time for a feedback echo to die away by 60 dB.
double echoTail(double delay, double feedback) {
    // With no feedback there is a single repeat, so the tail is one delay long.
    if (feedback <= 0) {
        return delay;
    }
    // This counts the repeats needed for feedbackⁿ to reach 0.001, rounded up, times the delay,
    // capped at 3 s. For example, feedback 0.5 gives ceil(9.97) = 10 repeats, so a 0.25 s delay
    // gives 2.5 s and a 0.4 s delay is capped at 3 s.
    return std::min(3.0, delay * std::ceil(std::log(0.001) / std::log(feedback)));
}

} // namespace

Effect makeEffect(const RecipeSection& recipe) {
    std::vector<Voice> voices;
    Params scalars;
    scalars.origin = recipe.where;
    // Each line's noise comes from the block's name and the line's place in the block, so editing
    // one block leaves every other sound as it was.
    const std::uint64_t seed = hashName(recipe.name);
    // The index counts every line, scalar lines included, so inserting any line earlier in the
    // block changes the seeds of the lines after it.
    std::uint64_t lineIndex = 0;
    for (const RecipeLine& line : recipe.lines) {
        const std::uint64_t lineSeed = mixSeed(seed, lineIndex++);
        if (line.key == "voice") {
            addVoiceLine(line, lineSeed, voices);
        } else if (line.key == "melody") {
            addMelodyLine(line, lineSeed, voices);
        } else {
            scalars.set(line.key, line.value, line.where);
        }
    }
    // Checked after the loop, since only non-voice lines reach `scalars`.
    scalars.allowOnly({"rate", "peak", "rms", "echo"});
    if (voices.empty()) {
        throw BuildError(recipe.where.str() + ": [" + recipe.name + "] has no voice or melody");
    }
    Effect fx;
    fx.rate = scalars.integer("rate", 44100);
    if (fx.rate != 44100 && fx.rate != 22050) {
        throw BuildError(scalars.where("rate").str() + ": rate is 44100 or 22050");
    }
    double delay = 0, feedback = 0, wet = 0;
    if (scalars.has("echo")) {
        // The echo value is re-parsed as a call by prefixing a dummy kind, which is then ignored.
        auto [kind, e] = parseCall("echo " + scalars.text("echo"), scalars.where("echo"));
        e.allowOnly({"delay", "feedback", "mix"});
        delay = e.number("delay"), feedback = e.number("feedback", 0.3), wet = e.number("mix", 0.3);
        if (delay <= 0 || feedback < 0 || feedback >= 1) {
            throw BuildError(scalars.where("echo").str() + ": echo needs delay > 0 and feedback 0..1");
        }
    }
    double end = 0;
    for (const Voice& v : voices) {
        end = std::max(end, v.end());
    }
    if (wet > 0) {
        // The tail is added only when mix is above 0, so an echo with mix 0 neither lengthens nor
        // changes the sound.
        end += echoTail(delay, feedback);
    }
    // The buffer holds ceil(end·rate)+1 samples; a 0.5 s sound at 44100 Hz gets 22051.
    std::vector<float> dry(static_cast<std::size_t>(std::ceil(end * fx.rate)) + 1, 0.0f);
    for (const Voice& v : voices) {
        renderVoice(v, fx.rate, dry);
    }
    fx.samples = dry;
    if (wet > 0) {
        const auto lag = static_cast<std::size_t>(std::lround(delay * fx.rate));
        std::vector<float> echo(dry.size(), 0.0f);
        for (std::size_t i = lag; i < dry.size(); ++i) {
            // Each repeat is fed from the dry signal and from the echo's own output one lag
            // earlier, scaled by feedback. Starting at `lag` keeps every index in range, and a lag
            // past the buffer's end adds no echo.
            echo[i] = static_cast<float>(dry[i - lag] + feedback * echo[i - lag]);
            fx.samples[i] += static_cast<float>(wet * echo[i]);
        }
    }
    // A gentle DC blocker: held noise and lopsided waves would otherwise leave the speaker pushed out.
    double previousIn = 0, previousOut = 0;
    // One-pole high-pass with its corner near 15 Hz; at 44100 Hz the pole is about 0.99786.
    const double pole = 1 - 2 * std::numbers::pi * 15 / fx.rate;
    for (float& s : fx.samples) {
        const double out = s - previousIn + pole * previousOut;
        previousIn = s, previousOut = out;
        s = static_cast<float>(out);
    }
    float peak = 0;
    for (float s : fx.samples) {
        peak = std::max(peak, std::abs(s));
    }
    // Checked after DC removal, so a buffer that held only a constant offset also counts as
    // silent.
    if (peak < 1e-6f) {
        throw BuildError(recipe.where.str() + ": [" + recipe.name + "] is silent");
    }
    // Brought up to the peak level, unless that would make a long, dense sound louder than `rms`.
    double sum = 0;
    for (float s : fx.samples) {
        sum += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(sum / static_cast<double>(fx.samples.size()));
    // The smaller of the two gains wins. For example, with peak 0.5 and rms 0.25, the −3 dB peak
    // target gives 0.708/0.5 ≈ 1.42 and the −14 dB RMS target gives 0.1995/0.25 ≈ 0.80, so 0.80 is
    // used.
    const auto gain = static_cast<float>(std::min(std::pow(10.0, scalars.number("peak", -3) / 20) / peak,
                                                  std::pow(10.0, scalars.number("rms", -14) / 20) / rms));
    for (float& s : fx.samples) {
        s *= gain;
    }
    // Drop the inaudible end, then fade the last few milliseconds so the sound never stops on a click.
    std::size_t size = fx.samples.size();
    // At least one sample is always kept, even if every sample is below 3e-4.
    while (size > 1 && std::abs(fx.samples[size - 1]) < 3e-4f) {
        --size;
    }
    fx.samples.resize(size);
    // The fade lasts rate/200 samples, that is 5 ms (220 at 44100 Hz, 110 at 22050 Hz), but never
    // more than the whole sound.
    const std::size_t fade = std::min<std::size_t>(size, static_cast<std::size_t>(fx.rate / 200));
    for (std::size_t i = 0; i < fade; ++i) {
        // The factor falls linearly from 1 to 1/fade, so the last sample is scaled down but not to
        // exactly zero.
        fx.samples[size - fade + i] *= static_cast<float>(fade - i) / static_cast<float>(fade);
    }
    return fx;
}
