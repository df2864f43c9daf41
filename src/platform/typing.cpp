#include "platform/typing.h"

#include "platform/text_codec.h"

#include <algorithm>

namespace vesk {

namespace {

// The bytes of the UTF-8 sequence that starts with this byte; a stray
// continuation byte or a byte no sequence starts with counts alone.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 1;
}

} // namespace

void TypingQueue::start() {
    on_ = true;
    strokes_.clear();
    composingUtf8_.clear();
}

void TypingQueue::stop() {
    on_ = false;
    strokes_.clear();
    composingUtf8_.clear();
}

void TypingQueue::type(std::string_view utf8) {
    if (!on_ || utf8.empty()) return;
    // Texts typed one after another make one text, so that an entry cuts a
    // long one in a single place.
    if (strokes_.empty() || strokes_.back().kind != Keystroke::Kind::Text) strokes_.push_back({});
    Keystroke& stroke = strokes_.back();
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xc0) != 0x80) n = 1; // cut short: the lead alone
        if (std::optional<std::string> sjis = codec_.toSjisExact(utf8.substr(i, n)))
            stroke.text += *sjis;
        else
            stroke.unwritable = true;
        i += n;
    }
}

void TypingQueue::press(Keystroke::Kind key) {
    if (!on_ || key == Keystroke::Kind::Text || composing()) return;
    strokes_.push_back({key, {}, false});
}

void TypingQueue::compose(std::string_view utf8) {
    if (on_) composingUtf8_ = utf8;
}

Typing TypingQueue::take() {
    Typing typing;
    typing.strokes.swap(strokes_);
    // What is being composed is shown as well as it can be; it is not typed yet.
    if (!composingUtf8_.empty()) typing.composing = codec_.toSjis(composingUtf8_);
    return typing;
}

} // namespace vesk
