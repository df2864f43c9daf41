#pragma once
#include "platform/graphics.h"

namespace vesk {

// A full-screen picture over the floor; scripts use it to black the screen out.
class CBackground {
public:
    virtual ~CBackground() = default;
    void show(Graphics& gfx) {
        image = gfx.load("vesk\\black.tga");
        shown = true;
    }
    void hide() { shown = false; }
    void draw(Graphics& gfx) const {
        if (shown) gfx.draw(image, 0, 0, true);
    }

    Image image;
    bool shown = false;
};

} // namespace vesk
