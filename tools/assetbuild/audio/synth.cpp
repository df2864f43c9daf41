#include "synth.h"

#include "../rng.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// PolyBLEP smooths the jumps of square and saw waves so high notes do not fold back as hiss.
double polyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// Attack rises linearly; decay and release fall exponentially, about 40 dB over their time.
double envelope(const Voice& v, double t) {
    auto held = [&](double u) {
        if (u < v.attack) {
            return u / v.attack;
        }
        if (v.decay <= 0) {
            return v.sustain;
        }
        return v.sustain + (1 - v.sustain) * std::exp(-4.6 * (u - v.attack) / v.decay);
    };
    if (t < v.len) {
        return held(t);
    }
    if (t >= v.len + v.release) {
        return 0;
    }
    // Shifted so the curve lands on zero at the end of the release instead of stopping at 1 %.
    return held(v.len) * (std::exp(-4.6 * (t - v.len) / v.release) - 0.01) / 0.99;
}

double sweep(double from, double to, double u, bool linear) {
    if (to <= 0 || from <= 0) {
        return from;
    }
    u = std::clamp(u, 0.0, 1.0);
    return linear ? from + (to - from) * u : from * std::pow(to / from, u);
}

// Topology-preserving state-variable filter: stays stable while its cutoff moves every sample.
class Svf {
public:
    double process(double x, double cutoff, double q, int rate, FilterMode mode) {
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * rate) / rate);
        const double k = 1 / q;
        const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (mode) {
        case FilterMode::Low:
            return v2;
        case FilterMode::High:
            return x - k * v1 - v2;
        case FilterMode::Band:
            return k * v1; // unity gain at the cutoff
        case FilterMode::None:
            break;
        }
        return x;
    }

private:
    double ic1_ = 0, ic2_ = 0;
};

} // namespace

void renderVoice(const Voice& v, int rate, std::vector<float>& mix) {
    const auto first = static_cast<std::size_t>(std::lround(v.at * rate));
    const auto count = static_cast<std::size_t>(std::lround((v.len + v.release) * rate));
    const double glide = v.glide > 0 ? v.glide : v.len;
    const double total = v.len + v.release;
    Rng noise(v.seed);
    Svf filter;
    double phase = 0, modPhase = 0, held = 0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double hz = sweep(v.freq, v.freqTo, t / glide, v.linearSweep);
        if (v.vib > 0) {
            hz *= std::pow(2.0, v.vib / 12 * std::sin(kTau * v.vibHz * t));
        }
        const double step = std::min(hz / rate, 0.5);
        double s = 0;
        switch (v.wave) {
        case Wave::Sine:
            s = std::sin(kTau * phase);
            break;
        // Triangle and saw are read a little ahead so they start from zero, not from a jump to -1.
        case Wave::Triangle:
            s = 1 - 4 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
            break;
        case Wave::Saw: {
            const double shifted = std::fmod(phase + 0.5, 1.0);
            s = 2 * shifted - 1 - polyBlep(shifted, step);
            break;
        }
        case Wave::Square:
            s = (phase < v.duty ? 1 : -1) + polyBlep(phase, step) - polyBlep(std::fmod(phase + 1 - v.duty, 1.0), step);
            break;
        case Wave::Noise:
            // A new random value every period: low rates give the grainy noise of old sound chips.
            if (i == 0 || v.freq <= 0 || phase + step >= 1) {
                held = noise.range(-1, 1);
            }
            s = held;
            break;
        case Wave::Fm: {
            const double index = sweep(v.index, v.indexTo >= 0 ? v.indexTo : v.index, t / total, true);
            s = std::sin(kTau * phase + index * std::sin(kTau * modPhase));
            modPhase = std::fmod(modPhase + step * v.ratio, 1.0);
            break;
        }
        }
        phase += step;
        phase -= std::floor(phase);
        if (v.filter != FilterMode::None) {
            s = filter.process(s, sweep(v.cut, v.cutTo, t / total, false), v.q, rate, v.filter);
        }
        double amp = v.vol * envelope(v, t);
        if (v.trem > 0) {
            amp *= 1 - v.trem * (0.5 + 0.5 * std::sin(kTau * v.tremHz * t));
        }
        mix[first + i] += static_cast<float>(s * amp);
    }
}
