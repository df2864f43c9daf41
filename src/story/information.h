#pragma once
#include "platform/graphics.h"

#include <array>

namespace vesk {

struct GameContext;

// The in-dungeon display: the panel right of the floor with the floor's name
// and number, its element, season and time of day, the player's level,
// health, spirit, fullness, strength and money, and the minimap; and the
// arrows round the player while a direction is being chosen. With the
// compact option the main numbers and a large minimap move onto the play
// area. It keeps nothing but its pictures.
class CInformation {
public:
    static constexpr int kMapCells = 10;
    static constexpr int kIcons = 24;
    static constexpr int kLabels = 12;
    static constexpr int kArrows = 8;
    static constexpr int kPanelWidth = 160;
    static constexpr int kPanelHeight = 480;

    // Minimap cells, the same in both sizes.
    enum MapCell { kFloor = 0, kStairs = 1, kPlayerA = 2, kPlayerB = 3, kEnemy = 4, kItem = 5, kTrap = 6, kAlly = 7 };

    // Without graphics (tests of the rules alone) every picture stays empty.
    explicit CInformation(Graphics* gfx = nullptr);
    virtual ~CInformation() = default;

    void draw(GameContext& ctx);
    // Cuts the panel for the player character: its own half of the sheet.
    void setPanel(int characterIndex);

private:
    void drawPanelTexts(GameContext& ctx);
    void drawDial(GameContext& ctx);
    void drawBars(GameContext& ctx);
    void drawArrows(GameContext& ctx);
    void drawMinimap(GameContext& ctx);

    Image panelSheet_;
    int panelFor_ = -1; // the characterIndex the panel was cut for
    Image panel;
    std::array<Image, kMapCells> mapSmall, mapLarge;
    std::array<Image, kIcons> icons;
    std::array<Image, kLabels> labels;
    std::array<Image, kArrows> arrows;
    Image expPixel, hpPixel, spiritPixel, foodPixel;
    Image spareThin, spareThick; // cut with the bar pieces, never drawn
};

} // namespace vesk
