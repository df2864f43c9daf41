#pragma once
#include "platform/graphics.h"

namespace vesk {

// The in-dungeon display's measures, shared by its drawing files.

// Length in pixels of the hit-point bar for a maximum: 30 at 15, 128 at 250.
double HpBarLength(int maxHp);
// Length in pixels of the fullness bar for a maximum: 128 at 200.
double FoodBarLength(int maxFullness);
// Filled pixels of the fullness bar; none when the maximum is 0 or less.
int FoodBarFill(int fullness, int maxFullness);

// The picture with its centre on (cx, cy), at whole pixels, with transparency.
void drawCentred(Graphics& gfx, const Image& picture, double cx, double cy);

} // namespace vesk
