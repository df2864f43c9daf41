#include "story/text_entry.h"

#include "platform/platform.h"
#include "platform/sjis.h"
#include "shell/game_context.h"

namespace vesk {

namespace {

constexpr std::string_view kRefused = "その文字は使えない。";
constexpr int kBlinkFrames = 30;
constexpr int kCaretWidth = 2, kCaretHeight = 16;

// The bytes of the character that starts at i.
std::size_t widthAt(std::string_view text, std::size_t i) {
    return isSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

bool printableSingleByte(unsigned char c) { return (c >= 0x20 && c <= 0x7e) || (c >= 0xa1 && c <= 0xdf); }

// An input method left in full-width mode types full-width letters, digits
// and spaces; an entry of single-byte characters takes them as their
// half-width forms.
std::string halfWidth(std::string_view c) {
    if (c.size() != 2) return std::string(c);
    auto lead = static_cast<unsigned char>(c[0]), trail = static_cast<unsigned char>(c[1]);
    if (lead == 0x81 && trail == 0x40) return " ";
    if (lead == 0x82 && trail >= 0x4f && trail <= 0x58) return std::string(1, static_cast<char>('0' + trail - 0x4f));
    if (lead == 0x82 && trail >= 0x60 && trail <= 0x79) return std::string(1, static_cast<char>('A' + trail - 0x60));
    if (lead == 0x82 && trail >= 0x81 && trail <= 0x9a) return std::string(1, static_cast<char>('a' + trail - 0x81));
    return std::string(c);
}

} // namespace

CTextEntry::CTextEntry(Platform* platform, const EntryLimits& limits, int x, int y, int w, int h)
    : platform_(platform), limits_(limits) {
    if (platform_) platform_->startTyping(x, y, w, h);
}

CTextEntry::~CTextEntry() {
    if (platform_) platform_->stopTyping();
}

std::string_view CTextEntry::notice() const { return noticeFrames_ > 0 ? kRefused : std::string_view(); }

void CTextEntry::update() {
    if (noticeFrames_ > 0) --noticeFrames_;
    if (state_ != kTyping || !platform_) return;
    Typing typing = platform_->takeTyping();
    composing_ = typing.composing;
    bool refused = false;
    for (const Keystroke& stroke : typing.strokes) {
        switch (stroke.kind) {
        case Keystroke::Kind::Text:
            refused |= stroke.unwritable;
            type(stroke.text, refused);
            break;
        case Keystroke::Kind::Erase:
            eraseLast();
            break;
        case Keystroke::Kind::Confirm:
            state_ = kConfirmed;
            break;
        case Keystroke::Kind::Cancel:
            state_ = kCancelled;
            break;
        }
        if (state_ != kTyping) break;
    }
    if (refused) noticeFrames_ = kNoticeFrames;
}

bool CTextEntry::allowed(std::string_view c) const {
    if (c.size() == 2) {
        auto trail = static_cast<unsigned char>(c[1]);
        bool whole = trail >= 0x40 && trail <= 0xfc && trail != 0x7f;
        return whole && !limits_.singleByteOnly && !limits_.digitsOnly;
    }
    auto b = static_cast<unsigned char>(c[0]);
    if (limits_.digitsOnly) return b >= '0' && b <= '9';
    return printableSingleByte(b);
}

// Characters that are not allowed here are refused and the rest go on; the
// first character that does not fit cuts the text there.
void CTextEntry::type(std::string_view sjis, bool& refused) {
    for (std::size_t i = 0; i < sjis.size();) {
        std::size_t n = widthAt(sjis, i);
        std::string c = limits_.singleByteOnly ? halfWidth(sjis.substr(i, n)) : std::string(sjis.substr(i, n));
        i += n;
        if (!allowed(c)) {
            refused = true;
            continue;
        }
        if (characters_ + 1 > limits_.characters || static_cast<int>(text_.size() + c.size()) > limits_.bytes) return;
        text_ += c;
        ++characters_;
    }
}

void CTextEntry::eraseLast() {
    // Found from the start: a trail byte may look like a character of its own.
    std::size_t last = 0;
    for (std::size_t i = 0; i < text_.size(); i += widthAt(text_, i)) last = i;
    if (text_.empty()) return;
    text_.erase(last);
    --characters_;
}

void CTextEntry::draw(GameContext& ctx, int x, int y, int w) const {
    if (!ctx.gfx) return;
    Graphics& gfx = *ctx.gfx;
    const Font& font = ctx.fontSmall;
    int typedWidth = gfx.stringWidth(text_, font);
    int composingWidth = composing_.empty() ? 0 : gfx.stringWidth(composing_, font);
    // The caret stays in sight: a text wider than the room slides left.
    int shift = std::min(0, w - kCaretWidth - typedWidth - composingWidth);
    gfx.setClip(x, y - 4, x + w, y + kCaretHeight + 4);
    gfx.drawString(x + shift, y, text_, rgb(255, 255, 255), font, rgb(0, 0, 0));
    int caretX = x + shift + typedWidth;
    if (!composing_.empty()) {
        // Being composed: another colour, underlined, not yet part of the text.
        gfx.drawString(caretX, y, composing_, rgb(255, 255, 128), font, rgb(0, 0, 0));
        gfx.box(caretX, y + kCaretHeight + 1, caretX + composingWidth, y + kCaretHeight + 2, rgb(255, 255, 128), true);
        caretX += composingWidth;
    }
    if (ctx.frameCounter / kBlinkFrames % 2 == 0)
        gfx.box(caretX, y, caretX + kCaretWidth, y + kCaretHeight, rgb(255, 255, 255), true);
    gfx.resetClip();
}

} // namespace vesk
