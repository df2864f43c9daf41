/*
 * Splits story text into lines and paints them. linesOf breaks the text at backslash-n or a
 * newline, drops carriage returns and caps the number of lines. drawLines paints each line one
 * line height below the last. drawText draws the black outline passes first, so the coloured pass
 * lands on top. wrapText20 is separate: it cuts text into rows of 20 characters, counting a
 * double-byte character as one.
 */
#include "story/text_painter.h"
#include "platform/sjis.h"

#include "shell/game_context.h"

#include <cstring>
#include <vector>

namespace vesk {

namespace {

constexpr int kMaxLines = 16;
constexpr std::size_t kMaxLineBytes = 255;
constexpr int kWrapWidth = 20;
constexpr int kWrapLines = 4;

// The text's lines: backslash-n breaks a line, carriage returns go. Both
// are looked for character by character, so the second byte of a
// double-byte character is never taken for a backslash.
std::vector<std::string> linesOf(std::string_view text) {
    // Starts with one empty line, so empty text gives a single empty line, and a break at the very
    // end gives an empty last line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // A lead byte with nothing after it, at the end of the text, falls through and is kept as
        // a single byte.
        if (isSjisLeadByte(c) && i + 1 < text.size()) {
            lines.back().append(text.substr(i, 2));
            i += 2;
            continue;
        }
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines.emplace_back();
            i += 2;
        } else if (c == '\n') {
            lines.emplace_back();
            ++i;
        } else if (c == '\r') {
            ++i;
        } else {
            lines.back() += static_cast<char>(c);
            ++i;
        }
    }
    // Lines past the sixteenth are dropped.
    if (lines.size() > kMaxLines) lines.resize(kMaxLines);
    for (std::string& line : lines) {
        char bounded[kMaxLineBytes + 1];
        // Each line is rebuilt from a buffer of kMaxLineBytes + 1 chars filled by copyBounded, so
        // its length is limited by that buffer.
        copyBounded(bounded, sizeof bounded, line);
        line = bounded;
    }
    return lines;
}

void drawLines(GameContext& ctx, const std::vector<std::string>& lines, int x, int y, const Font& font, int align,
               Color colour) {
    Graphics& gfx = *ctx.gfx;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        // Each line sits kLineHeight pixels below the one before: with 24, the third line (j = 2)
        // is 48 below y.
        int lineY = y + kLineHeight * static_cast<int>(j);
        if (align == 0)
            gfx.drawString(x, lineY, lines[j], colour, font, rgb(0, 0, 0));
        else if (align == 1)
            gfx.drawString(x - gfx.stringWidth(lines[j], font) / 2, lineY, lines[j], colour, font, rgb(0, 0, 0));
    }
}

} // namespace

void drawText(GameContext& ctx, std::string_view text, int x, int y, const Font& font, int align, Color colour) {
    if (!ctx.gfx || !ctx.gfx->paints()) return; // text only makes pixels
    std::vector<std::string> lines = linesOf(text);
    if (colour != rgb(0, 0, 0)) {
        static constexpr int kOutline[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : kOutline) drawLines(ctx, lines, x + d[0], y + d[1], font, align, rgb(0, 0, 0));
    }
    drawLines(ctx, lines, x, y, font, align, colour);
}

std::string wrapText20(std::string_view text) {
    std::string lines[kWrapLines];
    int line = 0, count = 0;
    for (std::size_t i = 0; i < text.size() && line < kWrapLines;) {
        std::size_t width = isSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        lines[line].append(text.substr(i, width));
        i += width;
        // Counts characters, not bytes. After 20 the row ends, and once four rows are full the
        // rest of the text is dropped. Line breaks in the text get no special treatment.
        if (++count == kWrapWidth) {
            count = 0;
            ++line;
        }
    }
    return lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3];
}

} // namespace vesk
