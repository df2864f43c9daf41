/*
 * Turns a score into a looping or play-once MP3. loadRenderSettings reads and checks the [render]
 * settings, and their describe() text feeds the cache key. planTrack joins intro, lead-in and body
 * into one MIDI file and works out, in frames, how long each part is. renderTrack then plays that
 * file through fluidsynth, cuts and levels the float samples, writes a WAV for lame and checks
 * that the MP3 decodes to exactly the cut length. Work files sit in the given directory and are
 * removed only when everything succeeds.
 */
#include "render.h"

#include "../build_error.h"
#include "midi.h"
#include "mp3_info.h"
#include "process.h"
#include "splice.h"
#include "wav.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path, ec));
    // A missing file, an unreadable size or a short read all end in the same error.
    if (!in || ec || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw BuildError("cannot read " + path.string());
    }
    return bytes;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw BuildError("cannot write " + path.string());
    }
}

// The last bars of the body lasting at least `seconds`: played before the body, they leave ringing
// at its start exactly what its own end leaves ringing when the track loops.
std::vector<Segment> leadIn(const Score& score, double seconds) {
    std::vector<Segment> lead;
    long long scaled = 0;
    // Durations here are ticks times microseconds a quarter, so the wanted seconds are multiplied
    // by the ticks per quarter as well.
    const auto wanted = static_cast<long long>(seconds * 1e6 * kTicksPerQuarter);
    for (auto it = score.body.rbegin(); it != score.body.rend() && scaled < wanted; ++it) {
        const ScoreSection& s = score.sections[static_cast<std::size_t>(*it)];
        Segment segment{*it, s.bars};
        // Whole bars are taken back from the section's end until enough time is gathered: with 4
        // seconds wanted and a 4/4 bar lasting 2 seconds at 500000 µs a quarter, two bars are
        // taken.
        while (segment.fromBar > 0 && scaled < wanted) {
            --segment.fromBar;
            scaled += static_cast<long long>(s.barTicks()) * s.tempoUs;
        }
        // Inserting at the front keeps the segments in playing order. A body shorter than the
        // wanted time is taken whole.
        lead.insert(lead.begin(), segment);
    }
    return lead;
}

std::vector<Segment> whole(const std::vector<int>& sections) {
    std::vector<Segment> segments;
    for (int s : sections) {
        segments.push_back({s, 0});
    }
    return segments;
}

long long scaledMicros(const Score& score, const std::vector<Segment>& segments) {
    long long total = 0;
    for (const Segment& s : segments) {
        total += s.scaledMicros(score);
    }
    return total;
}

} // namespace

std::string RenderSettings::describe() const {
    std::ostringstream text;
    // The soundfont enters by path and byte size, so replacing it with a file of another size
    // renders every track again.
    text << soundfont << ' ' << std::filesystem::file_size(soundfont) << " rate=" << rate << " gain=" << gain
         << " reverb=" << reverb << " loudness=" << loudness << " ceiling=" << ceiling << " crossfade=" << crossfade
         << " tail=" << tail << " leadin=" << leadIn << " lame";
    for (const std::string& option : lame) {
        text << ' ' << option;
    }
    return text.str();
}

RenderSettings loadRenderSettings(const std::filesystem::path& path) {
    const RecipeFile file = RecipeFile::load(path);
    const Params p = file.section("render").params();
    p.allowOnly({"soundfont", "rate", "gain", "reverb", "loudness", "ceiling", "crossfade", "tail", "leadin", "lame"});
    RenderSettings s;
    s.soundfont = p.text("soundfont");
    s.rate = p.integer("rate", 44100);
    s.gain = p.number("gain", 0.4);
    // Any value but "yes" turns reverb off.
    s.reverb = p.text("reverb", "yes") == "yes";
    s.loudness = p.number("loudness", -17);
    s.ceiling = p.number("ceiling", -1.5);
    s.crossfade = p.number("crossfade", 0.08);
    s.tail = p.number("tail", 5);
    s.leadIn = p.number("leadin", 4);
    // Encoder options are split on whitespace into separate arguments.
    std::istringstream words(p.text("lame"));
    for (std::string w; words >> w;) {
        s.lame.push_back(w);
    }
    if (!std::filesystem::is_regular_file(s.soundfont)) {
        throw BuildError(p.where("soundfont").str() + ": soundfont not found: " + s.soundfont +
                         " (scripts/setup.sh installs fluid-soundfont-gm)");
    }
    if (s.rate != 44100 && s.rate != 48000) {
        throw BuildError(p.where("rate").str() + ": rate is 44100 or 48000");
    }
    return s;
}

