#include "shell/quit_confirmation.h"

#include "platform/platform.h"
#include "shell/game_context.h"
#include "shell/input.h"

namespace vesk {

namespace {

// The game's buttons that also work the box: left, right, decide and cancel.
constexpr std::pair<ConfirmKeys::Press, int> kButtonsOfPresses[] = {
    {ConfirmKeys::kLeft, 1}, {ConfirmKeys::kRight, 2}, {ConfirmKeys::kDecide, 4}, {ConfirmKeys::kCancel, 5}};

} // namespace

void QuitConfirmation::openBox(GameContext& ctx) {
    box_.emplace("ゲームを終了しますか？", ConfirmBox::kNo);
    keys_.emplace();
    for (auto [press, button] : kButtonsOfPresses)
        keys_->add(press, ctx.input->keyCode[0][button], ctx.input->padMask[0][button]);
    keys_->prime(*ctx.platform);
    // The frame stays as it was, darkened once; the box is drawn over it every frame.
    Graphics& gfx = *ctx.gfx;
    gfx.setBlend(BlendMode::Alpha, 128);
    gfx.box(0, 0, Graphics::kScreenWidth, Graphics::kScreenHeight, rgb(0, 0, 0), true);
    gfx.setBlend(BlendMode::None, 255);
}

QuitConfirmation::Step QuitConfirmation::step(GameContext& ctx, bool mayOpen) {
    Platform& platform = *ctx.platform;
    bool escapeDown = platform.keyDown(key::Escape);
    bool escapePressed = escapeDown && !escapeWasDown_;
    escapeWasDown_ = escapeDown;
    if (!box_ && keys_) {
        // After a no, the game waits until the answer's key is up, so that it never sees it.
        if (keys_->anyDown(platform)) return Step::Wait;
        keys_.reset();
    }
    if (!box_) {
        if (!escapePressed || !mayOpen || !ctx.input) return Step::Play;
        openBox(ctx);
    }
    ConfirmBox::Answer answer = box_->update(keys_->read(platform));
    if (answer == ConfirmBox::Answer::Yes) return Step::Quit;
    if (answer == ConfirmBox::Answer::No) {
        box_.reset();
        if (!keys_->anyDown(platform)) keys_.reset();
        return Step::Wait;
    }
    box_->draw(*ctx.gfx, ctx.fontMain);
    return Step::Wait;
}

} // namespace vesk
