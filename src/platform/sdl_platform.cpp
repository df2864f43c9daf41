#include "platform/null_graphics.h"
#include "platform/picture_file.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "platform/sdl_graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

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
        Uint32 systems = headless_ ? 0 : SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;
        if (SDL_Init(systems) != 0 || TTF_Init() != 0) return false;
        IMG_Init(IMG_INIT_PNG);
        bool started = headless_ ? startHeadless(options.renderPixels) : startWindow(options);
        if (!headless_) audio_ = createDeviceAudio();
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
            if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_JOYDEVICEADDED ||
                event.type == SDL_JOYDEVICEREMOVED)
                openFirstPad();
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
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        int scale = std::max(1, std::min(w / Graphics::kScreenWidth, h / Graphics::kScreenHeight));
        SDL_Rect dst{(w - Graphics::kScreenWidth * scale) / 2, (h - Graphics::kScreenHeight * scale) / 2,
                     Graphics::kScreenWidth * scale, Graphics::kScreenHeight * scale};
        SDL_RenderCopy(renderer_, target_, nullptr, &dst);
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
        if (sc == SDL_SCANCODE_UNKNOWN) return false;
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
        if (options.screen == PlatformOptions::Screen::FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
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
        openFirstPad();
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
                if (!event.key.repeat) typing_.press(Keystroke::Kind::Confirm);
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

    // The entry's rectangle in window points: the screen is scaled by whole
    // multiples and letterboxed (present), and on a high-density display the
    // window has more pixels than points.
    void placeTypingArea() {
        int outW = 0, outH = 0, winW = 0, winH = 0;
        if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return;
        SDL_GetWindowSize(window_, &winW, &winH);
        int scale = std::max(1, std::min(outW / Graphics::kScreenWidth, outH / Graphics::kScreenHeight));
        int left = (outW - Graphics::kScreenWidth * scale) / 2, top = (outH - Graphics::kScreenHeight * scale) / 2;
        double sx = static_cast<double>(winW) / outW, sy = static_cast<double>(winH) / outH;
        SDL_Rect rect{static_cast<int>((left + typingArea_.x * scale) * sx),
                      static_cast<int>((top + typingArea_.y * scale) * sy),
                      static_cast<int>(typingArea_.w * scale * sx), static_cast<int>(typingArea_.h * scale * sy)};
        SDL_SetTextInputRect(&rect);
    }

    void openFirstPad() {
        if (controller_) SDL_GameControllerClose(controller_);
        if (joystick_) SDL_JoystickClose(joystick_);
        controller_ = nullptr;
        joystick_ = nullptr;
        if (SDL_NumJoysticks() <= 0) return;
        if (SDL_IsGameController(0))
            controller_ = SDL_GameControllerOpen(0);
        else
            joystick_ = SDL_JoystickOpen(0);
    }

    bool headless_ = false;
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

bool Platform::askYesNo(std::string_view text, std::string_view caption) {
    TextCodec codec;
    std::string message = codec.toUtf8(text), title = codec.toUtf8(caption);
    std::string no = codec.toUtf8("いいえ"), yes = codec.toUtf8("はい");
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
    };
    SDL_MessageBoxData data{SDL_MESSAGEBOX_WARNING, nullptr, title.c_str(), message.c_str(), 2, buttons, nullptr};
    int answer = 0;
    if (SDL_ShowMessageBox(&data, &answer) != 0) return false;
    return answer == 1;
}

void Platform::showError(std::string_view text, std::string_view caption) {
    TextCodec codec;
    std::string message = codec.toUtf8(text), title = codec.toUtf8(caption);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

} // namespace vesk