TrackPlan planTrack(const Score& score, const std::string& name, const RenderSettings& settings) {
    TrackPlan plan;
    plan.name = name;
    plan.once = score.once;
    const std::vector<Segment> intro = whole(score.intro), body = whole(score.body);
    // A track played once never loops, so it needs no lead-in.
    const std::vector<Segment> lead = score.once ? std::vector<Segment>() : leadIn(score, settings.leadIn);
    // Cut positions are rounded from exact running totals, so no rounding adds up along the track.
    const long long introEnd = scaledMicros(score, intro);
    const long long leadEnd = introEnd + scaledMicros(score, lead);
    const long long bodyEnd = leadEnd + scaledMicros(score, body);
    plan.intro = scaledMicrosToSamples(introEnd, settings.rate);
    // E.g. an intro ending at 1.5 s and a lead-in ending at 5.5 s give, at 44100 Hz, intro = 66150
    // and lead = 242550 - 66150 = 176400 frames.
    plan.lead = scaledMicrosToSamples(leadEnd, settings.rate) - plan.intro;
    plan.body = scaledMicrosToSamples(bodyEnd, settings.rate) - plan.intro - plan.lead;

    std::vector<Segment> order = intro;
    order.insert(order.end(), lead.begin(), lead.end());
    order.insert(order.end(), body.begin(), body.end());
    int tailTicks = kTicksPerQuarter; // a beat of margin beyond the cut
    if (score.once) {
        const int lastTempo = score.sections[static_cast<std::size_t>(score.body.back())].tempoUs;
        // For a track played once, the tail in seconds becomes ticks at the last body section's
        // tempo, rounded up: 5 s at 500000 µs a quarter is 10 quarters.
        tailTicks = static_cast<int>(std::ceil(settings.tail * 1e6 / lastTempo * kTicksPerQuarter));
    }
    plan.midi = writeMidi(score, order, tailTicks);
    return plan;
}

std::vector<std::uint8_t> renderTrack(const TrackPlan& plan, const RenderSettings& settings,
                                      const std::filesystem::path& work) {
    const std::filesystem::path midi = work / (plan.name + ".mid"), raw = work / (plan.name + ".raw");
    const std::filesystem::path wav = work / (plan.name + ".wav"), mp3 = work / (plan.name + ".mp3");
    const std::filesystem::path log = work / (plan.name + ".log");
    writeFile(midi, plan.midi);
    // Chorus off: its sweeping delay would make the two copies of the body differ at the seam.
    // Dynamic sample loading reads only the instruments the score uses: the same sound, far quicker.
    runProgram({"fluidsynth",
                "-ni",
                "-q",
                "-C",
                "0",
                "-R",
                settings.reverb ? "1" : "0",
                "-o",
                "synth.dynamic-sample-loading=1",
                "-g",
                std::to_string(settings.gain),
                "-r",
                std::to_string(settings.rate),
                "-T",
                "raw",
                "-O",
                "float",
                "-E",
                "little",
                "-F",
                raw.string(),
                settings.soundfont,
                midi.string()},
               log);
    // Raw little-endian floats. Bytes beyond the last whole float are dropped.
    const std::vector<std::uint8_t> bytes = readFile(raw);
    std::vector<float> rendered(bytes.size() / sizeof(float));
    std::memcpy(rendered.data(), bytes.data(), rendered.size() * sizeof(float));

    // Crossfade seconds become a frame count: 0.08 s at 44100 Hz is 3528.
    const auto fade = static_cast<long long>(std::lround(settings.crossfade * settings.rate));
    // A play-once track keeps the body plus the tail. A looping one is cut by cutLoop from the
    // intro, lead-in and body lengths.
    std::vector<float> track =
        plan.once ? cutOnce(rendered, plan.body, static_cast<long long>(settings.tail * settings.rate), fade)
                  : cutLoop(rendered, plan.intro, plan.lead, plan.body, fade);
    normalise(track, settings.loudness, settings.ceiling);
    writeFile(wav, encodeWav(track, 2, settings.rate));

    // The settings' options go between the fixed ones and the two file paths.
    std::vector<std::string> lame = {"lame", "--quiet", "--noreplaygain"};
    lame.insert(lame.end(), settings.lame.begin(), settings.lame.end());
    lame.push_back(wav.string());
    lame.push_back(mp3.string());
    runProgram(lame, log);
    std::vector<std::uint8_t> encoded = readFile(mp3);
    // The game finds its loop point by counting decoded samples, so the file must decode to exactly
    // the frames cut here.
    const long long frames = mp3GaplessFrames(encoded);
    // The track holds two samples a frame. A result of -1 for a missing tag also fails here.
    if (frames != static_cast<long long>(track.size() / 2)) {
        throw BuildError(plan.name + ".mp3 decodes to " + std::to_string(frames) + " frames, not " +
                         std::to_string(track.size() / 2) + " (the encoder wrote no usable LAME tag)");
    }
    // This is reached only on success, so a failed track leaves its work files and log behind.
    for (const auto& file : {midi, raw, wav, mp3, log}) {
        std::filesystem::remove(file);
    }
    return encoded;
}
