/*
 * Emulates an audio device's timing without producing any sound. Loaded sounds and music keep only
 * their length, in frames at 60 per second, measured from the file's headers. Playing one records
 * the frame it would end on. The playing queries compare those end frames with a counter that only
 * advanceFrame moves. Each sound tracks up to three overlapping plays; music tracks a single
 * current track.
 */
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/sound_length.h"

namespace vesk {

namespace {

constexpr int kFramesPerSecond = 60;

class SilentSound final : public SoundData {
public:
    explicit SilentSound(long long frames) : frames(frames) {}
    long long frames;         // how long it would sound
    // Ring of three plays indexed by next, so a sound can overlap itself up to three times.
    long long endsAt[3] = {}; // frame at which each copy would end
    int next = 0;
};

// Plays nothing, but answers "is it playing" as a real device would,
// counting time in frames.
class SilentAudio final : public Audio {
public:
    SoundHandle loadSound(std::string_view gamePath) override {
        auto bytes = files::readAll(gamePath);
        // An unreadable file gives a null handle, which the play methods ignore and the queries
        // report as not playing.
        if (!bytes) return nullptr;
        return std::make_shared<SilentSound>(framesOf(wavMilliseconds(*bytes)));
    }
    void playSound(const SoundHandle& sound) override {
        auto* s = static_cast<SilentSound*>(sound.get());
        if (!s) return;
        // Overwrites the oldest slot, so a fourth play while three still sound drops the first
        // from soundPlaying.
        s->endsAt[s->next] = frame_ + s->frames;
        s->next = (s->next + 1) % 3;
    }
    void stopSound(const SoundHandle& sound) override {
        // Zero never exceeds frame_, which starts at 0 and only grows, so every copy reads as
        // stopped.
        if (auto* s = static_cast<SilentSound*>(sound.get()))
            for (long long& end : s->endsAt) end = 0;
    }
    bool soundPlaying(const SoundHandle& sound) const override {
        auto* s = static_cast<SilentSound*>(sound.get());
        if (!s) return false;
        for (long long end : s->endsAt)
            if (end > frame_) return true;
        return false;
    }
    void setSoundVolume(const SoundHandle&, int) override {}

    SoundHandle loadMusic(std::string_view gamePath) override {
        auto bytes = files::readAll(gamePath);
        if (!bytes) return nullptr;
        return std::make_shared<SilentSound>(framesOf(mp3Milliseconds(*bytes)));
    }
    void playMusic(const SoundHandle& track, bool looping, int) override {
        auto* s = static_cast<SilentSound*>(track.get());
        if (!s) return;
        current_ = s;
        // -1 marks a looping track, which stays playing until stopped or replaced.
        musicEndsAt_ = looping ? -1 : frame_ + s->frames;
    }
    void stopMusic() override { current_ = nullptr; }
    bool musicPlaying(const SoundHandle& track) const override {
        return track && track.get() == current_ && (musicEndsAt_ < 0 || frame_ < musicEndsAt_);
    }
    void setMusicVolume(const SoundHandle&, int) override {}
    void advanceFrame() override { ++frame_; }

private:
    // Rounds up: 1 ms gives (60 + 999) / 1000 = 1 frame and 1000 ms gives 60, so any nonzero
    // length lasts at least one frame.
    static long long framesOf(long long ms) { return (ms * kFramesPerSecond + 999) / 1000; }
    long long frame_ = 0;
    const SilentSound* current_ = nullptr;
    long long musicEndsAt_ = -1;
};

} // namespace

std::unique_ptr<Audio> createSilentAudio() { return std::make_unique<SilentAudio>(); }

} // namespace vesk
