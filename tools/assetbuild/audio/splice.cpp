#include "splice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Stereo frame f of the rendering; silence past its end.
float at(const std::vector<float>& s, long long frame, int channel) {
    const auto i = static_cast<std::size_t>(frame * 2 + channel);
    return frame >= 0 && i < s.size() ? s[i] : 0.0f;
}

// Raised cosine from 0 to 1 over n steps: the two copies' levels always add up to one.
float rise(long long i, long long n) {
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(i) + 0.5) / n));
}

// Copies `count` frames starting at `from`; over the last `fade` of them the copy turns into the
// frames that end at `blendEnd`.
void append(std::vector<float>& out, const std::vector<float>& s, long long from, long long count, long long fade,
            long long blendEnd) {
    fade = std::min(fade, count);
    for (long long i = 0; i < count; ++i) {
        for (int c = 0; c < 2; ++c) {
            float v = at(s, from + i, c);
            if (i >= count - fade) {
                const float w = rise(i - (count - fade), fade);
                v = (1 - w) * v + w * at(s, blendEnd - count + i, c);
            }
            out.push_back(v);
        }
    }
}

} // namespace

std::vector<float> cutLoop(const std::vector<float>& rendered, long long intro, long long lead, long long body,
                           long long fade) {
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>((intro + body) * 2));
    // The intro ends as the lead-in ends: both lead into the whole body's start.
    append(out, rendered, 0, intro, fade, intro + lead);
    // The body ends as the lead-in ends, which is what precedes the loop point.
    append(out, rendered, intro + lead, body, fade, intro + lead);
    return out;
}

std::vector<float> cutOnce(const std::vector<float>& rendered, long long body, long long tail, long long fade) {
    long long end = std::min<long long>(body + tail, static_cast<long long>(rendered.size() / 2));
    while (end > body && std::abs(at(rendered, end - 1, 0)) + std::abs(at(rendered, end - 1, 1)) < 2e-4f) {
        --end;
    }
    std::vector<float> out(rendered.begin(), rendered.begin() + end * 2);
    fade = std::min(fade, end);
    for (long long i = 0; i < fade; ++i) {
        const float w = 1 - rise(i, fade);
        out[static_cast<std::size_t>((end - fade + i) * 2)] *= w;
        out[static_cast<std::size_t>((end - fade + i) * 2 + 1)] *= w;
    }
    return out;
}

void normalise(std::vector<float>& frames, double loudnessDb, double ceilingDb) {
    double sum = 0, peak = 0;
    for (float s : frames) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, static_cast<double>(std::abs(s)));
    }
    if (peak <= 0) {
        return;
    }
    const double rms = std::sqrt(sum / static_cast<double>(frames.size()));
    const double gain = std::min(std::pow(10.0, loudnessDb / 20) / rms, std::pow(10.0, ceilingDb / 20) / peak);
    for (float& s : frames) {
        s = static_cast<float>(s * gain);
    }
}
