#pragma once

namespace vesk {

struct GameContext;

// The item menu: the carried items in a list, the cursor, and the way back
// to the floor. Its commands (use, throw, put, name) arrive with the item rules.
class CXMenu {
public:
    void reset() { cursor = 0; }
    void update(GameContext& ctx);
    void draw(GameContext& ctx);
    int cursorIndex() const { return cursor; }

    int cursor = 0;
};

} // namespace vesk
