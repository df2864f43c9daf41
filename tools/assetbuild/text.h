#pragma once

#include "canvas.h"

#include <string>

// Draws one line of UTF-8 text with a TrueType font, centred on (cx, cy). Needs TTF_Init.
void drawTextCentred(Canvas& c, const std::string& fontPath, int size, const std::string& utf8, float cx, float cy,
                     Rgba color);
