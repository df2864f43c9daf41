/*
 * Applies the effects of eating food rows 100 to 108 and returns the message to show. FoodEffect
 * picks the effect by definition row. Most rows go through fill, which raises maximum fullness
 * when the stomach is exactly full and otherwise adds fullness. Row 108 goes through badFood
 * instead, and unknown rows give an empty outcome.
 */
#include "actors/player.h"
#include "items/use_common.h"
#include "items/use_effects.h"
#include "shell/game_context.h"
#include "world/dungeon.h"

namespace vesk {

namespace {

// A full stomach grows by `growth` and fills; otherwise it gains `gain`.
UseOutcome fill(CCharaPlayer& p, const std::string& useLine, int growth, int gain) {
    // Only an exactly full stomach grows. For example, 100 of 100 with growth 2 makes the maximum
    // 102 and fills it to 102.
    if (p.fullness == p.maxFullness) {
        p.setMaxFullness(p.maxFullness + growth);
        p.setFullness(p.maxFullness);
        return {Format("%s\n最大満腹度が%d上がった。", useLine.c_str(), growth)};
    }
    p.setFullness(p.fullness + gain);
    // The message is chosen after setFullness, so a gain that reaches the maximum reports a full
    // stomach.
    const char* line = p.fullness < p.maxFullness ? "%s\n少しお腹が満たされた。" : "%s\nお腹がいっぱいになった。";
    return {Format(line, useLine.c_str())};
}

// The bad mushroom: it fills a little and does one of five harms.
UseOutcome badFood(GameContext& ctx, CCharaPlayer& p, const std::string& useLine) {
    // The 25 fullness is added before the harm is drawn, and the closing message compares fullness
    // afterwards.
    p.setFullness(p.fullness + 25);
    const char* harm = "";
    switch (ctx.rng.rand(4)) {
    case 0:
        p.setMaxFullness(p.maxFullness - 20);
        harm = "最大満腹度が20下がった。";
        break;
    case 1:
        p.setSpirit(p.spirit - 20);
        harm = "霊力が20下がった。";
        break;
    case 2:
        p.SetCondition(COND_DARK, 20);
        harm = "目が見えなくなった。";
        break;
    case 3:
        p.SetCondition(COND_PHANTOM, 30);
        harm = "幻覚が見えるようになった。";
        break;
    default:
        p.SetCondition(COND_POISON, 30);
        harm = "徐々にHPが減るようになった。";
        break;
    }
    const char* line =
        p.fullness >= p.maxFullness ? "%s\nお腹がいっぱいになったが、\n%s" : "%s\n少しお腹が満たされたが、\n%s";
    return {Format(line, useLine.c_str(), harm)};
}

} // namespace

UseOutcome FoodEffect(GameContext& ctx, int def, const std::string& useLine) {
    CCharaPlayer& p = *ctx.player;
    switch (def) {
    case 100:
        p.setSpirit(p.spirit + 10);
        return fill(p, useLine, 1, 25);
    case 101:
        p.SetCondition(COND_NONE, 0);
        return fill(p, useLine, 1, 25);
    case 102:
    case 103:
    case 104:
    case 105:
        // Each of the four fills best in its own season.
        return fill(p, useLine, 2, ctx.dungeon->season == def - 102 ? 100 : 50);
    case 106:
        return fill(p, useLine, 3, 100);
    case 107:
        // A gain equal to the whole maximum fills any stomach that is not already full.
        return fill(p, useLine, 5, p.maxFullness);
    case 108:
        return badFood(ctx, p, useLine);
    default:
        return {};
    }
}

} // namespace vesk
