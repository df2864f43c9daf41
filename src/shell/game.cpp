/*
 * Starts and runs the game from its launch options. Everything that could refuse the run is
 * checked before a window opens: the input script, the replay, every output file, the game data
 * and the ranking account. It then opens the platform, fades a loading picture in, builds the
 * context and subsystems, and picks the start: the floor for a replay, an entry code or a resume,
 * the title otherwise. It loops one frame at a time until a quit, a closed window or the frame
 * count. Afterwards it writes any requested state dump, settles the exit code and tears the
 * context down before the platform.
 */
#include "shell/game.h"

#include "online/posting.h"
#include "online/ranking_client.h"
#include "platform/files.h"
#include "platform/net.h"
#include "platform/platform.h"
#include "shell/autopilot.h"
#include "shell/bgm.h"
#include "shell/developer_floors.h"
#include "shell/frame.h"
#include "shell/game_context.h"
#include "shell/game_data.h"
#include "shell/input.h"
#include "shell/online_settings.h"
#include "shell/output_paths.h"
#include "shell/playback_controls.h"
#include "shell/quit_confirmation.h"
#include "shell/replay_files.h"
#include "shell/resume_at.h"
#include "shell/scripted_input.h"
#include "shell/settings_files.h"
#include "shell/snapshot.h"
#include "shell/sound.h"
#include "shell/sound_test.h"
#include "shell/startup_question.h"
#include "shell/state_dump.h"
#include "shell/subsystems.h"
#include "story/dispatcher.h"
#include "story/title_codes.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vesk {

namespace {

// 32 steps of 8 take the alpha from 0 to 248.
constexpr int kLoadingFadeFrames = 32;
constexpr int kIdleFramesForPlayClock = 600;
const char* const kCaption = "翠環記 体験版";

// A key that counts once when it goes down, however long it is held.
class KeyEdge {
public:
    explicit KeyEdge(int code) : code_(code) {}
    // The edge starts as not down, so a key already held when the loop starts counts in the first
    // frame it is read.
    bool pressed(const Platform& platform) {
        bool down = platform.keyDown(code_);
        bool fresh = down && !wasDown_;
        wasDown_ = down;
        return fresh;
    }

private:
    int code_;
    bool wasDown_ = false;
};

// A played-back run is over when it has ended as runs end, or its buttons have run out.
bool playbackOver(const GameContext& ctx) {
    return ctx.run.finished || ctx.replay.position < 0 || ctx.replay.position >= ctx.replay.recordSize;
}

// Prints how the played-back run ended; 0 when as recorded, 1 otherwise.
int reportPlayback(const GameContext& ctx, const ReplayRecord& record, TextCodec& codec) {
    std::printf("%s", codec.toUtf8(buildStateDump(ctx)).c_str());
    // An unfinished run counts as different even when its checksum happens to match.
    bool same = ctx.run.finished && ctx.run.endChecksum == record.endChecksum;
    std::printf("\nreplay: %u frames, end checksum %016llx, recorded %016llx: %s\n", record.frameCount(),
                static_cast<unsigned long long>(ctx.run.endChecksum),
                static_cast<unsigned long long>(record.endChecksum),
                same               ? "as recorded"
                : ctx.run.finished ? "DIFFERENT"
                                   : "DIFFERENT (the run did not end)");
    std::printf("replay: entered by action %d, %zu floors set up, %zu recorded\n", record.start.entry,
                ctx.run.nextCheckpoint, record.checkpoints.size());
    if (ctx.run.firstMismatchFrame >= 0)
        std::printf("replay: the floors first differ at frame %d\n", ctx.run.firstMismatchFrame);
    return same ? 0 : 1;
}

// Fading in, the picture rises in alpha over black; fading out, a black box rises over it. The
// last present shows the whole picture or a black screen.
void showLoading(Platform& platform, const Image& picture, bool fadingIn) {
    Graphics& gfx = platform.graphics();
    for (int k = 0; k < kLoadingFadeFrames; ++k) {
        gfx.clear();
        if (fadingIn) {
            gfx.setBlend(BlendMode::Alpha, 8 * k);
            gfx.draw(picture, 0, 0, true);
        } else {
            gfx.draw(picture, 0, 0, true);
            gfx.setBlend(BlendMode::Alpha, 8 * k);
            gfx.box(0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, rgb(0, 0, 0), true);
        }
        gfx.setBlend(BlendMode::None, 255);
        platform.present();
        platform.pumpMessages();
    }
    gfx.clear();
    if (fadingIn) gfx.draw(picture, 0, 0, true);
    platform.present();
}

} // namespace

