/*
 * Holds the floor's traps in a fixed table of slots. AddTrap fills the first free slot with a
 * hidden trap. TriggerTrap reveals the trap that was stepped on and, unless a ward ability or a
 * failed draw cancels it, applies its kind's wound or condition and sets a pause effect. DrawTraps
 * shows only revealed traps in sight and within five tiles of the player.
 */
#include "world/trap.h"

#include "actors/actor_draw.h"
#include "actors/chara.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/animation.h"
#include "story/message.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace vesk {

namespace {

// Indexed by TrapSlot::kind; a slot whose kind falls outside the table's eight rows is ignored
// when triggered.
struct TrapKind {
    int sound;
    const char* message;
    int condition, turns; // condition 0: the needles' wound instead
};

constexpr TrapKind kTrapKinds[CTrap::kKinds] = {
    {37, "地面から針が飛んで来た！\n5ポイントのダメージを受けて、\n霊力も少し下がった。", 0, 0},
    {38, "地面から御札が飛んで来た！\n封印状態になった。", COND_SEAL, 100},
    {39, "体から力が抜けていく！\nパワーダウン状態になった。", COND_POWERDOWN, 50},
    {40, "空から金たらいが振ってきた！\nスタン状態になった。", COND_STOP, 4},
    {41, "蔓の罠が絡まってきた！", COND_STUN, 5},
    {41, "黄色い光が飛び込んできた！\n混乱状態になった。", COND_CHAOS, 20},
    {41, "赤い光が飛び込んできた！\n幻視状態になった。", COND_PHANTOM, 20},
    {41, "辺りに鈴蘭が咲いている！\n毒状態になった。", COND_POISON, 30},
};

constexpr int kNeedleDamage = 5;
constexpr int kNeedleSpirit = 5;
constexpr int kDrawReach = 5;

} // namespace

CTrap::CTrap(Graphics* gfx) {
    if (gfx) trapPictures = gfx->loadSheet("vesk\\trap.tga", 10, 10, 48, 48);
}

void CTrap::AddTrap(int kind, int x, int y) {
    for (TrapSlot& t : slots) {
        if (t.inUse) continue;
        // Fields in order: in use, kind, position, and not yet revealed.
        t = TrapSlot{1, kind, x, y, 0};
        return;
    }
}

void CTrap::TriggerTrap(GameContext& ctx, int slot) {
    if (slot < 0 || slot >= kSlots || !slots[slot].inUse) return;
    TrapSlot& trap = slots[slot];
    // The trap is revealed before any check, so one cancelled by the ability or the chance still
    // shows afterwards.
    trap.revealed = 1;
    if (AbilityCount(ctx, DA_IGNORETRAP) > 0) {
        ctx.message->push("罠を踏んだがスペルで無効化された。", MSG_PLAIN, 15);
        return;
    }
    // The ability check draws nothing from the generator; this draw is taken only when no ward
    // applies.
    if (ctx.rng.rand(1) == 0) {
        ctx.message->push("罠を踏んだが発動しなかった。", MSG_PLAIN, 15);
        return;
    }
    if (trap.kind < 0 || trap.kind >= kKinds) return;
    const TrapKind& k = kTrapKinds[trap.kind];
    CCharaPlayer& player = *ctx.player;
    ctx.sound->play(k.sound);
    ctx.message->push(k.message, MSG_PLAIN, 15);
    if (k.condition == 0) {
        // Spell-proofed shoes halve the wound, though the message still says five.
        double h = AbilityCount(ctx, DA_TRAPDAMAGE) > 0 ? 0.5 : 1;
        // With the shoes the wound is 5 x 0.5 = 2.5, cut to 2.
        player.TakeDamage(static_cast<int>(kNeedleDamage * h));
        player.setSpirit(player.spirit - kNeedleSpirit);
    } else {
        player.SetCondition(k.condition, k.turns);
    }
    // The game stands still a moment for the trap to sink in.
    ctx.effect = std::make_unique<CAnimation>(ctx, nullptr, nullptr, CAnimation::kPause);
}

void CTrap::DrawTraps(GameContext& ctx) {
    if (!ctx.gfx) return;
    const CCharaPlayer& player = *ctx.player;
    ScreenShift shift = WalkScroll(player);
    int px = static_cast<int>(player.x), py = static_cast<int>(player.y);
    for (const TrapSlot& t : slots) {
        if (!t.inUse || !t.revealed || !player.CanSee(t.x, t.y)) continue;
        if (std::abs(t.x - px) > kDrawReach || std::abs(t.y - py) > kDrawReach) continue;
        if (t.kind < 0 || t.kind >= static_cast<int>(trapPictures.size())) continue;
        const Image& picture = trapPictures[static_cast<std::size_t>(t.kind)];
        // Tiles are 48 pixels, with the player's tile centred at 240. A trap two tiles right and
        // one tile up is centred at (336, 192) and drawn from (312, 168), since the picture's
        // corner lies 24 pixels up and left of its centre.
        float cx = static_cast<float>((t.x - px) * 48 + 240) + shift.x;
        float cy = static_cast<float>((t.y - py) * 48 + 240) + shift.y;
        ctx.gfx->draw(picture, static_cast<int>(cx) - 24, static_cast<int>(cy) - 24, false);
    }
}

} // namespace vesk
