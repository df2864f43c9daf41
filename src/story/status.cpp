/*
 * Drives the status screen for one actor. OpenStatus picks the actor on the tile the player faces
 * and switches the mode; update moves a cursor that nothing draws and returns to the field on
 * Cancel or when the actor can no longer be found; draw fills two framed panels from the actor
 * and, for NPCs, from their monster and skill records. The subject is looked up again through
 * subject.get every frame.
 */
#include "story/status.h"

#include "actors/npc.h"
#include "actors/player.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/monster_words.h"
#include "story/text_painter.h"
#include "story/window.h"
#include "world/tiles.h"

#include <algorithm>
#include <cstdio>

namespace vesk {

namespace {

constexpr int kDown = 0, kUp = 3, kCancel = 5;
constexpr int kLastCursor = 3;
constexpr int kSkills = 4;

constexpr Color kLightGreen = rgb(192, 255, 192), kPink = rgb(255, 192, 192), kBlue = rgb(192, 192, 255);
constexpr Color kGrey = rgb(160, 160, 160), kWhite = rgb(255, 255, 255);
constexpr Color kGoodCondition = rgb(128, 128, 255), kBadCondition = rgb(255, 128, 128);

// Condition 0 draws white, the two boosting conditions blue, and every other condition red.
Color conditionColour(int condition) {
    if (condition == 0) return kWhite;
    if (condition == COND_POWERUP || condition == COND_SPEEDUP) return kGoodCondition;
    return kBadCondition;
}

} // namespace

// The factor is a percentage of L³/10 + 5, truncated: factor 100 at level 10 gives 1.0 × (100 + 5)
// = 105; factor 150 at level 3 gives 1.5 × 7.7 = 11.55, so 11.
int AllyExpToNextLevel(int allyExpFactor, int allyLevel) {
    double L = allyLevel;
    return static_cast<int>(allyExpFactor / 100.0 * (L * L * L / 10 + 5));
}

void OpenStatus(GameContext& ctx) {
    const CCharaPlayer& p = *ctx.player;
    // facing & 7 keeps the index within the eight direction entries.
    int x = static_cast<int>(p.x) + kDirX[p.facing & 7], y = static_cast<int>(p.y) + kDirY[p.facing & 7];
    CChara* actor = ActorAt(ctx, x, y);
    // An empty tile or the player itself opens nothing.
    if (!actor || actor == ctx.player.get()) return;
    ctx.status->subject = ActorRef::to(actor);
    ctx.mode = MODE_STATUS;
}

void CStatus::update(GameContext& ctx) {
    const CInput& in = *ctx.input;
    if (in.menuPressed(kUp)) {
        cursor = std::max(cursor - 1, 0);
        ctx.sound->play(SE_CURSOR);
    }
    if (in.menuPressed(kDown)) {
        cursor = std::min(cursor + 1, kLastCursor);
        ctx.sound->play(SE_CURSOR);
    }
    // The subject cannot leave while the screen is open; should it be gone all the same, the screen closes.
    bool cancelled = in.down[0][kCancel] && !in.wasDown[0][kCancel];
    if (cancelled) ctx.sound->play(SE_CANCEL);
    if (cancelled || !subject.get(ctx)) ctx.mode = MODE_FIELD;
}

void CStatus::draw(GameContext& ctx) {
    const CChara* actor = subject.get(ctx);
    if (!actor) return;
    // Only monsters and allies have a row of the monster table; anyone else shows what every actor has.
    const auto* npc = dynamic_cast<const CCharaNpc*>(actor);
    // Actors that are not NPCs ask for record -1, and draw reads that row only on the NPC paths.
    const MonsterRecord& row = ctx.monsters.record(npc ? npc->Record() : -1);
    Graphics& gfx = *ctx.gfx;
    char line[64];
    auto text = [&](std::string_view s, int x, int y, Color c) { drawText(ctx, s, x, y, ctx.fontMain, 0, c); };
    // One buffer serves every number; the format takes up to two ints, the second 0 when unused.
    auto number = [&](int x, int y, const char* format, int a, int b = 0, Color c = kWhite) {
        std::snprintf(line, sizeof line, format, a, b);
        text(line, x, y, c);
    };

    ctx.window->drawFrame(gfx, 16, 16, 448, 154);
    text(actor->name, 32, 32, kLightGreen);
    text("Lv", 240, 32, kPink);
    number(272, 32, "%d", actor->GetLevel());
    text("Exp", 32, 58, kPink);
    if (npc) {
        number(96, 58, "%d/%d", npc->allyExp, AllyExpToNextLevel(row.allyExpFactor, npc->allyLevel));
        text(MovementWord(row.moveType), 32, 84, kPink);
    }
    text("HP", 32, 110, kPink);
    number(96, 110, "%d/%d", actor->GetHp(), actor->GetMaxHp());
    text(ConditionWord(actor->condition), 240, 110, conditionColour(actor->condition));
    text("攻撃", 32, 136, kPink);
    number(96, 136, "%d", npc ? npc->attack : 0);
    text("防御", 240, 136, kPink);
    number(306, 136, "%d", npc ? npc->defence : 0);

    ctx.window->drawFrame(gfx, 16, 170, 448, 256);
    // The skills panel stays an empty frame for actors without a monster row.
    if (!npc) return;
    for (int k = 0; k < kSkills; ++k) {
        int code = row.skillCode[k];
        // A code of -1 leaves its slot blank; each slot keeps its 58-pixel place either way.
        if (code == -1) continue;
        int y = 186 + 58 * k;
        // skillValue holds the level a skill needs; below it the skill shows as unknown, with that
        // level.
        if (actor->GetLevel() < row.skillValue[k]) {
            text("？？？", 32, y, kGrey);
            number(64, y + 26, "Lv%dで取得", row.skillValue[k], 0, kGrey);
            continue;
        }
        const SkillRecord& skill = ctx.skills.record(code);
        text(skill.skillName, 32, y, kPink);
        text(SkillTypeWord(skill.skillType), 240, y, kBlue);
        text(skill.skillText, 64, y + 26, kWhite);
    }
}

} // namespace vesk
