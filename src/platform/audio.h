#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

namespace vesk {

// A loaded sound effect or music track; the audio backend owns what is behind it.
class SoundData {
public:
    virtual ~SoundData() = default;
};
using SoundHandle = std::shared_ptr<SoundData>;

// Sound effects (several can play at once, each up to three times over) and
// one music track at a time, looping from a loop point or played once.
class Audio {
public:
    virtual ~Audio() = default;

    virtual SoundHandle loadSound(std::string_view gamePath) = 0;
    virtual void playSound(const SoundHandle& sound) = 0; // from the start, in the background
    virtual void stopSound(const SoundHandle& sound) = 0;
    virtual bool soundPlaying(const SoundHandle& sound) const = 0;
    virtual void setSoundVolume(const SoundHandle& sound, int volume255) = 0;

    // Tracks are read when they start to play, not when they are loaded.
    virtual SoundHandle loadMusic(std::string_view gamePath) = 0;
    // loopPointMs < 0: the whole track repeats; looping false: it plays once.
    virtual void playMusic(const SoundHandle& track, bool looping, int loopPointMs) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicPlaying(const SoundHandle& track) const = 0;
    virtual void setMusicVolume(const SoundHandle& track, int volume255) = 0;

    // Headless audio keeps time by frames; a real device by itself.
    virtual void advanceFrame() {}
};

// Real output through SDL_mixer; null when no audio device can be opened.
std::unique_ptr<Audio> createDeviceAudio();
// Silent audio that keeps track of what would be playing, frame by frame, so
// that headless runs behave the same however fast they go.
std::unique_ptr<Audio> createSilentAudio();

} // namespace vesk
