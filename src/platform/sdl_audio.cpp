/*
 * Plays short sound effects on SDL_mixer channels, and music through the mixer's music hook.
 * Handles from loadSound and loadMusic are shared pointers to Effect and Track. Every other call
 * casts the handle back to the type its loader made, so an effect handle must not reach the music
 * calls, nor the reverse. playMusic and stopMusic write the single MusicState under SDL's audio
 * lock, and feedMusic reads it on the audio thread. createDeviceAudio gives null when the device
 * cannot be opened.
 */
#include "platform/audio.h"
#include "platform/files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace vesk {

namespace {

// The device rate; playMusic also uses it to turn a loop point in milliseconds into a byte offset.
constexpr int kRate = 44100;
constexpr int kChannels = 64;
// The most channels one effect may hold at once; a fourth play halts one of the three before it
// starts.
constexpr int kCopiesPerSound = 3;
// Turns a frame count into a byte offset in the decoded music buffer.
constexpr int kFrameBytes = 4; // 16-bit stereo

// An effect is decoded when it is first played: a screen loads every sound
// it might make, and most are never heard in a session.
class Effect final : public SoundData {
public:
    explicit Effect(std::string path) : path_(std::move(path)) {}
    ~Effect() override {
        if (!chunk_) return;
        // A chunk may not be freed while a channel plays it.
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == chunk_) Mix_HaltChannel(ch);
        Mix_FreeChunk(chunk_);
    }
    // Null when the file cannot be decoded; it is then not tried again.
    Mix_Chunk* chunk() {
        if (!chunk_ && !failed_) {
            chunk_ = Mix_LoadWAV(path_.c_str());
            failed_ = chunk_ == nullptr;
            // A volume set before the first play is kept in volume_ and applied here once the
            // chunk exists.
            if (chunk_ && volume_ >= 0) Mix_VolumeChunk(chunk_, volume_);
        }
        return chunk_;
    }
    // The chunk when it has been decoded; an effect never played plays nowhere.
    Mix_Chunk* decoded() const { return chunk_; }
    void setVolume(int mixerVolume) {
        volume_ = mixerVolume;
        if (chunk_) Mix_VolumeChunk(chunk_, volume_);
    }

private:
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    bool failed_ = false;
    int volume_ = -1; // the mixer's own until set
};

class Track final : public SoundData {
public:
    explicit Track(std::string path) : path(std::move(path)) {}
    std::string path;
    // On the mixer's scale, already converted by toMixer; it is copied into MusicState when the
    // track starts.
    int volume = MIX_MAX_VOLUME;
};

// The music plays through the mixer's music hook from a whole decoded track,
// so that a loop point joins to the sample.
struct MusicState {
    Mix_Chunk* pcm = nullptr;
    const Track* track = nullptr;
    // Byte offset into pcm->abuf of the next sample to play.
    std::atomic<size_t> position{0};
    // Byte offset where a looping track resumes; clamped to the buffer length.
    size_t loopStart = 0;
    bool looping = false;
    std::atomic<bool> playing{false};
    std::atomic<int> volume{MIX_MAX_VOLUME};
};

// SDL_mixer calls this on the audio thread to fill length bytes. The stream is zeroed first
// because SDL_MixAudioFormat adds into it, so any part left unfilled stays silent. Example: with
// length 4096 and 1000 bytes left in a looping track, 1000 bytes are mixed from the end and then
// 3096 from loopStart on.
void feedMusic(void* user, Uint8* stream, int length) {
    auto* m = static_cast<MusicState*>(user);
    std::memset(stream, 0, static_cast<size_t>(length));
    if (!m->playing || !m->pcm) return;
    size_t end = m->pcm->alen;
    size_t pos = m->position;
    int written = 0;
    while (written < length) {
        if (pos >= end) {
            if (!m->looping) {
                // A track that reaches its end stops itself; the rest of this buffer stays silent
                // and musicPlaying turns false.
                m->playing = false;
                break;
            }
            pos = m->loopStart;
        }
        int n = static_cast<int>(std::min<size_t>(end - pos, static_cast<size_t>(length - written)));
        SDL_MixAudioFormat(stream + written, m->pcm->abuf + pos, AUDIO_S16SYS, static_cast<Uint32>(n),
                           m->volume.load());
        written += n;
        pos += static_cast<size_t>(n);
    }
    m->position = pos;
}

