// The built sounds and music, checked the way the sound bank and the music player load them: every
// file of the effect slot table a 16-bit PCM WAV that is heard and does not clip, every track
// decoded whole and longer than its loop point, the end of each looping track joining the bars just
// before its loop point, and one title line for each of the 32 tracks.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string built(const std::string& relative) { return std::string(VESK_GAME_DIR) + "/" + relative; }

// Every file the sound bank loads into its slots.
std::vector<std::string> effectFiles() {
    std::vector<std::string> names = {"ok",   "cancel", "cursor", "seiri", "damage",
                                      "heal", "swing",  "eat",    "drink", "read"};
    for (int n = 1; n <= 17; ++n) {
        names.push_back("lvup" + std::to_string(n));
    }
    for (const char* name :
         {"lvup_e", "lvdown", "burn",      "rain",   "bomb",       "haraheri", "curse", "thunder", "kyushu",
          "hari",   "ohuda",  "powerdown", "tarai",  "torabasami", "housi",    "chain", "charge",  "cut",
          "down",   "false",  "hihumi",    "meteor", "mugen",      "poison",   "true",  "up"}) {
        names.push_back(name);
    }
    return names;
}

struct TrackFile {
    int track;
    const char* file;
    int loopMs; // 0: the whole track repeats (or, for track 11, plays once)
};

constexpr TrackFile kTracks[] = {
    {0, "vesk_01", 0},      {1, "vesk_02", 0},     {2, "vesk_03", 0},      {3, "vesk_04", 0},     {4, "vesk_05", 0},
    {5, "vesk_18", 26480},  {6, "vesk_19", 38400}, {7, "vesk_20", 21330},  {8, "vesk_21", 25600}, {9, "vesk_16", 0},
    {10, "vesk_15", 0},     {11, "vesk_17", 0},    {12, "vesk_07", 1200},  {13, "vesk_08", 0},    {16, "vesk_11", 0},
    {17, "vesk_12", 37300}, {18, "vesk_13", 0},    {19, "vesk_06", 25000},
};

constexpr int kRate = 44100;

struct Pcm {
    SDL_AudioSpec audio{};
    std::vector<std::int16_t> samples;
};

bool loadWav(const std::string& path, Pcm& pcm) {
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &pcm.audio, &buffer, &length) == nullptr) {
        return false;
    }
    pcm.samples.resize(length / 2);
    std::copy_n(buffer, pcm.samples.size() * 2, reinterpret_cast<Uint8*>(pcm.samples.data()));
    SDL_FreeWAV(buffer);
    return true;
}

int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

// Decodes tracks as the game does: whole, into the mixer's 44.1 kHz 16-bit stereo format.
class MusicFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_TRUE(rate == kRate && format == AUDIO_S16SYS && channels == 2);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::vector<std::int16_t> decode(const std::string& path) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr) {
            ADD_FAILURE() << "cannot decode " << path << ": " << Mix_GetError();
            return {};
        }
        const auto* begin = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        std::vector<std::int16_t> samples(begin, begin + chunk->alen / 2);
        Mix_FreeChunk(chunk);
        return samples;
    }
};

// How far the stereo frames before `a` differ from those before `b`, against their own level.
double mismatch(const std::vector<std::int16_t>& s, std::size_t a, std::size_t b, std::size_t frames) {
    double difference = 0, level = 0;
    for (std::size_t i = 1; i <= frames * 2; ++i) {
        const double x = s[a * 2 - i], y = s[b * 2 - i];
        difference += (x - y) * (x - y);
        level += x * x;
    }
    return std::sqrt(difference / std::max(level, 1.0));
}

} // namespace

TEST(EffectFiles, EverySlotFileIsPcmThatIsHeardAndDoesNotClip) {
    for (const std::string& name : effectFiles()) {
        SCOPED_TRACE(name);
        Pcm pcm;
        ASSERT_TRUE(loadWav(built("vesk/" + name + ".wav"), pcm)) << SDL_GetError();
        EXPECT_EQ(pcm.audio.format, AUDIO_S16LSB);
        EXPECT_TRUE(pcm.audio.channels == 1 || pcm.audio.channels == 2);
        EXPECT_TRUE(pcm.audio.freq == 22050 || pcm.audio.freq == 44100);
        const int peak = peakOf(pcm.samples);
        EXPECT_GT(peak, 1000) << "nearly silent";       // about -30 dBFS
        EXPECT_LT(peak, 32000) << "touches full scale"; // about -0.2 dBFS
    }
}

// The music stays lowered while a jingle plays, so the jingles are short tunes.
TEST(EffectFiles, LevelUpJinglesAreShort) {
    for (int n = 0; n <= 17; ++n) {
        const std::string name = n == 0 ? "lvup_e" : "lvup" + std::to_string(n);
        SCOPED_TRACE(name);
        Pcm pcm;
        ASSERT_TRUE(loadWav(built("vesk/" + name + ".wav"), pcm)) << SDL_GetError();
        const double seconds = static_cast<double>(pcm.samples.size()) / pcm.audio.channels / pcm.audio.freq;
        EXPECT_LE(seconds, 3.0);
        EXPECT_GE(seconds, n == 0 ? 0.5 : 1.5);
    }
}

TEST_F(MusicFiles, EveryTrackOutlastsItsLoopPointAndJoinsItThere) {
    for (const TrackFile& t : kTracks) {
        SCOPED_TRACE(t.file);
        const std::vector<std::int16_t> pcm = decode(built(std::string("veskbgm/") + t.file + ".mp3"));
        const std::size_t frames = pcm.size() / 2;
        EXPECT_GE(frames, 40u * kRate);
        EXPECT_LE(frames, 130u * kRate);
        if (t.loopMs == 0) {
            continue;
        }
        const std::size_t loop = static_cast<std::size_t>(t.loopMs) * kRate / 1000;
        ASSERT_GT(frames, loop + 10u * kRate);
        // The player jumps from the last frame to the loop point, so the end must sound like the
        // frames that lead into it; a cut off by the encoder's delay differs by the whole signal.
        EXPECT_LT(mismatch(pcm, frames, loop, 256), 0.35);
    }
}

TEST(MusicTitles, OneLineForEachOfTheThirtyTwoTracks) {
    std::ifstream in(built("veskbgm/titles.txt"), std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::istringstream rest(text.str());
    for (std::string line; std::getline(rest, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 32u);
    for (int track = 0; track < 32; ++track) {
        SCOPED_TRACE(track);
        const bool hasFile =
            std::any_of(std::begin(kTracks), std::end(kTracks), [&](const TrackFile& t) { return t.track == track; });
        EXPECT_EQ(lines[track].empty(), !hasFile);
        EXPECT_LE(lines[track].size(), 63u);
    }
}
