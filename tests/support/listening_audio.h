/*
 * Keeps what the game's audio calls ask for instead of playing them, so tests can check sounds and
 * music afterwards. Loading a sound or a track returns a Handle that carries its path. playSound
 * logs that path, while soundPlaying answers only from the sounding set, which a test fills
 * itself. Music keeps the last started handle in current, along with counts of starts and stops.
 */
#pragma once
#include "platform/audio.h"

#include <set>
#include <string>
#include <vector>

namespace vesk::test {

// Audio that plays nothing and remembers what it was told; a sound counts as
// sounding once played, or when a test says so.
class ListeningAudio final : public Audio {
public:
    struct Handle : SoundData {
        std::string path;
    };
    SoundHandle loadSound(std::string_view path) override { return make(path); }
    void playSound(const SoundHandle& s) override { played.push_back(pathOf(s)); }
    void stopSound(const SoundHandle&) override {}
    bool soundPlaying(const SoundHandle& s) const override { return sounding.count(pathOf(s)) > 0; }
    void setSoundVolume(const SoundHandle&, int) override {}
    SoundHandle loadMusic(std::string_view path) override { return make(path); }
    void playMusic(const SoundHandle& t, bool looping, int loopPointMs) override {
        ++starts;
        current = t.get();
        lastLooping = looping;
        lastLoopPoint = loopPointMs;
    }
    void stopMusic() override {
        ++stops;
        current = nullptr;
    }
    // Compares handle pointers, so loading the same path a second time gives a different track
    // that does not count as playing.
    bool musicPlaying(const SoundHandle& t) const override { return t.get() == current; }
    void setMusicVolume(const SoundHandle&, int v) override { volumes.push_back(v); }

    bool wasPlayed(const std::string& path) const {
        for (const auto& p : played)
            if (p == path) return true;
        return false;
    }

    std::set<std::string> sounding;
    std::vector<std::string> played;
    std::vector<int> volumes;
    const SoundData* current = nullptr;
    int starts = 0, stops = 0;
    bool lastLooping = false;
    int lastLoopPoint = 0;

private:
    // A null handle maps to an empty path; any other handle is read as the Handle made by make().
    static std::string pathOf(const SoundHandle& s) { return s ? static_cast<Handle*>(s.get())->path : ""; }
    SoundHandle make(std::string_view path) {
        auto h = std::make_shared<Handle>();
        h->path = path;
        return h;
    }
};

} // namespace vesk::test
