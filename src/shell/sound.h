#pragma once
#include "platform/audio.h"

#include <array>
#include <string>

namespace vesk {

struct GameContext;

// Slots of the sound bank that the rules name.
enum SoundSlot : int {
    SE_OK = 1,
    SE_CANCEL = 2,
    SE_CURSOR = 3,
    SE_DAMAGE = 5,
    SE_FIRST_JINGLE = 11, // the playable characters' level-up jingles, 11 to 27
    SE_MONSTER_JINGLE = 28,
};

// Every sound effect, loaded once and addressed by slot.
class CSound {
public:
    static constexpr int kSlots = 64;

    explicit CSound(Audio& audio);
    virtual ~CSound() = default;

    void setVolume();
    void play(int slot);
    void stop(int slot);
    bool playing(int slot) const;
    // A level-up jingle (slots 11 to 28) is sounding.
    bool jinglePlaying() const;

    // The file a slot is loaded from ("" for an empty slot).
    static std::string fileOf(int slot);

    std::array<SoundHandle, kSlots> effects;
    int volume = 20;

private:
    Audio& audio_;
};

// 0..100 as the platform's 0..255.
int platformVolume(int volume);

} // namespace vesk
