#pragma once
#include "platform/graphics.h"
#include "platform/sjis.h"

#include <string>
#include <string_view>

namespace vesk {

struct GameContext;

// The outlined text painter every screen uses: a one-pixel black outline
// (none for black text), "\n" written as backslash and n breaks the line,
// carriage returns are dropped; align 0 left, 1 centred on x.
void drawText(GameContext& ctx, std::string_view text, int x, int y, const Font& font, int align, Color colour);

// The text as at most four lines of 20 characters, always joined by three line breaks.
std::string wrapText20(std::string_view text);

constexpr int kLineHeight = 24;

} // namespace vesk
