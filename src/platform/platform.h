#pragma once
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/text_codec.h"
#include "platform/typing.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vesk {

// Key codes as the game's rules name them (DirectInput scan codes).
namespace key {
constexpr int Escape = 0x01, Return = 0x1c, LeftCtrl = 0x1d, LeftShift = 0x2a, Z = 0x2c, X = 0x2d, C = 0x2e, V = 0x2f,
              N = 0x31, T = 0x14, P = 0x19, L = 0x26, Up = 0xc8, Left = 0xcb, Right = 0xcd, Down = 0xd0, F11 = 0x57,
              KeypadEnter = 0x9c;
constexpr int Count = 256;
} // namespace key

struct PlatformOptions {
    enum class Screen { Window, FullScreen, Headless };
    Screen screen = Screen::Window;
    bool renderPixels = true; // false: headless with no pixel work at all
    std::string caption;      // Shift-JIS
    std::string iconPath;     // game path of the window icon
};

// The window (or the headless surface), its frame presentation, the keyboard,
// the first joypad, clocks and message boxes. One exists while the game runs.
class Platform {
public:
    virtual ~Platform() = default;

    static void showError(std::string_view text, std::string_view caption);

    // Null when the platform cannot start; why then says what failed.
    static std::unique_ptr<Platform> create(const PlatformOptions& options, std::string* why = nullptr);

    virtual Graphics& graphics() = 0;
    // Real sound in a window; silent (but keeping time) when headless or without a device.
    virtual Audio& audio() = 0;
    virtual TextCodec& codec() = 0;

    // Handles window events; false once the window was closed.
    virtual bool pumpMessages() = 0;
    // Shows the frame: paced by the display's retrace, or capped where there is none.
    virtual void present() = 0;
    virtual bool headless() const = 0;
    // Presentation waits for the display's retrace, or not (replays play fast until near their end).
    virtual void setVsync(bool on) = 0;

    // Full screen at the desktop's size, or the window; F11 and Alt+Enter
    // switch between them at any time, and neither ever reaches the game.
    virtual void setFullScreen(bool /*on*/) {}
    virtual bool fullScreen() const { return false; }

    // Enter does not count as down while an Alt key is (Alt+Enter is the window's).
    virtual bool keyDown(int scanCode) const = 0;
    // Bits: 1 down, 2 left, 4 right, 8 up, then one bit per joypad button from bit 4.
    virtual uint32_t padState() const = 0;
    virtual int padCount() const = 0;
    // The last left click since the previous call, on the 640 x 480 screen.
    virtual std::optional<std::pair<int, int>> takeClick() { return std::nullopt; }

    // Headless runs take their keys from a script: the keys down this frame.
    virtual void setScriptedKeys(const std::array<bool, key::Count>& down) = 0;
    // And the joypad's bits, as padState gives them.
    virtual void setScriptedPad(uint32_t /*bits*/) {}

    // Typing into a text entry, on from startTyping to stopTyping: the
    // characters typed (through the desktop's input method where there is
    // one) and the keys Backspace, Enter and Escape gather in order, and the
    // game takes them once a frame. The rectangle is the entry's place on the
    // 640 x 480 screen, for the input method's own window to stay clear of.
    // A platform without a keyboard types nothing.
    virtual void startTyping(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
    virtual void stopTyping() {}
    virtual Typing takeTyping() { return {}; }
    // Headless runs type from a script into this queue; none where a keyboard types.
    virtual TypingQueue* scriptedTyping() { return nullptr; }

    virtual uint32_t milliseconds() const = 0;
    static std::time_t calendarSeconds() { return std::time(nullptr); }
};

} // namespace vesk
