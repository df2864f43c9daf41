#include "platform/files.h"
#include "platform/null_graphics.h"
#include "platform/picture_file.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "platform/sdl_graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vesk {

namespace {

constexpr uint32_t kCapFrameMs = 16; // where the display gives no retrace to wait for

// SDL's game-controller buttons as the joypad bit numbers the game's settings
// use: the face buttons take the bits the default assignment gives to decide,
// cancel, C and the menu, the shoulders those of Shift and Ctrl.
constexpr std::pair<SDL_GameControllerButton, int> kControllerBits[] = {
    {SDL_CONTROLLER_BUTTON_Y, 4},
    {SDL_CONTROLLER_BUTTON_X, 5},
    {SDL_CONTROLLER_BUTTON_B, 6},
    {SDL_CONTROLLER_BUTTON_A, 7},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 8},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 9},
    {SDL_CONTROLLER_BUTTON_BACK, 10},
    {SDL_CONTROLLER_BUTTON_START, 11},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 12},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 13},
};
constexpr int kAxisDeadZone = 16000;
// The pad mappings file beside the settings: SDL's database format, one pad a line.
constexpr const char* kPadMappingsFile = "gamecontrollerdb.txt";
constexpr std::size_t kPadMappingsLimit = 4 << 20;

bool altDown() { return (SDL_GetModState() & KMOD_ALT) != 0; }
bool isEnter(SDL_Scancode sc) { return sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER; }

class SdlPlatform final : public Platform {
public:
    ~SdlPlatform() override {
        audio_.reset();
        graphics_.reset();
        if (target_) SDL_DestroyTexture(target_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
        if (controller_) SDL_GameControllerClose(controller_);
        if (joystick_) SDL_JoystickClose(joystick_);
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }

    bool start(const PlatformOptions& options) {
        headless_ = options.screen == PlatformOptions::Screen::Headless;
        // Long compositions of the input method arrive whole, not cut to 32 bytes.
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        // A window nobody sees (SDL's offscreen or dummy driver) has no graphics card to use;
        // there SDL would render and keep its frame through Mesa's software OpenGL, whose
        // compiler alone costs some 80 MB. SDL's own software renderer and frame do the same
        // work without it. A player's own choice of either stays.
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!headless_ && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER)) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        Uint32 systems = headless_ ? 0 : SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;
        if (SDL_Init(systems) != 0 || TTF_Init() != 0) return false;
        IMG_Init(IMG_INIT_PNG);
        bool started = headless_ ? startHeadless(options.renderPixels) : startWindow(options);
        if (!headless_) {
            addPadMappings();
            openFirstPad();
            audio_ = createDeviceAudio();
        }
        if (!audio_) audio_ = createSilentAudio();
        return started;
    }

    Graphics& graphics() override { return *graphics_; }
    Audio& audio() override { return *audio_; }
    TextCodec& codec() override { return codec_; }
    bool headless() const override { return headless_; }

    bool pumpMessages() override {
        if (headless_) return true;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
            if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED ||
                event.type == SDL_JOYDEVICEADDED || event.type == SDL_JOYDEVICEREMOVED)
                openFirstPad();
            if (event.type == SDL_KEYDOWN && !event.key.repeat &&
                (event.key.keysym.scancode == SDL_SCANCODE_F11 || (isEnter(event.key.keysym.scancode) && altDown())))
                setFullScreen(!fullScreen());
            if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
                click_ = screenPoint(event.button.x, event.button.y);
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && typing_.on())
                placeTypingArea();
            gatherTyping(event);
        }
        return true;
    }

    void present() override {
        audio_->advanceFrame();
        if (headless_) {
            ++presented_;
            return;
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // In a window or full screen alike: the largest whole multiple that fits, centred on black.
        if (Placement p; placement(p)) {
            SDL_Rect dst{p.left, p.top, Graphics::kScreenWidth * p.scale, Graphics::kScreenHeight * p.scale};
            SDL_RenderCopy(renderer_, target_, nullptr, &dst);
        }
        SDL_RenderPresent(renderer_);
        SDL_SetRenderTarget(renderer_, target_);
        if (!vsync_) {
            Uint32 now = SDL_GetTicks();
            if (now - lastPresent_ < kCapFrameMs) SDL_Delay(kCapFrameMs - (now - lastPresent_));
            lastPresent_ = SDL_GetTicks();
        }
    }

    void setVsync(bool on) override {
        if (!renderer_ || headless_) return;
        if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0) vsync_ = on;
    }

    bool keyDown(int scanCode) const override {
        if (scanCode < 0 || scanCode >= key::Count) return false;
        if (headless_) return scripted_[static_cast<size_t>(scanCode)];
        SDL_Scancode sc = sdlScancodeOf(scanCode);
        if (sc == SDL_SCANCODE_UNKNOWN || sc == SDL_SCANCODE_F11 || (isEnter(sc) && altDown())) return false;
        return SDL_GetKeyboardState(nullptr)[sc] != 0;
    }

    uint32_t padState() const override {
        if (headless_) return scriptedPad_;
        uint32_t bits = 0;
        if (controller_) {
            auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller_, b) != 0; };
            Sint16 ax = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
            Sint16 ay = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
            if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ay > kAxisDeadZone) bits |= 1;
            if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || ax < -kAxisDeadZone) bits |= 2;
            if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || ax > kAxisDeadZone) bits |= 4;
            if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || ay < -kAxisDeadZone) bits |= 8;
            for (auto [b, bit] : kControllerBits)
                if (button(b)) bits |= 1U << bit;
        } else if (joystick_) {
            Sint16 ax = SDL_JoystickNumAxes(joystick_) > 0 ? SDL_JoystickGetAxis(joystick_, 0) : 0;
            Sint16 ay = SDL_JoystickNumAxes(joystick_) > 1 ? SDL_JoystickGetAxis(joystick_, 1) : 0;
            Uint8 hat = SDL_JoystickNumHats(joystick_) > 0 ? SDL_JoystickGetHat(joystick_, 0) : 0;
            if ((hat & SDL_HAT_DOWN) || ay > kAxisDeadZone) bits |= 1;
            if ((hat & SDL_HAT_LEFT) || ax < -kAxisDeadZone) bits |= 2;
            if ((hat & SDL_HAT_RIGHT) || ax > kAxisDeadZone) bits |= 4;
            if ((hat & SDL_HAT_UP) || ay < -kAxisDeadZone) bits |= 8;
            int buttons = std::min(SDL_JoystickNumButtons(joystick_), 28);
            for (int b = 0; b < buttons; ++b)
                if (SDL_JoystickGetButton(joystick_, b)) bits |= 1U << (4 + b);
        }
        return bits;
    }

    int padCount() const override { return headless_ ? 0 : SDL_NumJoysticks(); }

    std::optional<std::pair<int, int>> takeClick() override { return std::exchange(click_, std::nullopt); }

    // The whole-multiple scaling of present follows the new size by itself.
    void setFullScreen(bool on) override {
        if (!window_) return;
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
        fullScreen_ = on;
        if (typing_.on()) placeTypingArea();
    }
    bool fullScreen() const override { return fullScreen_; }

    void setScriptedKeys(const std::array<bool, key::Count>& down) override { scripted_ = down; }
    void setScriptedPad(uint32_t bits) override { scriptedPad_ = bits; }

    void startTyping(int x, int y, int w, int h) override {
        typingArea_ = {x, y, w, h};
        typing_.start();
        if (!window_) return;
        placeTypingArea();
        SDL_StartTextInput();
    }

    void stopTyping() override {
        typing_.stop();
        if (window_) SDL_StopTextInput();
    }

    Typing takeTyping() override { return typing_.take(); }
    TypingQueue* scriptedTyping() override { return headless_ ? &typing_ : nullptr; }

    // Headless runs keep time by the frames they show, as on a 60 Hz display,
    // so that they play the same however fast they run.
    uint32_t milliseconds() const override {
        return headless_ ? static_cast<uint32_t>(presented_ * 1000 / 60) : SDL_GetTicks();
    }

