#include "shell/game.h"

#include "shell/developer_floors.h"
#include "shell/frame.h"
#include "shell/game_context.h"
#include "shell/platform/files.h"
#include "shell/platform/platform.h"
#include "shell/scripted_input.h"
#include "shell/settings_files.h"
#include "shell/snapshot.h"
#include "shell/sound_test.h"
#include "shell/state_dump.h"
#include "shell/subsystems.h"

#include <cstdio>

namespace vesk {

namespace {

constexpr int kLoadingFadeFrames = 32;
constexpr int kIdleFramesForPlayClock = 600;
const char* const kCaption = "翠環記 体験版";

// A key that counts once when it goes down, however long it is held.
class KeyEdge {
public:
    explicit KeyEdge(int code) : code_(code) {}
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
        if (text)
            script = ScriptedInput::parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                                          error);
        if (!text || !script) {
            std::fprintf(stderr, "vesk: cannot use %s: %s\n", options.inputFile.c_str(),
                         text ? error.c_str() : "cannot read the file");
            return 2;
        }
    }

    // Leftovers of an interrupted download or upload.
    files::remove("custum\\_tmp.dun");
    files::remove("ir.rpy");

    auto ctx = std::make_unique<GameContext>();
    ctx->replay.buffer.assign(kReplayBufferBytes, 0);
    readSettingsFiles(*ctx);

    PlatformOptions platformOptions;
    platformOptions.caption = kCaption;
    platformOptions.iconPath = "vesk\\icon.png";
    if (options.headless) {
        platformOptions.screen = PlatformOptions::Screen::Headless;
        platformOptions.renderPixels = options.render == RenderChoice::Software;
    } else if (options.fullScreen) {
        platformOptions.screen =
            *options.fullScreen ? PlatformOptions::Screen::FullScreen : PlatformOptions::Screen::Window;
    } else {
        bool full = ctx->screenMode == 0;
        if (ctx->screenMode == 2) full = Platform::askYesNo("フルスクリーンモードで起動しますか？", "翠環記");
        platformOptions.screen = full ? PlatformOptions::Screen::FullScreen : PlatformOptions::Screen::Window;
    }
    std::unique_ptr<Platform> platform = Platform::create(platformOptions);
    if (!platform) return -1;
    ctx->platform = platform.get();
    ctx->gfx = &platform->graphics();

    Image loading = ctx->gfx->load("vesk\\loading.tga");
    showLoading(*platform, loading, true);

    ctx->runSeed = options.seed ? *options.seed : static_cast<int>(Platform::calendarSeconds());
    ctx->rng.seed(static_cast<uint32_t>(ctx->runSeed));
    ctx->characterIndex = 16;
    createSubsystems(*ctx);
    ctx->bgm->volume = ctx->bgmVolume;
    ctx->sound->volume = ctx->seVolume;
    ctx->bgm->setVolume();
    ctx->sound->setVolume();
    installButtonAssignments(*ctx);
    createFonts(*ctx);
    // The title screen is not built yet, so the game opens on the floor.
    ctx->mode = MODE_FIELD;
    ctx->frameCounter = 0;
    ctx->monsters.load();
    ctx->skills.load();

    showLoading(*platform, loading, false);
    loading.reset();

    KeyEdge snapshotKey(key::P), dumpKey(key::L), nextFloorKey(key::N), nextSetKey(key::T);
    uint32_t lastTick = platform->milliseconds();
    int framesThisSecond = 0;
    int tileSet = 0;
    SoundTest soundTest;
    for (long long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (script) platform->setScriptedKeys(script->keysAt(frame));
        uint32_t now = platform->milliseconds();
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
            if (soundTest.finished() && !options.frames) ctx->quitRequested = 1;
        } else {
            update(*ctx);
            draw(*ctx);
        }
        for (const ScreenshotRequest& shot : options.screenshots)
            if (shot.frame == frame)
                ctx->gfx->saveBmp(0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, shot.file);
        if (snapshotKey.pressed(*platform) && ctx->mode != MODE_ITEMNAME) takeSnapshot(*ctx->gfx);
        if (dumpKey.pressed(*platform) && ctx->mode != MODE_ITEMNAME) writeStateDump(*ctx);
        if (nextFloorKey.pressed(*platform)) makeDeveloperFloor(*ctx, tileSet);
        if (nextSetKey.pressed(*platform)) makeDeveloperFloor(*ctx, tileSet = (tileSet + 1) % kTileSets);
        platform->present();
        if (ctx->quitRequested || !platform->pumpMessages()) break;
    }

    if (!options.dumpStateFile.empty()) writeStateDump(*ctx, options.dumpStateFile.c_str());
    ctx->fontSmall.reset();
    ctx->fontMain.reset();
    ctx->fontLarge.reset();
    ctx->destroySubsystems();
    ctx->replay.buffer.clear();
    ctx->gfx = nullptr;
    platform.reset();
    return 0;
}

} // namespace vesk
