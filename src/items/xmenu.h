#pragma once
#include "platform/graphics.h"

#include <vector>

namespace vesk {

struct GameContext;

// The item menu: the 20 carried items on two pages of ten and the item under
// the player on a third, the details of the item at the cursor, and a list of
// commands for it. Two insertion modes pick the item that goes into a box or
// whose ability goes into a weapon's or shield's slot.
class CXMenu {
public:
    static constexpr int kUnderfootPage = 2;
    enum InsertMode { kBrowsing = 0, kIntoBox = 1, kIntoSlot = 2 };

    // With graphics, loads the digits, slot icons and headings.
    explicit CXMenu(Graphics* gfx = nullptr);

    void reset(int containerIndex = -1, int mode = kBrowsing);
    void update(GameContext& ctx);
    void draw(GameContext& ctx);
    // Opens the menu to pick what goes into the box or slot of the item at index.
    void beginInsert(GameContext& ctx, int index);

    // 0..19 an inventory slot, 20 the item under the player.
    int cursorIndex() const { return page * 10 + row; }
    // The item at a cursor index; -1 for none.
    static int itemAt(const GameContext& ctx, int index);

    std::vector<Image> priceDigits;  // 10 digits for prices
    std::vector<Image> statDigits;   // 3 rows of 10: weapon strength, shield strength, filled slots
    std::vector<Image> slotIcons;    // empty slot, filled weapon slot, filled shield slot
    std::vector<Image> explainIcons; // the headings of the explanation view
    int page = 0;
    int row = 0;
    int insertMode = kBrowsing;
    int container = -1;
    int framesSinceMove = 0;
    bool explaining = false;

private:
    void offerCommands(GameContext& ctx);
    void putIntoBox(GameContext& ctx);
    void insertIntoSlot(GameContext& ctx);
    // Back to the floor after an insertion, the turn spent.
    void finishInsertion(GameContext& ctx);
    void drawList(GameContext& ctx);
    void drawDetails(GameContext& ctx);
    void drawBoxContents(GameContext& ctx);
    void drawExplanation(GameContext& ctx);
    void drawNumber(GameContext& ctx, const std::vector<Image>& digits, int first, int value, int x, int y, int spacing,
                    int maxDigits);
};

} // namespace vesk