class DeviceAudio final : public Audio {
public:
    // The hook is removed before the buffer it reads is freed; then the mixer and the audio
    // subsystem close in the reverse order of open.
    ~DeviceAudio() override {
        Mix_HookMusic(nullptr, nullptr);
        if (music_.pcm) Mix_FreeChunk(music_.pcm);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MP3);
        // 44100 Hz 16-bit stereo with a 1024-frame buffer; on failure the subsystem is shut again.
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        Mix_HookMusic(feedMusic, &music_);
        return true;
    }

    SoundHandle loadSound(std::string_view gamePath) override {
        // A missing file gives a null handle; an existing one is not decoded until it is first
        // played.
        if (!files::exists(gamePath)) return nullptr;
        return std::make_shared<Effect>(files::hostPath(gamePath));
    }

    void playSound(const SoundHandle& sound) override {
        auto* e = static_cast<Effect*>(sound.get());
        Mix_Chunk* chunk = e ? e->chunk() : nullptr;
        if (!chunk) return;
        // Counts the channels already playing this chunk and notes the lowest-numbered one; at
        // kCopiesPerSound copies that channel is halted to make room.
        int copies = 0, oldest = -1;
        for (int ch = 0; ch < kChannels; ++ch) {
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) {
                if (oldest < 0) oldest = ch;
                ++copies;
            }
        }
        if (copies >= kCopiesPerSound) Mix_HaltChannel(oldest);
        // Channel -1 lets the mixer pick a free channel.
        Mix_PlayChannel(-1, chunk, 0);
    }

    void stopSound(const SoundHandle& sound) override {
        auto* e = static_cast<Effect*>(sound.get());
        // decoded() rather than chunk(), so that stopping or querying a never-played effect does
        // not decode it.
        Mix_Chunk* chunk = e ? e->decoded() : nullptr;
        if (!chunk) return;
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
    }

    bool soundPlaying(const SoundHandle& sound) const override {
        auto* e = static_cast<Effect*>(sound.get());
        Mix_Chunk* chunk = e ? e->decoded() : nullptr;
        if (!chunk) return false;
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
        return false;
    }

    void setSoundVolume(const SoundHandle& sound, int volume255) override {
        if (auto* e = static_cast<Effect*>(sound.get())) e->setVolume(toMixer(volume255));
    }

    SoundHandle loadMusic(std::string_view gamePath) override {
        std::string path = files::hostPath(gamePath);
        if (!files::exists(gamePath)) return nullptr;
        return std::make_shared<Track>(path);
    }

    // The whole file is decoded into memory each time the track starts, so that the loop can jump
    // to an exact byte.
    void playMusic(const SoundHandle& handle, bool looping, int loopPointMs) override {
        auto* track = static_cast<Track*>(handle.get());
        if (!track) return;
        stopMusic();
        Mix_Chunk* pcm = Mix_LoadWAV(track->path.c_str());
        if (!pcm) return;
        // Example: 1500 ms gives 1500 * 44100 / 1000 = 66150 frames, times 4 = 264600 bytes.
        // Dividing before multiplying by kFrameBytes keeps the offset on a frame boundary. Zero or
        // negative loops from the start.
        size_t loopStart = loopPointMs > 0 ? static_cast<size_t>(loopPointMs) * kRate / 1000 * kFrameBytes : 0;
        // The lock keeps feedMusic from running while the old buffer is freed and the fields are
        // replaced together.
        SDL_LockAudio();
        if (music_.pcm) Mix_FreeChunk(music_.pcm);
        music_.pcm = pcm;
        music_.track = track;
        music_.position = 0;
        music_.loopStart = std::min<size_t>(loopStart, pcm->alen);
        music_.looping = looping;
        music_.volume = track->volume;
        music_.playing = true;
        SDL_UnlockAudio();
    }

    // The decoded buffer is kept; the next playMusic or the destructor frees it.
    void stopMusic() override {
        SDL_LockAudio();
        music_.playing = false;
        music_.track = nullptr;
        SDL_UnlockAudio();
    }

    bool musicPlaying(const SoundHandle& handle) const override {
        return handle && music_.playing && music_.track == handle.get();
    }

    // The volume is kept on the track, so it holds for later plays; it reaches the mixer now only
    // when this track is the one playing.
    void setMusicVolume(const SoundHandle& handle, int volume255) override {
        auto* track = static_cast<Track*>(handle.get());
        if (!track) return;
        track->volume = toMixer(volume255);
        if (music_.track == track) music_.volume = track->volume;
    }

private:
    // Clamps, then scales 0..255 onto 0..MIX_MAX_VOLUME. With MIX_MAX_VOLUME 128, 255 gives 128
    // and 100 gives 12800 / 255 = 50.
    static int toMixer(int volume255) { return std::clamp(volume255, 0, 255) * MIX_MAX_VOLUME / 255; }
    MusicState music_;
};

} // namespace

std::unique_ptr<Audio> createDeviceAudio() {
    auto audio = std::make_unique<DeviceAudio>();
    if (!audio->open()) return nullptr;
    return audio;
}

} // namespace vesk