int runGame(const LaunchOptions& options) {
    std::optional<ScriptedInput> script;
    if (!options.inputFile.empty()) {
        auto text = files::readAll(options.inputFile);
        std::string error;
        // An unreadable file and a script that does not parse both end the program with
        // kExitRefused before anything opens.
        if (text)
            script = ScriptedInput::parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                                          error);
        else
            error = "the file " + files::whyUnreadable(options.inputFile);
        if (!script) {
            std::fprintf(stderr, "vesk: cannot use %s: %s\n", options.inputFile.c_str(), error.c_str());
            return kExitRefused;
        }
    }

    std::optional<ReplayRecord> replay;
    if (!options.replayFile.empty()) {
        ReplayRefusal why = ReplayRefusal::None;
        std::string detail;
        replay = LoadReplay(options.replayFile, why, detail);
        if (!replay) {
            // A file that is not there is told apart from one that is damaged.
            const char* format = why == ReplayRefusal::Missing      ? "vesk: cannot play %s: it %s\n"
                                 : why == ReplayRefusal::OutOfRange ? "vesk: cannot play %s: it holds %s\n"
                                 : why == ReplayRefusal::OtherRules ? "vesk: cannot play %s: it was %s\n"
                                                                    : "vesk: cannot play %s: a damaged replay (%s)\n";
            std::fprintf(stderr, format, options.replayFile.c_str(), detail.c_str());
            return kExitRefused;
        }
    }

    // Everything asked to be written must have somewhere to go before the run
    // spends its frames on it.
    std::vector<std::string> outputs = {options.saveReplayFile, options.dumpStateFile};
    for (const ScreenshotRequest& shot : options.screenshots) outputs.push_back(shot.file);
    for (const std::string& file : outputs) {
        // Options that were not given have empty names and are skipped.
        if (file.empty()) continue;
        if (std::optional<std::string> why = unwritableOutput(file)) {
            reportUnwritten(file, *why);
            return kExitFailed;
        }
    }
    if (std::optional<std::string> why = missingGameData()) {
        std::fprintf(stderr, "vesk: %s\n", why->c_str());
        return kExitFailed;
    }
    // Table problems are only printed, and the run goes on.
    for (const std::string& line : tableProblems()) std::fprintf(stderr, "vesk: %s\n", line.c_str());

    // Leftovers of an interrupted download or upload.
    files::remove("custum\\_tmp.dun");
    files::remove("ir.rpy");

    auto ctx = std::make_unique<GameContext>();
    // The replay buffer is filled with zeros at its full size before any frame runs.
    ctx->replay.buffer.assign(kReplayBufferBytes, 0);
    readSettingsFiles(*ctx);
    readOnlineSettings(*ctx);
    ctx->net = MakeNetClient();
    // The ranking account is confirmed before any window opens; a refused one
    // ends the program. A host that cannot be reached only says so.
    switch (CheckAccount(*ctx)) {
    case AccountCheck::Refused:
        // Without a screen the refusal goes to standard error instead of a dialog box.
        if (options.headless)
            std::fprintf(stderr, "vesk: the ranking host refused the account\n");
        else
            Platform::showError(ranking_text::kRefused, "エラー");
        return kExitAccountRefused;
    case AccountCheck::NoNetwork:
        std::fprintf(stderr, "vesk: the ranking host cannot be reached; the account is not checked\n");
        break;
    case AccountCheck::NoAccount:
    case AccountCheck::Accepted:
        break;
    }

    bool askScreen = false;
    PlatformOptions platformOptions;
    platformOptions.caption = kCaption;
    platformOptions.iconPath = "vesk\\icon.png";
    if (options.headless) {
        platformOptions.screen = PlatformOptions::Screen::Headless;
        // Pixels are rendered only when software rendering is chosen.
        platformOptions.renderPixels = options.render == RenderChoice::Software;
    } else if (options.fullScreen) {
        // An explicit choice on the command line wins over the saved screen mode.
        platformOptions.screen =
            *options.fullScreen ? PlatformOptions::Screen::FullScreen : PlatformOptions::Screen::Window;
    } else {
        // Asked in the window itself, once it is open.
        askScreen = ctx->screenMode == 2;
        // Mode 0 is full screen; any other mode, 2 included, opens a window.
        platformOptions.screen =
            ctx->screenMode == 0 ? PlatformOptions::Screen::FullScreen : PlatformOptions::Screen::Window;
    }
    std::string platformError;
    std::unique_ptr<Platform> platform = Platform::create(platformOptions, &platformError);
    if (!platform) {
        std::fprintf(stderr, "vesk: cannot open the %s: %s\n", options.headless ? "headless screen" : "window",
                     platformError.empty() ? "the platform did not start" : platformError.c_str());
        return kExitNoPlatform;
    }
    if (askScreen) {
        std::optional<bool> full = askFullScreenAtStart(*platform);
        if (!full) return kExitOk; // the window was closed instead
        platform->setFullScreen(*full);
    }
    ctx->platform = platform.get();
    ctx->gfx = &platform->graphics();

    Image loading = ctx->gfx->load("vesk\\loading.tga");
    showLoading(*platform, loading, true);

    // A given seed repeats the generator's sequence; otherwise the calendar second seeds it.
    ctx->runSeed = options.seed ? *options.seed : static_cast<int>(Platform::calendarSeconds());
    ctx->rng.seed(static_cast<uint32_t>(ctx->runSeed));
    ctx->characterIndex = 16;
    createSubsystems(*ctx);
    ctx->bgm->volume = ctx->bgmVolume;
    ctx->sound->volume = ctx->seVolume;
    // The volumes from the settings apply only once the subsystems exist, and setVolume also
    // resets the music's caption and fade.
    ctx->bgm->setVolume();
    ctx->sound->setVolume();
    // A run played back or played without a screen is no news for the player's followers.
    if (ctx->postingEnabled && !replay && !options.headless) {
        ctx->posting = std::make_unique<CPosting>();
        const OnlineSettings& o = ctx->online;
        ctx->posting->service = {o.postingScheme, o.postingHost, o.consumerKey, o.consumerSecret};
        ctx->posting->initPosting(*ctx);
    }
    installButtonAssignments(*ctx);
    createFonts(*ctx);
    ctx->mode = MODE_TITLE;
    ctx->frameCounter = 0;
    ctx->monsters.load();
    ctx->skills.load();
    PostStart(*ctx);
    // A run entered by its code, or played back, starts on the floor as it always has.
    if (replay || options.enterCode || options.resumeAt)
        ctx->mode = MODE_FIELD;
    else
        EnterTitle(*ctx);

    // The picture fades to black and is then freed.
    showLoading(*platform, loading, false);
    loading.reset();

    // Set when something asked for on the command line was not written.
    bool outputFailed = false;
    bool replaySaved = false;
    // Every finished run leaves its record beside the game; a played-back one is only checked.
    if (replay) {
        // No onFinished is set here, so a played-back run is neither kept nor saved.
        BeginPlayback(*ctx, *replay);
    } else {
        GameContext* game = ctx.get();
        ctx->run.onFinished = [&options, &outputFailed, &replaySaved, game](const ReplayRecord& record) {
            KeepFinishedRun(*game, record, Platform::calendarSeconds());
            // Without a replay file to write, play goes on after the run; with one, the first
            // finished run is written and ends the program.
            if (options.saveReplayFile.empty()) return;
            std::vector<uint8_t> bytes = EncodeReplay(record);
            if (files::WriteOutcome written = files::writeAll(options.saveReplayFile, bytes); !written) {
                reportUnwritten(options.saveReplayFile, written.error);
                // A write failure turns the exit code into kExitFailed at the end.
                outputFailed = true;
            } else {
                replaySaved = true;
            }
            game->quitRequested = 1;
        };
    }
    // What the character brings along is part of the run's start, as for a player from the village.
    if (options.enterCode && !replay && !options.resumeAt && !CarryItems(*ctx, options.carry)) {
        std::fprintf(stderr, "vesk: an item row asked for by --carry names no item\n");
        outputFailed = true;
        ctx->quitRequested = 1;
    } else if (options.enterCode && !replay) {
        // The entry code runs once, before the first frame.
        dispatch(*ctx, *options.enterCode);
    }
    // ResumeAt gets the same carry list, and when it fails the run quits the same way.
    if (options.resumeAt && !replay &&
        !ResumeAt(*ctx, options.resumeAt->dungeon, options.resumeAt->floor, options.resumeAt->level,
                  options.resumeAt->character, options.carry)) {
        std::fprintf(stderr, "vesk: the run asked for by --resume-at could not be resumed\n");
        outputFailed = true;
        ctx->quitRequested = 1;
    }
    PlaybackControls controls;
    Autopilot autopilot(options.autopilotUsesItems);

    // P saves a snapshot, L writes the state dump, N makes a new floor in the current tile set and
    // T makes one in the next set.
    KeyEdge snapshotKey(key::P), dumpKey(key::L), nextFloorKey(key::N), nextSetKey(key::T);
    uint32_t lastTick = platform->milliseconds();
    int framesThisSecond = 0;
    int tileSet = 0;
    SoundTest soundTest;
    QuitConfirmation quitConfirmation;
    // Every request for this frame is taken, so several files can share a frame; each captures
    // what the back buffer holds before present.
    auto takeScreenshots = [&](long long frame) {
        for (const ScreenshotRequest& shot : options.screenshots) {
            if (shot.frame != frame) continue;
            files::WriteOutcome written =
                ctx->gfx->saveBmp(0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, shot.file);
            if (!written) {
                reportUnwritten(shot.file, written.error);
                outputFailed = true;
            }
        }
    };
    // With no frame count the loop runs until a quit or a closed window.
    for (long long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (script) {
            // The script's keys for this frame are set before anything reads input.
            platform->setScriptedKeys(script->keysAt(frame));
            if (TypingQueue* typing = platform->scriptedTyping()) script->typeAt(frame, *typing);
        }
        // The autopilot looks at the game as the last frame left it and answers with this frame's
        // keys; it runs only headless and never in a replay.
        if (options.autopilot && options.headless && !replay) platform->setScriptedKeys(autopilot.keys(*ctx));
        // Escape asks whether to quit (a replay has its own Escape); while it
        // asks, the game and its play clock stand still.
        QuitConfirmation::Step asked =
            replay || options.soundTest ? QuitConfirmation::Step::Play : quitConfirmation.step(*ctx, !ctx->textEntry);
        if (asked == QuitConfirmation::Step::Quit) break;
        // While the question waits, the frame number still advances, so screenshots and the frame
        // limit count these frames. The time spent presenting is added to lastTick, so it does not
        // count towards the next second.
        if (asked == QuitConfirmation::Step::Wait) {
            takeScreenshots(frame);
            uint32_t before = platform->milliseconds();
            platform->present();
            lastTick += platform->milliseconds() - before;
            if (!platform->pumpMessages()) break;
            continue;
        }
        uint32_t now = platform->milliseconds();
        // Unsigned subtraction keeps this right across a wrap of the millisecond counter.
        if (now - lastTick >= 1000) {
            ctx->framesLastSecond = framesThisSecond;
            framesThisSecond = 0;
            lastTick = now;
            // Play time stops after ten seconds without a button.
            if (ctx->input->idleFrames[0] < kIdleFramesForPlayClock) ++ctx->playSeconds;
        }
        ++framesThisSecond;
        if (options.soundTest) {
            soundTest.update(*ctx);
            soundTest.draw(*ctx);
            // With a frame count the sound test runs on to that count instead.
            if (soundTest.finished() && !options.frames) ctx->quitRequested = 1;
        } else if (replay) {
            // Headless, one frame a pass; in the window as many as the chosen speed shows at once.
            int n = options.headless ? 1 : controls.framesBeforePicture(*platform);
            // A batch stops early once playback is over.
            for (int i = 0; i < n && !playbackOver(*ctx); ++i) {
                update(*ctx);
                draw(*ctx);
            }
            if (!options.headless) controls.drawOverlay(*ctx, ctx->replay.position / 2, ctx->replay.recordSize / 2);
            // In the window a finished replay stays on screen until the controls stop it.
            if (playbackOver(*ctx) && options.headless) ctx->quitRequested = 1;
            if (controls.stopped()) ctx->quitRequested = 1;
        } else {
            update(*ctx);
            draw(*ctx);
        }
        takeScreenshots(frame);
        // The developer keys' files fail without a word in the game, but not in silence.
        if (snapshotKey.pressed(*platform) && ctx->mode != MODE_ITEMNAME) {
            Snapshot shot = takeSnapshot(*ctx->gfx);
            if (!shot.error.empty()) reportUnwritten(shot.path, shot.error);
        }
        if (dumpKey.pressed(*platform) && ctx->mode != MODE_ITEMNAME) {
            files::WriteOutcome written = writeStateDump(*ctx);
            if (!written) reportUnwritten("vesk.log", written.error);
        }
        // N and T are letters while the player types.
        if (nextFloorKey.pressed(*platform) && !ctx->textEntry) makeDeveloperFloor(*ctx, tileSet);
        if (nextSetKey.pressed(*platform) && !ctx->textEntry)
            makeDeveloperFloor(*ctx, tileSet = (tileSet + 1) % kTileSets);
        platform->present();
        if (ctx->quitRequested || !platform->pumpMessages()) break;
    }

    ctx->run.onFinished = nullptr; // it speaks of this function's own flags
    PostExit(*ctx);
    if (!options.dumpStateFile.empty()) {
        files::WriteOutcome written = writeStateDump(*ctx, options.dumpStateFile.c_str());
        if (!written) {
            reportUnwritten(options.dumpStateFile, written.error);
            outputFailed = true;
        }
    }
    // A requested replay that no finished run wrote counts as a failure, unless a failure has
    // already been reported.
    if (!options.saveReplayFile.empty() && !replay && !replaySaved && !outputFailed) {
        reportUnwritten(options.saveReplayFile, "no run finished within the frames run");
        outputFailed = true;
    }
    int exitCode = kExitOk;
    // A headless replay returns 0 or 1 from its report, and any output failure overrides that with
    // kExitFailed.
    if (replay && options.headless) exitCode = reportPlayback(*ctx, *replay, platform->codec());
    if (outputFailed) exitCode = kExitFailed;
    // Fonts and subsystems go while the platform still exists, and the platform is destroyed last.
    ctx->fontSmall.reset();
    ctx->fontMain.reset();
    ctx->fontLarge.reset();
    ctx->destroySubsystems();
    ctx->replay.buffer.clear();
    ctx->gfx = nullptr;
    platform.reset();
    return exitCode;
}

} // namespace vesk