private:
    bool startHeadless(bool renderPixels) {
        if (!renderPixels) {
            graphics_ = std::make_unique<NullGraphics>(codec_);
            return true;
        }
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Graphics::kScreenWidth, Graphics::kScreenHeight, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) return false;
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) return false;
        graphics_ = std::make_unique<SdlGraphics>(renderer_, codec_);
        return true;
    }

    bool startWindow(const PlatformOptions& options) {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        fullScreen_ = options.screen == PlatformOptions::Screen::FullScreen;
        if (fullScreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
        window_ = SDL_CreateWindow(codec_.toUtf8(options.caption).c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, Graphics::kScreenWidth, Graphics::kScreenHeight, flags);
        if (!window_) return false;
        SDL_SetWindowMinimumSize(window_, Graphics::kScreenWidth, Graphics::kScreenHeight);
        if (SDL_Surface* icon = loadPictureFile(options.iconPath)) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
        renderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) return false;
        SDL_RendererInfo info;
        vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    Graphics::kScreenWidth, Graphics::kScreenHeight);
        if (!target_) return false;
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
        SDL_SetRenderTarget(renderer_, target_);
        graphics_ = std::make_unique<SdlGraphics>(renderer_, codec_);
        // SDL starts with text input on; while nothing is typed, an input
        // method must not take the keys the game plays with.
        SDL_StopTextInput();
        return true;
    }

    // Text typed through the input method, what it is composing, and the
    // entry's own keys (held Backspace repeats as the desktop repeats keys).
    void gatherTyping(const SDL_Event& event) {
        switch (event.type) {
        case SDL_TEXTINPUT:
            typing_.type(event.text.text);
            break;
        case SDL_TEXTEDITING:
            typing_.compose(event.edit.text);
            break;
        case SDL_TEXTEDITING_EXT:
            typing_.compose(event.editExt.text ? event.editExt.text : "");
            SDL_free(event.editExt.text);
            break;
        case SDL_KEYDOWN:
            switch (event.key.keysym.scancode) {
            case SDL_SCANCODE_BACKSPACE:
                typing_.press(Keystroke::Kind::Erase);
                break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                if (!event.key.repeat && !altDown()) typing_.press(Keystroke::Kind::Confirm);
                break;
            case SDL_SCANCODE_ESCAPE:
                if (!event.key.repeat) typing_.press(Keystroke::Kind::Cancel);
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }

    // Where the 640 x 480 screen lies in the window: it is scaled by whole
    // multiples and letterboxed (present), and on a high-density display the
    // window has more pixels than points. False before there is an output.
    struct Placement {
        int scale, left, top; // in output pixels
        double pointsPerPixelX, pointsPerPixelY;
    };
    bool placement(Placement& p) const {
        int outW = 0, outH = 0, winW = 0, winH = 0;
        if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return false;
        SDL_GetWindowSize(window_, &winW, &winH);
        p.scale = std::max(1, std::min(outW / Graphics::kScreenWidth, outH / Graphics::kScreenHeight));
        p.left = (outW - Graphics::kScreenWidth * p.scale) / 2;
        p.top = (outH - Graphics::kScreenHeight * p.scale) / 2;
        p.pointsPerPixelX = static_cast<double>(winW) / outW;
        p.pointsPerPixelY = static_cast<double>(winH) / outH;
        return true;
    }

    // The entry's rectangle in window points.
    void placeTypingArea() {
        Placement p;
        if (!placement(p)) return;
        SDL_Rect rect{static_cast<int>((p.left + typingArea_.x * p.scale) * p.pointsPerPixelX),
                      static_cast<int>((p.top + typingArea_.y * p.scale) * p.pointsPerPixelY),
                      static_cast<int>(typingArea_.w * p.scale * p.pointsPerPixelX),
                      static_cast<int>(typingArea_.h * p.scale * p.pointsPerPixelY)};
        SDL_SetTextInputRect(&rect);
    }

    // A point of the window (in points) on the 640 x 480 screen; none in the letterbox.
    std::optional<std::pair<int, int>> screenPoint(int x, int y) const {
        Placement p;
        if (!placement(p) || p.pointsPerPixelX <= 0 || p.pointsPerPixelY <= 0) return std::nullopt;
        int sx = static_cast<int>((x / p.pointsPerPixelX - p.left) / p.scale);
        int sy = static_cast<int>((y / p.pointsPerPixelY - p.top) / p.scale);
        if (x / p.pointsPerPixelX < p.left || y / p.pointsPerPixelY < p.top || sx >= Graphics::kScreenWidth ||
            sy >= Graphics::kScreenHeight)
            return std::nullopt;
        return std::pair{sx, sy};
    }

    // SDL knows the common pads already; the user's own mappings file adds or
    // replaces some, and SDL_GAMECONTROLLERCONFIG, which SDL read at start,
    // goes over the file again so that it has the last word.
    void addPadMappings() {
        if (auto bytes = files::readAll(kPadMappingsFile, kPadMappingsLimit)) {
            if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())))
                SDL_GameControllerAddMappingsFromRW(rw, 1);
        }
        if (const char* env = std::getenv("SDL_GAMECONTROLLERCONFIG")) {
            std::string_view lines = env;
            while (!lines.empty()) {
                auto end = lines.find('\n');
                std::string line(lines.substr(0, end));
                lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
                if (!line.empty()) SDL_GameControllerAddMapping(line.c_str());
            }
        }
    }

    void openFirstPad() {
        if (controller_) SDL_GameControllerClose(controller_);
        if (joystick_) SDL_JoystickClose(joystick_);
        controller_ = nullptr;
        joystick_ = nullptr;
        // The first pad SDL knows the buttons of; else the first pad at all, by its raw numbers.
        int pads = SDL_NumJoysticks();
        for (int i = 0; i < pads && !controller_; ++i)
            if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
        if (!controller_ && pads > 0) joystick_ = SDL_JoystickOpen(0);
    }

    bool headless_ = false;
    bool fullScreen_ = false;
    std::optional<std::pair<int, int>> click_;
    uint64_t presented_ = 0;
    bool vsync_ = false;
    Uint32 lastPresent_ = 0;
    TextCodec codec_;
    TypingQueue typing_{codec_};
    SDL_Rect typingArea_{};
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_GameController* controller_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<Audio> audio_;
    std::array<bool, key::Count> scripted_{};
    uint32_t scriptedPad_ = 0;
};

} // namespace

std::unique_ptr<Platform> Platform::create(const PlatformOptions& options, std::string* why) {
    auto platform = std::make_unique<SdlPlatform>();
    if (!platform->start(options)) {
        // Taken before the shutdown, which may say something else.
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    return platform;
}

void Platform::showError(std::string_view text, std::string_view caption) {
    TextCodec codec;
    std::string message = codec.toUtf8(text), title = codec.toUtf8(caption);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

} // namespace vesk
