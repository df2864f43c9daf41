/*
 * Close specials that rust equipment or drain fullness or spirit. Each picks one of three message
 * lines by variant, stronger under the monster's own light, and queues it on the player with sound
 * and effect ids; no game state is changed here.
 */
#include "actors/monsters/drains.h"

#include "actors/monsters/monster_rules.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/use_common.h"
#include "shell/game_context.h"

#include <algorithm>

namespace vesk {

namespace {

// By variant 0, 1, 2 (later variants take the last), under the monster's own light or not.
const char* byVariant(int variant, bool same, const char* const (&withLight)[3], const char* const (&without)[3]) {
    // Variants below 0 take the first line, and variants above 2 take the last.
    int v = std::clamp(variant, 0, 2);
    return same ? withLight[v] : without[v];
}

} // namespace

void CCharaNpcAmehuri::act(GameContext& ctx) {
    int v = std::clamp(variant, 0, 2);
    // The plating abilities keep their part from the rain, and the line names only what is left.
    bool weapon = v != 1 && AbilityCount(ctx, AA_PLATE) == 0;
    bool shield = v != 0 && AbilityCount(ctx, DA_PLATE) == 0;
    // Under its own light the line says 3, otherwise 1.
    int amount = SameLight(ctx, *this) ? 3 : 1;
    std::string line;
    if (weapon && shield)
        line = Format("%sは雨を降らせた！\n武器と盾の強さが%d下がった。", name, amount);
    else if (weapon)
        line = Format("%sは雨を降らせた！\n武器の強さが%d下がった。", name, amount);
    else if (shield)
        line = Format("%sは雨を降らせた！\n盾の強さが%d下がった。", name, amount);
    else
        line = Format("%sは雨を降らせた！\nしかし装備の効果で無効化した", name);
    SpecialShow show;
    show.startSound = 31;
    show.startEffect = 7;
    QueueOnPlayer(ctx, *this, line, show);
}

void CCharaNpcJikitori::act(GameContext& ctx) {
    // Variant 2 also lowers the maximum, by 20 under its own light or 10 otherwise.
    static constexpr const char* kSame[] = {
        "%sは%sに憑かれた！\n満腹度が15下がった。",
        "%sは%sに憑かれた！\n満腹度が30下がった。",
        "%sは%sに憑かれた！\n満腹度が50下がった。\n最大満腹度も20下がった。",
    };
    static constexpr const char* kOther[] = {
        "%sは%sに憑かれた！\n満腹度が10下がった。",
        "%sは%sに憑かれた！\n満腹度が20下がった。",
        "%sは%sに憑かれた！\n満腹度が30下がった。\n最大満腹度も10下がった。",
    };
    SpecialShow show;
    show.startSound = 33;
    show.startEffect = 9;
    // The player's name fills the first %s here, unlike the lantern's line, which names the
    // monster first.
    QueueOnPlayer(ctx, *this, Format(byVariant(variant, SameLight(ctx, *this), kSame, kOther), ctx.player->name, name),
                  show);
}

void CCharaNpcTyotin::act(GameContext& ctx) {
    static constexpr const char* kSame[] = {
        "%sは%sに吸い付いた！\n霊力が8下がった。",
        "%sは%sに吸い付いた！\n霊力が15下がった。",
        "%sは%sに吸い付いた！\n霊力が30下がった。",
    };
    static constexpr const char* kOther[] = {
        "%sは%sに吸い付いた！\n霊力が5下がった。",
        "%sは%sに吸い付いた！\n霊力が10下がった。",
        "%sは%sに吸い付いた！\n霊力が20下がった。",
    };
    SpecialShow show;
    show.startSound = 36;
    show.startEffect = 10;
    QueueOnPlayer(ctx, *this, Format(byVariant(variant, SameLight(ctx, *this), kSame, kOther), name, ctx.player->name),
                  show);
}

} // namespace vesk
