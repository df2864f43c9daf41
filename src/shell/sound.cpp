/*
 * Builds the sound bank. A fixed table plus a jingle range rule map each slot to a file, and the
 * constructor loads every slot that has a file into effects. play, stop and playing act only on a
 * loaded slot from 0 to kSlots-1. volume stays on a 0..100 scale, and only setVolume passes it to
 * the loaded sounds, so a change to volume is not heard until setVolume runs.
 */
#include "shell/sound.h"

#include <utility>

namespace vesk {

namespace {

// The files of the slots; level-up jingle n goes to slot 10 + n, and the
// talisman sound is loaded again for two more slots.
constexpr std::pair<int, const char*> kSlotFiles[] = {
    {1, "vesk\\ok.wav"},      {2, "vesk\\cancel.wav"},     {3, "vesk\\cursor.wav"},  {4, "vesk\\seiri.wav"},
    {5, "vesk\\damage.wav"},  {6, "vesk\\heal.wav"},       {7, "vesk\\swing.wav"},   {8, "vesk\\eat.wav"},
    {9, "vesk\\drink.wav"},   {10, "vesk\\read.wav"},      {28, "vesk\\lvup_e.wav"}, {29, "vesk\\lvdown.wav"},
    {30, "vesk\\burn.wav"},   {31, "vesk\\rain.wav"},      {32, "vesk\\bomb.wav"},   {33, "vesk\\haraheri.wav"},
    {34, "vesk\\curse.wav"},  {35, "vesk\\thunder.wav"},   {36, "vesk\\kyushu.wav"}, {37, "vesk\\hari.wav"},
    {38, "vesk\\ohuda.wav"},  {39, "vesk\\powerdown.wav"}, {40, "vesk\\tarai.wav"},  {41, "vesk\\torabasami.wav"},
    {42, "vesk\\ohuda.wav"},  {43, "vesk\\ohuda.wav"},     {45, "vesk\\housi.wav"},  {46, "vesk\\chain.wav"},
    {47, "vesk\\charge.wav"}, {48, "vesk\\cut.wav"},       {49, "vesk\\down.wav"},   {50, "vesk\\false.wav"},
    {51, "vesk\\hihumi.wav"}, {52, "vesk\\meteor.wav"},    {53, "vesk\\mugen.wav"},  {54, "vesk\\poison.wav"},
    {55, "vesk\\true.wav"},   {56, "vesk\\up.wav"},
};
// Jingles take slots SE_FIRST_JINGLE to SE_FIRST_JINGLE + 16, that is 11 to 27; slot 28 is the
// table's lvup_e.wav.
constexpr int kJingles = 17;

} // namespace

// Integer scaling: 100 gives 255, 50 gives 127, and the default 20 gives 51.
int platformVolume(int volume) { return volume * 255 / 100; }

std::string CSound::fileOf(int slot) {
    // The table is searched first; slots 11 to 27 are not in it, so they fall through to the
    // jingle rule.
    for (auto [s, file] : kSlotFiles)
        if (s == slot) return file;
    if (slot >= SE_FIRST_JINGLE && slot < SE_FIRST_JINGLE + kJingles)
        return "vesk\\lvup" + std::to_string(slot - 10) + ".wav";
    return {};
}

CSound::CSound(Audio& audio) : audio_(audio) {
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string file = fileOf(slot);
        // Slots without a file keep an empty handle, which play, stop, playing and setVolume test
        // before use.
        if (!file.empty()) effects[slot] = audio.loadSound(file);
    }
}

void CSound::setVolume() {
    for (const SoundHandle& effect : effects)
        if (effect) audio_.setSoundVolume(effect, platformVolume(volume));
}

void CSound::play(int slot) {
    if (slot >= 0 && slot < kSlots && effects[slot]) audio_.playSound(effects[slot]);
}

void CSound::stop(int slot) {
    if (slot >= 0 && slot < kSlots && effects[slot]) audio_.stopSound(effects[slot]);
}

bool CSound::playing(int slot) const {
    return slot >= 0 && slot < kSlots && effects[slot] && audio_.soundPlaying(effects[slot]);
}

bool CSound::jinglePlaying() const {
    // The loop runs up to SE_MONSTER_JINGLE inclusive, so slot 28 counts as a jingle too.
    for (int slot = SE_FIRST_JINGLE; slot <= SE_MONSTER_JINGLE; ++slot)
        if (playing(slot)) return true;
    return false;
}

} // namespace vesk
