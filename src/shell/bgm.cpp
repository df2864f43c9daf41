/*
 * Loads the music listed in a fixed table into CBGM when it is built, reads the track titles, and
 * plays one track at a time through Audio. update runs once a frame: it counts the title caption
 * down and steps the duck started by duck(). The duck lowers the current track over kFadeFrames,
 * waits until no jingle plays, then raises it back to the set volume. drawCaption fades the
 * current title in and out from the caption timer.
 */
#include "shell/bgm.h"

#include "platform/files.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/text_painter.h"

#include <algorithm>
#include <cstdio>

namespace vesk {

namespace {

struct TrackFile {
    int track;
    int fileNumber;
    int loopPointMs; // -1: the whole track repeats
};

// Track numbers missing from the table keep an empty handle and a loop point of -1, so play
// ignores them.
constexpr TrackFile kTrackFiles[] = {
    {0, 1, -1},     {1, 2, -1},     {2, 3, -1},     {3, 4, -1},      {4, 5, -1},   {5, 18, 26480},
    {6, 19, 38400}, {7, 20, 21330}, {8, 21, 25600}, {9, 16, -1},     {10, 15, -1}, {11, 17, -1},
    {12, 7, 1200},  {13, 8, -1},    {16, 11, -1},   {17, 12, 37300}, {18, 13, -1}, {19, 6, 25000},
};
constexpr int kTitleBytes = 64;
constexpr int kFadeFrames = 32;

// The titles come with the music: line n of the file names track n.
void readTitles(std::array<std::string, CBGM::kTracks>& titles) {
    auto bytes = files::readAll("veskbgm\\titles.txt");
    if (!bytes) return;
    std::string text(bytes->begin(), bytes->end());
    size_t start = 0;
    // A text ending in a newline leaves start at its size, so the next track gets an empty title:
    // "A\nB\n" gives A, B and an empty third title.
    for (int n = 0; n < CBGM::kTracks && start <= text.size(); ++n) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        char bounded[kTitleBytes];
        copyBounded(bounded, sizeof bounded, line);
        titles[n] = bounded;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

} // namespace

CBGM::CBGM(Audio& audio) : audio_(audio) {
    loopPoints.fill(-1);
    for (const TrackFile& t : kTrackFiles) {
        char file[32];
        // File number 5 gives veskbgm\vesk_05.mp3.
        std::snprintf(file, sizeof file, "veskbgm\\vesk_%02d.mp3", t.fileNumber);
        tracks[t.track] = audio.loadMusic(file);
        loopPoints[t.track] = t.loopPointMs;
    }
    readTitles(titles);
    volume = 100;
    setVolume();
}

void CBGM::setVolume() {
    for (const SoundHandle& track : tracks)
        if (track) audio_.setMusicVolume(track, platformVolume(volume));
    // Also cancels any duck and sets the current track back to 0, so a call in the middle of a
    // fade leaves the volume where setMusicVolume just put it.
    captionTimer = fadeCounter = fadeState = currentTrack = 0;
}

void CBGM::play(int n) {
    if (n < 0 || n >= kTracks || !tracks[n]) return; // a track without a file is never started
    // The same track asked for again keeps playing from where it is, and its caption is not shown
    // again.
    if (audio_.musicPlaying(tracks[n])) return;
    audio_.stopMusic();
    audio_.playMusic(tracks[n], n != kOnceTrack, loopPoints[n]);
    currentTrack = n;
    captionTimer = kCaptionFrames;
}

void CBGM::stopAll() { audio_.stopMusic(); }

void CBGM::duck() {
    fadeCounter = kFadeFrames;
    fadeState = 1;
}

void CBGM::update(const GameContext& ctx) {
    if (captionTimer > 0) --captionTimer;
    const SoundHandle& track = tracks[std::clamp(currentTrack, 0, kTracks - 1)];
    double c = fadeCounter;
    switch (fadeState) {
    case 1:
        // With volume 100 the counter runs from 32 down to 1: at 32 the divisor is 1 and the level
        // 255, at 1 it is 8.75 and the level 29.
        if (track) audio_.setMusicVolume(track, static_cast<int>(volume / (9 - 0.25 * c) * 255 / 100));
        if (--fadeCounter <= 0) fadeState = 2;
        break;
    case 2:
        if (!ctx.sound || !ctx.sound->jinglePlaying()) {
            fadeCounter = kFadeFrames;
            fadeState = 3;
        }
        break;
    case 3:
        // Counting down again, the level climbs from 28 at 32 to 204 at 1, and the last step sets
        // the full platform volume.
        if (track) audio_.setMusicVolume(track, static_cast<int>(volume / (1 + 0.25 * c) * 255 / 100));
        if (--fadeCounter <= 0) {
            if (track) audio_.setMusicVolume(track, platformVolume(volume));
            fadeCounter = 0;
            fadeState = 0;
        }
        break;
    default:
        break;
    }
}

// The timer starts at kCaptionFrames and counts down: 300 gives 0, 290 gives 40, 236 to 64 are
// opaque, 63 gives 252 and 0 gives 0, so the title fades in over 64 frames and out over the last
// 64.
int CBGM::captionAlpha(int t) {
    if (t >= 236) return std::min(255, 1200 - 4 * t);
    if (t >= 64) return 255;
    return 4 * t;
}

void CBGM::drawCaption(GameContext& ctx) {
    int alpha = captionAlpha(captionTimer);
    if (alpha <= 0) return; // fully transparent: nothing to draw
    Graphics& gfx = *ctx.gfx;
    gfx.setBlend(BlendMode::Alpha, alpha);
    std::string text = "♪ " + titles[std::clamp(currentTrack, 0, kTracks - 1)];
    drawText(ctx, text, 8, 452, ctx.fontMain, 0, rgb(255, 255, 255));
    gfx.setBlend(BlendMode::None, 255);
}

} // namespace vesk
