/*
 * Lays out the question box and its two buttons around the middle of the screen, turns one frame's
 * presses into an answer, and draws the box with the chosen button highlighted.
 */
#include "shell/confirm_box.h"

namespace vesk {

namespace {

constexpr int kBoxW = 400, kBoxH = 140;
constexpr int kBoxX = (Graphics::kScreenWidth - kBoxW) / 2, kBoxY = (Graphics::kScreenHeight - kBoxH) / 2;
constexpr int kButtonW = 120, kButtonH = 36, kButtonGap = 40;
constexpr int kButtonY = kBoxY + kBoxH - kButtonH - 20;
constexpr int kTextY = kBoxY + 28;
const char* const kButtonTexts[2] = {"はい", "いいえ"};

} // namespace

ConfirmBox::ConfirmBox(std::string question, Button chosen) : question_(std::move(question)), chosen_(chosen) {}

ConfirmBox::Rect ConfirmBox::buttonRect(Button button) {
    // On the 640-wide screen left is 180: yes spans 180 to 299, and no starts at 340.
    int left = (Graphics::kScreenWidth - 2 * kButtonW - kButtonGap) / 2;
    return {left + (button == kYes ? 0 : kButtonW + kButtonGap), kButtonY, kButtonW, kButtonH};
}

ConfirmBox::Answer ConfirmBox::update(const Presses& presses) {
    // A click on either button answers at once; a click outside both falls through to the keys.
    if (presses.click) {
        for (Button b : {kYes, kNo})
            if (buttonRect(b).holds(presses.click->first, presses.click->second))
                return b == kYes ? Answer::Yes : Answer::No;
    }
    if (presses.cancel) return Answer::No;
    // Left and right only move the choice in a frame with no answer; with both pressed, right runs
    // last and no is chosen.
    if (presses.decide) return chosen_ == kYes ? Answer::Yes : Answer::No;
    if (presses.left) chosen_ = kYes;
    if (presses.right) chosen_ = kNo;
    return Answer::None;
}

void ConfirmBox::draw(Graphics& gfx, const Font& font) const {
    const Color white = rgb(255, 255, 255), black = rgb(0, 0, 0);
    gfx.setBlend(BlendMode::None, 255);
    gfx.box(kBoxX, kBoxY, kBoxX + kBoxW, kBoxY + kBoxH, rgb(16, 24, 56), true);
    gfx.box(kBoxX, kBoxY, kBoxX + kBoxW, kBoxY + kBoxH, white, false);
    gfx.box(kBoxX + 3, kBoxY + 3, kBoxX + kBoxW - 3, kBoxY + kBoxH - 3, rgb(120, 140, 200), false);
    int textW = gfx.stringWidth(question_, font);
    gfx.drawString((Graphics::kScreenWidth - textW) / 2, kTextY, question_, white, font, black);
    for (Button b : {kYes, kNo}) {
        Rect r = buttonRect(b);
        bool on = b == chosen_;
        gfx.box(r.x, r.y, r.x + r.w, r.y + r.h, on ? rgb(200, 160, 40) : rgb(40, 48, 80), true);
        gfx.box(r.x, r.y, r.x + r.w, r.y + r.h, on ? white : rgb(120, 140, 200), false);
        int w = gfx.stringWidth(kButtonTexts[b], font);
        // The label is centred on the assumption that text is 20 pixels high.
        gfx.drawString(r.x + (r.w - w) / 2, r.y + (r.h - 20) / 2, kButtonTexts[b], white, font, black);
    }
}

} // namespace vesk
