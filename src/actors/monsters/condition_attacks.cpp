/*
 * Close specials that put a condition or a curse on the player. Each ready refuses while the
 * player already has the condition it names. Act queues a message and effect ids on the player;
 * only the dream sets a condition here, and the curse carries its damage in the hit record.
 */
#include "actors/monsters/condition_attacks.h"

#include "actors/monsters/monster_rules.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/use_common.h"
#include "shell/game_context.h"

#include <algorithm>

namespace vesk {

namespace {

bool playerIsNot(const GameContext& ctx, int condition) { return ctx.player->condition != condition; }

// Variants beyond the table's three take its last line.
int row(int variant) { return std::clamp(variant, 0, 2); }

} // namespace

bool CCharaNpcAmano::ready(GameContext& ctx) { return playerIsNot(ctx, COND_PUPPET); }

void CCharaNpcAmano::act(GameContext& ctx) {
    const CChara& p = *ctx.player;
    SpecialShow show;
    show.animation = 6;
    show.startEffect = 22;
    QueueOnPlayer(ctx, *this, Format("%sは%sの瞳を覗き込んだ！\n%sは操られる！", name, p.name, p.name), show);
}

bool CCharaNpcAmi::ready(GameContext& ctx) { return playerIsNot(ctx, COND_STUN); }

void CCharaNpcAmi::act(GameContext& ctx) {
    SpecialShow show;
    show.startSound = 41;
    show.startEffect = 14;
    QueueOnPlayer(ctx, *this, Format("%sは足に絡み付いてきた！", name), show);
}

bool CCharaNpcDream::ready(GameContext& ctx) { return playerIsNot(ctx, COND_DEATH_SENTENCE); }

void CCharaNpcDream::act(GameContext& ctx) {
    CCharaPlayer& p = *ctx.player;
    // Under its own light the dreams are the three harder ones.
    p.SetCondition((SameLight(ctx, *this) ? 22 : 19) + row(variant), 30);
    SpecialShow show;
    show.animation = 38;
    QueueOnPlayer(ctx, *this, Format("%sは%sに予知夢を見せた。", name, p.name), show);
}

bool CCharaNpcFlash::ready(GameContext& ctx) { return playerIsNot(ctx, COND_DARK); }

void CCharaNpcFlash::act(GameContext& ctx) {
    SpecialShow show;
    show.animation = 42;
    show.startEffect = 29;
    QueueOnPlayer(ctx, *this, Format("%sは激しく光った！", name), show);
}

// Kinoko has no ready of its own, so the base one lets its spores fire regardless of the player's
// state.
void CCharaNpcKinoko::act(GameContext& ctx) {
    static constexpr const char* kSpores[] = {
        "%sは胞子を噴きかけてきた！\n幻視状態になった。",
        "%sは胞子を噴きかけてきた！\n毒状態になった。",
        "%sは胞子を噴きかけてきた！\n封印状態になった。",
    };
    SpecialShow show;
    show.animation = 9;
    show.startEffect = 20;
    QueueOnPlayer(ctx, *this, Format(kSpores[row(variant)], name), show);
}

bool CCharaNpcSnow::ready(GameContext& ctx) { return playerIsNot(ctx, COND_DEATH_SENTENCE); }

void CCharaNpcSnow::act(GameContext& ctx) {
    SpecialShow show;
    show.animation = 46;
    show.startEffect = 32;
    QueueOnPlayer(ctx, *this, Format("%sは氷の息を吐いた！\n%sは凍結した。", name, ctx.player->name), show);
}

bool CCharaNpcSuna::ready(GameContext& ctx) { return playerIsNot(ctx, COND_DARK); }

void CCharaNpcSuna::act(GameContext& ctx) {
    SpecialShow show;
    show.animation = 9;
    show.startSound = 33;
    show.startEffect = 15;
    QueueOnPlayer(ctx, *this, Format("%sは砂を掛けてきた！", name), show);
}

bool CCharaNpcIzana::ready(GameContext& ctx) { return playerIsNot(ctx, COND_DEATH_SENTENCE); }

void CCharaNpcIzana::act(GameContext& ctx) {
    const CCharaPlayer& p = *ctx.player;
    // Variant 0 curses by 5 and variant 2 by 3; a level 10 player falls to a curse of 5, and a
    // level 9 one to a curse of 3.
    int n = 5 - row(variant);
    std::string line;
    int damage = 0;
    // The level test comes first, so the armour ability is only consulted when the level actually
    // matches.
    if (p.GetLevel() % n != 0)
        line = Format("%sは%dの呪いを使った！\nLvが%dの倍数ではないので助かった。", name, n, n);
    else if (AbilityCount(ctx, DA_IZANA) > 0)
        line = Format("%sは%dの呪いを使った！\n防具の能力のお陰で助かった。", name, n);
    else {
        line = Format("%sは%dの呪いを使った！\n%sは黄泉に引きずり込まれた。", name, n, p.name);
        // A damage of 99999 goes with the line of being dragged below; the two saved lines carry
        // none.
        damage = 99999;
    }
    SpecialShow show;
    show.animation = 44;
    std::vector<HitRecord> hits;
    hits.emplace_back(&p, line, damage);
    QueueSpecial(ctx, *this, show, std::move(hits));
}

} // namespace vesk
