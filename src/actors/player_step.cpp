/*
 * Runs the player's step on each call: it works out speed, attack and defence from the held
 * equipment and abilities, then either lets the turn pass, acts on its own under condition 15 or
 * the puppet condition, or reads the buttons. Buttons compares this frame's button state with the
 * last frame's, and handleInput picks one command by a fixed priority. A WorldWatch is taken on
 * entry, and after each call that may end the step early, step returns at once when
 * watch.replaced() is true. turnUsed is cleared first and set only by commands; when it is set,
 * the turn ends and the phase advances.
 */
#include "actors/melee_attack.h"
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "items/xmenu.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/choice.h"
#include "story/gumonji.h"
#include "story/message.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/map.h"

#include <algorithm>

namespace vesk {

namespace {

// Each value indexes the per-button arrays in.down[0] and in.wasDown[0].
enum Button { kDown = 0, kLeft = 1, kRight = 2, kUp = 3, kZ = 4, kX = 5, kC = 6, kV = 7, kShift = 8, kCtrl = 9 };
// The counter in.heldFrames[0] is shared by all buttons, not kept per button, so any long hold
// makes every held button repeat.
constexpr int kAutoRepeatAfter = 10;
constexpr int kMenuSound = 1;

// Holds a reference to the input, so a Buttons must not outlive it; only the first row of each
// array is read.
struct Buttons {
    const CInput& in;
    bool down(int b) const { return in.down[0][b] != 0; }
    // True only on the frame the button goes down, never while it is held.
    bool fresh(int b) const { return in.down[0][b] && !in.wasDown[0][b]; }
    // Down and either new this frame or held past the auto-repeat delay.
    bool pressed(int b) const { return down(b) && (!in.wasDown[0][b] || in.heldFrames[0] > kAutoRepeatAfter); }
};

// Two neighbouring directions held together move diagonally.
int diagonalOf(const Buttons& b) {
    // Pairs are checked in this order, so with Up, Right and Down all held the result is 7. The
    // result is -1 when no neighbouring pair is held.
    if (b.pressed(kUp) && b.pressed(kRight)) return 7;
    if (b.pressed(kRight) && b.pressed(kDown)) return 1;
    if (b.pressed(kDown) && b.pressed(kLeft)) return 3;
    if (b.pressed(kLeft) && b.pressed(kUp)) return 5;
    return -1;
}

// Scans directions 0 to 7 from the truncated position and returns the first one with an actor in
// it, or -1 when none is found.
int firstAdjacentActor(GameContext& ctx, const CChara& self) {
    for (int d = 0; d < 8; ++d)
        if (ActorAt(ctx, static_cast<int>(self.x) + kDirX[d], static_cast<int>(self.y) + kDirY[d])) return d;
    return -1;
}

} // namespace

void CCharaPlayer::step(GameContext& ctx) {
    WorldWatch watch(ctx);
    // Cleared so that only a command issued during this step can end the turn.
    turnUsed = 0;
    // floorTurns is raised at the end of every step, so these warnings appear on one step of each
    // floor only.
    if (floorTurns == 1 && ctx.dungeon->houseBox.exists()) {
        if (count(DA_MHWARNING) > 0 && ctx.dungeon->houseTheme == 0)
            ctx.message->push("このフロアから百鬼夜行の気配を感じる！", MSG_PLAIN, 15);
        if (count(DA_EMHWARNING) > 0 && ctx.dungeon->houseTheme > 0)
            ctx.message->push("このフロアから不吉な気配を感じる！", MSG_PLAIN, 15);
    }
    // While the ability is held, phantom is set again for 10 turns on every step.
    if (count(AA_ETERNALPHANTOM) > 0) SetCondition(COND_PHANTOM, 10);

    // Speed is rebuilt from 1 on each step, and the last matching rule wins. For PL_ORLA with
    // DA_HERFHPSPEEDUP and maxHp 60, hp 30 leaves speed 1, while hp 31 gives 2.
    // DA_SHIDDINGDEFSPEED forces 1 over all the others.
    speed = 1;
    if (plCode == PL_ORLA && (hp == maxHp || (count(DA_HERFHPSPEEDUP) > 0 && hp > maxHp / 2))) speed = 2;
    if ((count(AA_HPMAXSPEEDUP) > 0 && hp == maxHp) || count(AA_DOUBLESPEEDUP) == 2 || count(DA_SPEEDUPPOWERDOWN) > 0)
        speed = 2;
    if (count(DA_SHIDDINGDEFSPEED) > 0) speed = 1;

    // Attack and defence restart from the base strength of the held items before bonuses are
    // added; with nothing held they are 0.
    int weapon = ItemInHand(ctx, *this, weaponSlot), shield = ItemInHand(ctx, *this, shieldSlot);
    attack = weapon >= 0 ? ctx.items->strengthOf(weapon) : 0;
    defence = shield >= 0 ? ctx.items->strengthOf(shield) : 0;
    ApplyEquipmentBonuses(*this, ctx);
    // Applied after the equipment bonuses, so the cap of 5 holds whatever those bonuses did.
    if (count(DA_HP5) > 0) {
        maxHp = 5;
        hp = std::min(hp, 5);
    }

    if (homeCountdown > 0) {
        defeatCountdown(ctx);
        return;
    }
    // These conditions let the turn pass without reading any input.
    if (DoneForPhase(*this, ctx) || condition == COND_STOP || condition == COND_SLEEP || condition == COND_ICE) {
        UpdateSight(ctx);
        AdvancePhase(ctx, *ctx.turn);
        return;
    }
    if (condition == 15 || condition == COND_PUPPET) {
        // Condition 15 always takes branch 0. Under puppet, r is 0, 1 or 2: face a neighbour and
        // act, attack, or use a random item.
        int r = condition == COND_PUPPET ? ctx.rng.rand(2) : 0;
        if (r == 0) {
            int d = firstAdjacentActor(ctx, *this);
            if (d >= 0) facing = d;
            QueueAction(ctx, kStepFrames, *this, actionOf(1));
            ++actionsDone;
            UpdateSight(ctx);
            AdvancePhase(ctx, *ctx.turn);
        } else if (r == 1) {
            MeleeAttack(*this, ctx, false);
            if (watch.replaced()) return;
            ++actionsDone;
            UpdateSight(ctx);
            AdvancePhase(ctx, *ctx.turn);
        } else {
            useRandomItem(ctx);
        }
        if (watch.replaced()) return;
    }

    // On the floor's opening turn, the tile the player starts on does not trigger tile effects.
    bool firstTurnOfFloor = ctx.turn->turnCount == 0 && ctx.turn->phase == 1;
    // Tile effects fire only when the position differs from where input was last taken, which is
    // once per arrival.
    if ((x != inputX || y != inputY) && !firstTurnOfFloor) {
        onNewTile(ctx);
        if (watch.replaced()) return;
    }
    inputX = x;
    inputY = y;
    // Taken before input, so continueDash can compare the position before and after this step's
    // move.
    float startX = x, startY = y;
    // While running, no input is read and the dash alone moves the player.
    if (!running) {
        prevX = x;
        prevY = y;
        handleInput(ctx);
        if (watch.replaced()) return;
        acting = 1;
    }
    continueDash(ctx, startX, startY);
    if (runPause > 0) --runPause;
    if (turnUsed) {
        endOfTurn(ctx);
        if (watch.replaced()) return;
        UpdateSight(ctx);
        AdvancePhase(ctx, *ctx.turn);
        if (watch.replaced()) return;
        acting = 0;
    }
    ++floorTurns;
    if (stepCooldown > 0) --stepCooldown;
}

void CCharaPlayer::handleInput(GameContext& ctx) {
    Buttons b{*ctx.input};
    // The four-button chord opens the quit choice, but only once storyFlags[6] is set.
    if (b.down(kZ) && b.down(kX) && b.down(kShift) && b.down(kCtrl) && ctx.storyFlags[6]) {
        static const int codes[] = {DISPOSE_TYUDAN, DISPOSE_NON};
        static const char* const texts[] = {"冒険をやめる", "そのまま"};
        ctx.choice->open(1, codes, texts, 2);
        return;
    }
    // Turning toward a neighbour uses no turn and does not return, so the other buttons are still
    // handled.
    if (b.fresh(kC)) {
        int d = firstAdjacentActor(ctx, *this);
        if (d >= 0) facing = d;
    }
    // Z without X attacks, or shoots while Shift is held; Z with X is a rest instead.
    if (b.pressed(kZ) && !b.down(kX)) {
        if (b.down(kShift))
            shootCommand(ctx);
        else
            attackCommand(ctx);
        return;
    }
    if (b.down(kZ) && b.down(kX)) {
        turnUsed = 1; // resting
        return;
    }
    if (b.fresh(kV)) {
        menuCommand(ctx);
        return;
    }
    // While Shift is held only diagonals move, and a single direction does nothing.
    if (b.down(kShift)) {
        int d = diagonalOf(b);
        if (d >= 0 && runPause == 0) moveInDirection(ctx, d);
        return;
    }
    if (b.down(kCtrl) && ctx.storyFlags[16] == 1) {
        CGumonji::open(ctx);
        return;
    }
    int d = diagonalOf(b);
    if (d >= 0) {
        if (runPause == 0) moveInDirection(ctx, d);
        return;
    }
    // With repeat mode 2 (after a dash start or a swap) only a fresh press walks.
    auto given = [&](int button) { return repeatMode == 2 ? b.fresh(button) : b.pressed(button); };
    // Only one direction is taken per frame, checked in this order: Up 6, Right 0, Down 2, Left 4.
    if (given(kUp))
        moveInDirection(ctx, 6);
    else if (given(kRight))
        moveInDirection(ctx, 0);
    else if (given(kDown))
        moveInDirection(ctx, 2);
    else if (given(kLeft))
        moveInDirection(ctx, 4);
}

void CCharaPlayer::attackCommand(GameContext& ctx) {
    WorldWatch watch(ctx);
    ++ctx.totalAttacks;
    turnUsed = 1;
    // rand(7) lets chaos turn the player toward any of the 8 directions.
    if (condition == COND_CHAOS) facing = ctx.rng.rand(7);
    // Counted before the attack and taken back, along with the turn, when MeleeAttack returns
    // true.
    ++actionsDone;
    if (MeleeAttack(*this, ctx, false)) {
        --actionsDone;
        turnUsed = 0;
    }
    if (watch.replaced()) return;
    if (count(AA_DOUBLEATTACK) > 0) {
        MeleeAttack(*this, ctx, false);
        if (watch.replaced()) return;
    }
    if (count(AA_BROKEN) > 0 && ctx.rng.rand(255) == 0) {
        // A weapon that lies underfoot is not removed from a slot; the hand is emptied in either
        // case.
        if (weaponSlot != kUnderfoot && weaponSlot >= 0) removeSlot(ctx, weaponSlot);
        weaponSlot = -1;
        attack = attackBonus = 0;
    }
    // Runs for this character even when the first blow returned true and gave the turn back.
    if (ctx.characterIndex == PL_LINDE) MeleeAttack(*this, ctx, true);
}

void CCharaPlayer::menuCommand(GameContext& ctx) {
    // The sound plays before any check, so it is heard even when seal blocks the menu.
    ctx.sound->play(kMenuSound);
    if (condition == COND_SEAL) {
        ctx.message->push("メニューが開けない！", MSG_PLAIN, 15);
        return;
    }
    // Standing on stairs offers the stairs instead of the item menu.
    if (ctx.map->TileAt(static_cast<int>(x), static_cast<int>(y)) == TILE_STAIRS) {
        static const int codes[] = {DISPOSE_NEXTFLOOR, DISPOSE_NON};
        static const char* const texts[] = {"下りる", "そのまま"};
        ctx.choice->open(1, codes, texts, 2);
        return;
    }
    // An item in the first slot, or one underfoot, is enough to open the item menu.
    if (inventory[0] != -1 || underfootItem(ctx) >= 0) {
        ctx.itemMenu->reset();
        ctx.mode = MODE_ITEMMENU;
        return;
    }
    ctx.message->push("アイテムを持っていない。", MSG_PLAIN, 15);
}

} // namespace vesk
