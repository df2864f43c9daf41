// The special actions of the monster species, each driven once on a small floor:
// the monster takes its phase with its chance made to come up, the action
// plays out, and the test looks at what the player would see.
#include "actors/player.h"
#include "items/abilities.h"
#include "items/item_store.h"
#include "support/field_game.h"
#include "support/monster_turns.h"
#include "support/monsters.h"
#include "turn/action_queue.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

// Every test in this file puts the player at (kPX, kPY) = (5, 3) of this room, so a monster placed
// at kPX + 1 stands on the player's right, and one at (1, 3) is four tiles away on the same row.
const std::vector<std::string>& kRoom = kMiddleRoom9x5;
constexpr int kPX = 5, kPY = 3;
// Four ability slots each once the extra slot is opened; strong enough to be worn by three.
constexpr int kWeaponDef = 0, kShieldDef = 61;

// The floor is lit by the moon; the monster is of its light or of the stars'.
void lightFor(FieldGame& g, CCharaNpc& m, bool same) {
    // The floor's light is fixed at 1, and the monster gets 1 when same is true and 2 otherwise,
    // so each case chooses which variant of a special it expects.
    g.ctx().dungeon->light = 1;
    m.light = same ? 1 : 2;
}

struct Floor {
    FieldGame g;
    CCharaPlayer& p = g.player();
    // The player starts at (kPX, kPY) with 300 hit points, and the damage checks below read the
    // loss as 300 minus hp, so this value and those checks must change together.
    explicit Floor(const std::vector<std::string>& rows = kRoom) : g(PL_TESSA, rows, 1, FieldGame::Pixels::Skipped) {
        g.put(p, kPX, kPY);
        p.maxHp = p.hp = 300;
    }
    // The slot is the index the monster takes in ctx().npcs; the default of 3 is why later checks
    // look at npcs[3] for the monster itself and npcs[4] onward for the actors a case adds.
    CCharaNpc& monster(int record, int x, int y, int slot = 3, bool ally = false) {
        CCharaNpc& m = addMonster(g, slot, record, x, y, true, ally);
        // Shifting the season by one modulo 4 means it never equals the floor's: a floor in season
        // 3 gives the monster season 0.
        m.season = (g.ctx().dungeon->season + 1) % 4; // no healing by the season unless a test asks
        return m;
    }
    // maxHp, hp and pendingHp are all set to the same value, so the actor starts at full health
    // with nothing pending.
    CCharaNpc& sturdy(int record, int x, int y, int slot, bool ally, int hp) {
        CCharaNpc& m = monster(record, x, y, slot, ally);
        m.maxHp = m.hp = m.pendingHp = hp;
        return m;
    }
    // Only the first usableSlots of the instance are looked at, and -1 marks an empty slot, so a
    // slot emptied by a special lowers the count by one.
    int filledSlots(int instance) {
        const ItemInstance* item = g.ctx().items->instance(instance);
        int n = 0;
        for (int j = 0; j < g.ctx().items->usableSlots(instance); ++j) n += item->slotValues[j] != -1;
        return n;
    }
    // The rain and box cases compare this value with an exact number, so their setup first sets it
    // to 0.
    int bonus(int instance) { return g.ctx().items->instance(instance)->bonus; }
    // Only entries marked inUse are counted; comparing the count before and after a kill shows
    // whether the monster left anything on the floor.
    int floorItems() {
        int n = 0;
        for (const FloorItem& f : g.ctx().items->floorItems) n += f.inUse;
        return n;
    }
};

// The specials that take the place of the strike on the player beside the monster.
struct CloseCase {
    // A label for SCOPED_TRACE, so a failing expectation names its case.
    const char* what;
    int record;
    bool same;
    // Passed to ChanceComesUp so the one-in-N roll of this special comes up.
    int oneIn;
    // May be null; it runs after the light is set and before the chance is arranged.
    std::function<void(Floor&)> setup;
    // Builds the exact line expected in the log; it runs after the action, so it can read state
    // the setup left, such as the box's name.
    std::function<std::string(Floor&, const CCharaNpc&)> line;
    // May be null; the expectations on state after the special has played out.
    std::function<void(Floor&, const CCharaNpc&)> check;
};

void conditionIs(Floor& f, int code) { EXPECT_EQ(f.p.condition, code); }

} // namespace

TEST(SpeciesSpecials, ASpecialBesideThePlayerActsInPlaceOfTheStrike) {
    // These locals are shared by every case through the lambdas below: a case's setup writes them
    // and its check reads them, so both must come from the same case.
    int weapon = -1, shield = -1, before = 0, beforeMax = 0, box = -1;
    // The weapon and the shield in hand, each with the ability given (-1: none of them).
    auto armed = [&](int onWeapon, int onShield) {
        // The abilities are copied into the inner lambda, while weapon and shield are written
        // through the reference, where the matching worn check reads them.
        return [&, onWeapon, onShield](Floor& f) {
            weapon = onWeapon < 0 ? f.g.equip(kWeaponDef, true) : f.g.equip(kWeaponDef, true, {onWeapon});
            shield = onShield < 0 ? f.g.equip(kShieldDef, false) : f.g.equip(kShieldDef, false, {onShield});
            // With both bonuses at 0, the rain's drop reads directly as the value worn checks,
            // e.g. -3 for a drop of 3.
            f.g.ctx().items->instance(weapon)->bonus = 0;
            f.g.ctx().items->instance(shield)->bonus = 0;
        };
    };
    auto worn = [&](int w, int s) {
        return [&, w, s](Floor& f, const CCharaNpc&) {
            EXPECT_EQ(f.bonus(weapon), w);
            EXPECT_EQ(f.bonus(shield), s);
        };
    };
    auto rememberFullness = [&](Floor& f) {
        before = f.p.fullness;
        beforeMax = f.p.maxFullness;
    };
    // Both drops are measured from the values rememberFullness stored, so the two must be paired
    // in one case.
    auto fullnessFalls = [&](int by, int maxBy) {
        return [&, by, maxBy](Floor& f, const CCharaNpc&) {
            EXPECT_EQ(f.p.fullness, before - by);
            EXPECT_EQ(f.p.maxFullness, beforeMax - maxBy);
        };
    };
    // Reuses before, which is why only one remembering setup can serve a case.
    auto rememberSpirit = [&](Floor& f) { before = f.p.spirit; };
    auto spiritFalls = [&](int by) {
        return [&, by](Floor& f, const CCharaNpc&) { EXPECT_EQ(f.p.spirit, before - by); };
    };
    auto condition = [](int code) { return [code](Floor& f, const CCharaNpc&) { conditionIs(f, code); }; };
    // For lines that name only the monster, once.
    auto simple = [](const char* format) {
        return [format](Floor&, const CCharaNpc& m) { return Text(format, m.name); };
    };
    // For lines that name the monster, then the player.
    auto monsterAndPlayer = [](const char* format) {
        return [format](Floor& f, const CCharaNpc& m) { return Text(format, m.name, f.p.name); };
    };

    const CloseCase cases[] = {
        {"gaze", 66, true, 3, nullptr,
         [](Floor& f, const CCharaNpc& m) {
             // The player's name fills both of the last two places, so three values follow the
             // format.
             return Text("%sは%sの瞳を覗き込んだ！\n%sは操られる！", m.name, f.p.name, f.p.name);
         },
         condition(COND_PUPPET)},
        {"net", 48, false, 4, nullptr, simple("%sは足に絡み付いてきた！"), condition(COND_STUN)},
        {"flash", 129, false, 6, nullptr, simple("%sは激しく光った！"), condition(COND_PHANTOM)},
        {"spores 0", 96, true, 3, nullptr, simple("%sは胞子を噴きかけてきた！\n幻視状態になった。"),
         condition(COND_PHANTOM)},
        {"spores 1", 97, false, 5, nullptr, simple("%sは胞子を噴きかけてきた！\n毒状態になった。"),
         condition(COND_POISON)},
        {"spores 2", 98, false, 5, nullptr, simple("%sは胞子を噴きかけてきた！\n封印状態になった。"),
         condition(COND_SEAL)},
        {"icy breath", 147, true, 3, nullptr, monsterAndPlayer("%sは氷の息を吐いた！\n%sは凍結した。"),
         condition(COND_ICE)},
        {"sand", 6, false, 6, nullptr, simple("%sは砂を掛けてきた！"), condition(COND_DARK)},
        {"dream 2, same light", 158, true, 5, nullptr, monsterAndPlayer("%sは%sに予知夢を見せた。"), condition(24)},
        {"dream 0, other light", 156, false, 5, nullptr, monsterAndPlayer("%sは%sに予知夢を見せた。"), condition(19)},
        {"rain on both", 26, true, 4, armed(-1, -1), simple("%sは雨を降らせた！\n武器と盾の強さが3下がった。"),
         worn(-3, -3)},
        {"rain on a plated weapon", 24, false, 4, armed(AA_PLATE, -1),
         simple("%sは雨を降らせた！\nしかし装備の効果で無効化した"), worn(0, 0)},
        {"rain on both, the shield plated", 26, false, 4, armed(-1, DA_PLATE),
         simple("%sは雨を降らせた！\n武器の強さが1下がった。"), worn(-1, 0)},
        {"rain on the shield", 25, false, 4, armed(-1, -1), simple("%sは雨を降らせた！\n盾の強さが1下がった。"),
         worn(0, -1)},
        {"hunger 2, same light", 32, true, 4, rememberFullness,
         [](Floor& f, const CCharaNpc& m) {
             return Text("%sは%sに憑かれた！\n満腹度が50下がった。\n最大満腹度も20下がった。", f.p.name, m.name);
         },
         fullnessFalls(50, 20)},
        {"hunger 0, other light", 30, false, 4, rememberFullness,
         [](Floor& f, const CCharaNpc& m) {
             return Text("%sは%sに憑かれた！\n満腹度が10下がった。", f.p.name, m.name);
         },
         fullnessFalls(10, 0)},
        {"spirit 1, same light", 16, true, 4, rememberSpirit,
         monsterAndPlayer("%sは%sに吸い付いた！\n霊力が15下がった。"), spiritFalls(15)},
        {"spirit 0, other light", 15, false, 4, rememberSpirit,
         monsterAndPlayer("%sは%sに吸い付いた！\n霊力が5下がった。"), spiritFalls(5)},
        {"trip", 33, false, 5,
         [](Floor& f) {
             // Three items are carried before the trip, and the check expects none afterwards.
             for (int i = 0; i < 3; ++i) f.g.giveItem(kWeaponDef);
         },
         monsterAndPlayer("%sは%sを転ばせた！"), [](Floor& f, const CCharaNpc&) { EXPECT_EQ(f.p.carriedCount(), 0); }},
        {"trip against the balance", 33, true, 3, [](Floor& f) { f.g.equip(kShieldDef, false, {DA_BARANCE}); },
         monsterAndPlayer("%sは%sを転ばせた！\nしかしスペルの効果で耐えた。"),
         [](Floor& f, const CCharaNpc&) { EXPECT_EQ(f.p.carriedCount(), 1); }},
        {"box", 150, true, 2,
         [&](Floor& f) {
             // Takes the first defined item whose kind is ITEM_BOX; giveItem returns an inventory
             // index, which the next line maps to the instance id kept in box.
             for (int def = 0; def < CItem::kDefinitions; ++def) {
                 if (f.g.ctx().items->isDefined(def) && f.g.ctx().items->definition(def).kind == ITEM_BOX) {
                     box = f.p.inventory[f.g.giveItem(def)];
                     // Zeroed so the 64 checked afterwards is what closing the box left.
                     f.g.ctx().items->instance(box)->bonus = 0;
                     break;
                 }
             }
         },
         [&](Floor& f, const CCharaNpc& m) {
             // The display name is looked up after the action, so it matches the box as the log
             // shows it.
             return Text("%sに%sを閉められた！", m.name, f.g.ctx().items->displayName(box).c_str());
         },
         [&](Floor& f, const CCharaNpc&) { EXPECT_EQ(f.bonus(box), 64); }},
        {"wings", 162, true, 2,
         [](Floor& f) {
             // A hostile at (8, 3) in slot 4 with 100 maximum and 5 current hit points, so a heal
             // of 20 shows as 25 in the check.
             CCharaNpc& other = f.sturdy(0, 8, 3, 4, false, 100);
             other.hp = 5;
         },
         simple("%sは羽ばたいた！\n部屋の敵のHPが20回復した。"),
         [](Floor& f, const CCharaNpc&) { EXPECT_EQ(f.g.ctx().npcs[4]->GetHp(), 25); }},
        {"split", 54, false, 8, nullptr, simple("%sは分裂した！"),
         [](Floor& f, const CCharaNpc& m) {
             // The split-off actor is expected in slot 4, the one after the monster's, and within
             // one tile of the monster on each axis.
             auto* wisp = dynamic_cast<CCharaNpc*>(f.g.ctx().npcs[4].get());
             ASSERT_NE(wisp, nullptr);
             EXPECT_EQ(wisp->species.id, SpeciesId::Onibi);
             EXPECT_LE(std::abs(wisp->x - m.x), 1);
             EXPECT_LE(std::abs(wisp->y - m.y), 1);
         }},
    };
    // Each case gets a fresh Floor, so nothing carries over from one to the next except the shared
    // locals above.
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Floor f;
        CCharaNpc& m = f.monster(c.record, kPX + 1, kPY);
        lightFor(f.g, m, c.same);
        if (c.setup) c.setup(f);
        // The chance is arranged last, right before the phase, after the setup has run.
        ChanceComesUp(f.g.ctx(), c.oneIn);
        m.PhaseAction(f.g.ctx());
        PlayQueue(f.g);
        EXPECT_TRUE(f.g.logged(c.line(f, m)));
        // The special takes the place of the strike, so no miss line may appear either.
        EXPECT_FALSE(f.g.logged(MissLine(m)));
        if (c.check) c.check(f, m);
    }
}

TEST(SpeciesSpecials, WhenItsOwnTestFailsItStrikesInstead) {
    // The room ends at the player's right, where a corridor begins.
    const std::vector<std::string> corridor = {
        "#########", //
        "#.....###", //
        "#.....###", //
        "#....@,,#", //
        "#.....###", //
        "#########",
    };
    // The comma operator sets both the condition and its 10 turns in one expression.
    auto condemned = [](int code) { return [code](Floor& f) { f.p.condition = code, f.p.conditionTurns = 10; }; };
    struct Refusal {
        const char* what;
        int record;
        bool same;
        int oneIn;
        std::function<void(Floor&)> setup;
        const char* special; // a piece of the special's line, which must not show
        // Only the splitting case sets this; every other case uses the open room.
        bool inCorridor = false;
    } cases[] = {
        {"gaze at a puppet", 66, true, 3, condemned(COND_PUPPET), "瞳を覗き込んだ"},
        {"net on the stunned", 48, true, 3, condemned(COND_STUN), "足に絡み付いて"},
        {"flash at the dark", 129, true, 4, condemned(COND_DARK), "激しく光った"},
        {"sand at the dark", 6, true, 4, condemned(COND_DARK), "砂を掛けて"},
        {"breath at the condemned", 147, true, 3, condemned(COND_DEATH_SENTENCE), "氷の息"},
        {"dream to the condemned", 156, true, 5, condemned(COND_DEATH_SENTENCE), "予知夢"},
        {"curse on the condemned", 144, true, 5, condemned(COND_DEATH_SENTENCE), "呪いを使った"},
        {"no open box", 150, true, 2, nullptr, "閉められた"},
        {"no ability in hand", 105, true, 5, nullptr, "圧し掛かった"},
        {"no splitting in a corridor", 54, true, 5, nullptr, "分裂した", true},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // In the corridor layout the player's right is the first tile of the corridor, which is
        // where the monster is put.
        Floor f(c.inCorridor ? corridor : kRoom);
        CCharaNpc& m = f.monster(c.record, kPX + 1, kPY);
        lightFor(f.g, m, c.same);
        if (c.setup) c.setup(f);
        ChanceComesUp(f.g.ctx(), c.oneIn);
        m.PhaseAction(f.g.ctx());
        PlayQueue(f.g);
        // logged is given a fragment here, so any line containing it counts.
        EXPECT_FALSE(f.g.logged(c.special));
        // Either a miss or the start of a landed strike is accepted, since the strike itself may
        // or may not hit.
        EXPECT_TRUE(f.g.logged(MissLine(m)) || f.g.logged(Text("%sは%sに\n", m.name, f.p.name)));
    }
}

TEST(SpeciesSpecials, TheAbilityCrushedOutComesFromTheWeaponOrTheShieldByTheDraws) {
    // Each trial burns a different number of draws before arranging the chance, so the choice
    // between weapon and shield meets different draws.
    for (int trial = 0; trial < 6; ++trial) {
        Floor f;
        int weapon = f.g.equip(kWeaponDef, true, {AA_PLATE, AA_PLATE});
        // Trials 0 to 2 give the shield one ability; trials 3 to 5 leave it bare, so the weapon
        // must lose one.
        int shield = trial < 3 ? f.g.equip(kShieldDef, false, {DA_PLATE}) : f.g.equip(kShieldDef, false);
        int w = f.filledSlots(weapon), s = f.filledSlots(shield);
        CCharaNpc& m = f.monster(105, kPX + 1, kPY);
        lightFor(f.g, m, false);
        for (int i = 0; i < trial; ++i) f.g.ctx().rng.rand(0);
        ChanceComesUp(f.g.ctx(), 8);
        // A copy of the generator predicts the choice: one draw for the chance, then one of 0 or 1
        // where 1 means the shield, unless the weapon has nothing to lose; the copy only stays in
        // step if the phase draws in this order.
        Random twin = f.g.ctx().rng;
        twin.rand(7);
        // For example, with a bare shield s is 0, so onShield is false and the weapon's count must
        // fall from w to w - 1.
        bool onShield = s > 0 && (twin.rand(1) == 1 || w == 0);
        m.PhaseAction(f.g.ctx());
        PlayQueue(f.g);
        EXPECT_EQ(f.filledSlots(weapon), onShield ? w : w - 1);
        EXPECT_EQ(f.filledSlots(shield), onShield ? s - 1 : s);
        EXPECT_TRUE(f.g.logged(
            Text("%sは%sに圧し掛かった！\n%sの能力が1つ消された。", m.name, f.p.name, onShield ? "防具" : "武器")));
    }
}

// Both conditions are given 100 turns so they last through the phase.
TEST(SpeciesSpecials, ConfusedOrSealedItStrikesInstead) {
    for (int condition : {COND_SEAL, COND_CHAOS}) {
        Floor f;
        CCharaNpc& m = f.monster(147, kPX + 1, kPY);
        lightFor(f.g, m, true);
        // Even with the chance arranged to come up, the condition keeps the special from
        // happening.
        m.SetCondition(condition, 100);
        ChanceComesUp(f.g.ctx(), 3);
        m.PhaseAction(f.g.ctx());
        PlayQueue(f.g);
        EXPECT_FALSE(f.g.logged("氷の息を吐いた"));
        EXPECT_NE(f.p.condition, COND_ICE);
        EXPECT_TRUE(f.g.logged(MissLine(m)) || f.g.logged(Text("%sは%sに\n", m.name, f.p.name)));
    }
}

TEST(SpeciesSpecials, ThePlayerIsStruckOnceAPhaseAndAnAllyAsOftenAsTheTurnAllows) {
    Floor f;
    CCharaNpc& m = f.monster(147, kPX + 1, kPY);
    // Three actions are allowed, yet the queue must hold one strike and actionsDone must read 1.
    m.actionsPerTurn = 3;
    lightFor(f.g, m, false);
    // The special's chance is made to fail so the phase is spent on plain strikes.
    ChanceFails(f.g.ctx(), 5);
    m.PhaseAction(f.g.ctx());
    EXPECT_EQ(f.g.ctx().actionQueue.size(), 1u);
    EXPECT_EQ(m.actionsDone, 1);
    PlayQueue(f.g);

    // Away from the player, an ally that asks to be ignored is struck three times.
    Floor h;
    // At (8, 1) the monster is not beside the player at (5, 3); the ally at (9, 1) in slot 4 is
    // its only neighbour, with 500 hit points so three strikes do not kill it.
    CCharaNpc& n = h.monster(147, 8, 1);
    n.actionsPerTurn = 3;
    CCharaNpc& ally = h.sturdy(0, 9, 1, 4, true, 500);
    ally.skills[SK_IGNORETARGET] = 1;
    n.PhaseAction(h.g.ctx());
    // No PlayQueue here: the three queued strikes are counted before any plays out.
    EXPECT_EQ(h.g.ctx().actionQueue.size(), 3u);
    EXPECT_EQ(n.actionsDone, 3);
}

TEST(SpeciesSpecials, TheNetNeverMoves) {
    Floor f;
    CCharaNpc& m = f.monster(48, 9, 5);
    for (int i = 0; i < 3; ++i) {
        // Resetting actionsDone gives each call a fresh phase, so the monster has three full
        // chances to move.
        m.actionsDone = 0;
        m.PhaseAction(f.g.ctx());
        PlayQueue(f.g);
    }
    EXPECT_EQ(static_cast<int>(m.x), 9);
    EXPECT_EQ(static_cast<int>(m.y), 5);
}

// Shots along the line to the player, from (1, 3) four tiles away.
TEST(SpeciesSpecials, AShotFliesAlongTheLineToThePlayer) {
    struct ShotCase {
        const char* what;
        int record;
        bool same;
        int oneIn;
        int shieldAbility; // -1: a bare shield
        int damage;        // -1: a blow as of its strike
    } cases[] = {
        {"wing fire 0, other light", 42, false, 3, -1, 10},
        {"wing fire 2, same light, a quarter off", 44, true, 2, DA_FIRE25, 33},
        {"beans 1", 10, false, 3, -1, -1},
        {"water 0", 115, true, 2, -1, -1},
        {"fox fire 3", 72, false, 3, -1, 15},
        {"fox fire 5, same light", 74, true, 2, -1, 60},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.what);
        Floor f;
        // Only the case that tests a quarter off has a shield; the others fight the player bare.
        if (c.shieldAbility >= 0) f.g.equip(kShieldDef, false, {c.shieldAbility});
        CCharaNpc& m = f.monster(c.record, 1, kPY);
        lightFor(f.g, m, c.same);
        ChanceComesUp(f.g.ctx(), c.oneIn);
        // The copy skips the chance draw, one of oneIn values, and then makes the next draw, one
        // of 8, whose 0 is a miss.
        Random twin = f.g.ctx().rng;
        twin.rand(c.oneIn - 1);
        bool foxMissed = twin.rand(7) == 0; // its miss roll against a healthy player
        m.PhaseAction(f.g.ctx());
        PlayQueue(f.g);
        // The player began at 300, so this is the damage taken in the phase.
        int lost = 300 - f.p.hp;
        if (c.damage < 0) {
            // With no fixed damage the blow varies, so a loss must match its hit line and no loss
            // must match a miss.
            EXPECT_TRUE(lost > 0 ? f.g.logged(HitLine(m, f.p, lost)) : f.g.logged(MissLine(m)));
        } else if (c.record >= 69 && c.record <= 74 && foxMissed) {
            EXPECT_EQ(lost, 0);
            EXPECT_TRUE(f.g.logged(MissLine(m)));
        } else {
            EXPECT_EQ(lost, c.damage);
            EXPECT_TRUE(f.g.logged(HitLine(m, f.p, c.damage)));
        }
    }
}

TEST(SpeciesSpecials, AShotHitsTheFirstActorOnTheLine) {
    // The monster at (1, 3) fires along row 3, where the other monster at (3, 3) stands before the
    // player at (5, 3).
    Floor f;
    CCharaNpc& m = f.monster(42, 1, kPY);
    lightFor(f.g, m, false);
    CCharaNpc& between = f.sturdy(0, 3, kPY, 4, false, 50);
    ChanceComesUp(f.g.ctx(), 3);
    m.PhaseAction(f.g.ctx());
    PlayQueue(f.g);
    // 50 hit points less the 10 of the shot; the player behind takes nothing.
    EXPECT_EQ(between.GetHp(), 40);
    EXPECT_EQ(f.p.hp, 300);
    EXPECT_TRUE(f.g.logged(HitLine(m, between, 10)));

    // An ally that ignores fire stands in the way and takes nothing.
    Floor h;
    CCharaNpc& n = h.monster(42, 1, kPY);
    lightFor(h.g, n, false);
    // An ally at (4, 3) ignoring fire still stops the shot: neither it nor the player loses hit
    // points.
    CCharaNpc& ally = h.sturdy(0, 4, kPY, 4, true, 50);
    ally.skills[SK_IGNOREFIRE] = 1;
    ChanceComesUp(h.g.ctx(), 3);
    n.PhaseAction(h.g.ctx());
    PlayQueue(h.g);
    EXPECT_EQ(ally.GetHp(), 50);
    EXPECT_EQ(h.p.hp, 300);

    // The strange light is cast on the one in the way.
    Floor k;
    // The target at (2, 3) stands right in front of the monster, between it and the player.
    CCharaNpc& light = k.monster(118, 1, kPY);
    lightFor(k.g, light, false);
    CCharaNpc& target = k.sturdy(0, 2, kPY, 4, false, 50);
    ChanceComesUp(k.g.ctx(), 4);
    light.PhaseAction(k.g.ctx());
    PlayQueue(k.g);
    EXPECT_TRUE(k.g.logged(Text("%sは%sに\n不思議な光を放った。", light.name, target.name)));
}

TEST(SpeciesSpecials, TheLowVariantsOfBeansAndFoxFireNeverShoot) {
    // For each of these records the attack returns true, queues nothing and leaves the generator
    // where it was.
    for (int record : {9, 69, 70, 71}) {
        Floor f;
        CCharaNpc& m = f.monster(record, 1, kPY);
        // Copied before the call; next() on both afterwards returns the same value only if the
        // call drew nothing.
        Random twin = f.g.ctx().rng;
        EXPECT_TRUE(m.HostileAttack(f.g.ctx())) << record;
        EXPECT_TRUE(f.g.ctx().actionQueue.empty()) << record;
        EXPECT_EQ(f.g.ctx().rng.next(), twin.next()) << "no chance drawn, " << record;
    }
}

// Breath and blows at a player it sees, from (1, 1): not in line, which they do not need.
TEST(SpeciesSpecials, SpecialsAtSightReachThePlayerOutOfLine) {
    {
        Floor f;
        // From (1, 1) the monster is not in line with the player at (5, 3); 300 less 30 is the 270
        // checked.
        CCharaNpc& m = f.monster(154, 1, 1);
        lightFor(f.g, m, true);
        ChanceComesUp(f.g.ctx(), 5);
        m.PhaseAction(f.g.ctx());
        PlayQueue(f.g);
        EXPECT_EQ(f.p.hp, 270);
        EXPECT_TRUE(
            f.g.logged(Text("%sは怨念の炎を吐いた。\n%sに%dポイントのダメージを与えた。", m.name, f.p.name, 30)));
    }
    {
        Floor f;
        CCharaNpc& m = f.monster(87, 1, 1);
        lightFor(f.g, m, false);
        ChanceComesUp(f.g.ctx(), 5);
        m.PhaseAction(f.g.ctx());
        PlayQueue(f.g);
        EXPECT_TRUE(f.g.logged(Text("%sは地面からの攻撃！", m.name)));
        int lost = 300 - f.p.hp;
        // The blow from the ground varies, so any loss must match its hit line and no loss a miss.
        EXPECT_TRUE(lost > 0 ? f.g.logged(HitLine(m, f.p, lost)) : f.g.logged(MissLine(m)));
    }
}

TEST(SpeciesSpecials, FiveQuartersOfFireNeverHeal) {
    Floor f;
    // Five DA_FIRE25 abilities across the weapon and the shield; the damage is shown as 0 and hp
    // stays at 200.
    f.g.equip(kWeaponDef, true, {DA_FIRE25, DA_FIRE25, DA_FIRE25});
    f.g.equip(kShieldDef, false, {DA_FIRE25, DA_FIRE25});
    f.p.hp = 200;
    CCharaNpc& m = f.monster(153, 1, 1);
    lightFor(f.g, m, true);
    ChanceComesUp(f.g.ctx(), 5);
    m.PhaseAction(f.g.ctx());
    PlayQueue(f.g);
    EXPECT_EQ(f.p.hp, 200);
    EXPECT_TRUE(f.g.logged(Text("%sは怨念の炎を吐いた。\n%sに%dポイントのダメージを与えた。", m.name, f.p.name, 0)));
}

TEST(SpeciesSpecials, TheBurstingWispDealsItsHitPointsAndLeavesWithNothing) {
    Floor f;
    f.g.equip(kShieldDef, false, {DA_BOMB25});
    // The monster has 40 hit points; the hit checked is 30 with the shield's DA_BOMB25.
    CCharaNpc& m = f.sturdy(39, 1, 1, 3, false, 40);
    lightFor(f.g, m, false);
    // Both lines are built before the phase, because the monster's slot is emptied by the burst
    // and m should not be read afterwards.
    std::string burst = Text("%sは弾けた！", m.name), hit = HitLine(m, f.p, 30);
    // Recorded so the checks can show that the burst gives no experience and drops nothing.
    int exp = f.p.exp, items = f.floorItems();
    ChanceComesUp(f.g.ctx(), 8);
    m.PhaseAction(f.g.ctx());
    PlayQueue(f.g);
    EXPECT_EQ(f.p.hp, 270);
    EXPECT_TRUE(f.g.logged(burst));
    EXPECT_TRUE(f.g.logged(hit));
    // Slot 3 is the monster's own; null means it has gone.
    EXPECT_EQ(f.g.ctx().npcs[3], nullptr);
    EXPECT_EQ(f.p.exp, exp);
    EXPECT_EQ(f.floorItems(), items);
}

TEST(SpeciesSpecials, TheExplosionLeavesEveryNeighbourWithOneOrHalf) {
    for (bool same : {true, false}) {
        SCOPED_TRACE(same ? "same light" : "other light");
        Floor f;
        // With 100 hit points, the same-light explosion leaves the player at 1 and the other light
        // halves it to 50.
        f.p.hp = 100;
        CCharaNpc& m = f.monster(138, kPX + 1, kPY);
        lightFor(f.g, m, same);
        // The hostile at (7, 3) and the ally at (7, 2) are both next to the monster at (6, 3); the
        // hostile goes from 10 to 1 or 5, so its hit line shows 9 or 5.
        CCharaNpc& hostile = f.sturdy(0, kPX + 2, kPY, 4, false, 10);
        CCharaNpc& ally = f.sturdy(0, kPX + 2, kPY - 1, 5, true, 50);
        // The ally ignores the bomb and keeps its 50.
        ally.skills[SK_IGNOREBOMB] = 1;
        std::string exploded = Text("%sは爆発した！", m.name);
        std::string onHostile = HitLine(m, hostile, same ? 9 : 5);
        int exp = f.p.exp, items = f.floorItems();
        ChanceComesUp(f.g.ctx(), 5);
        m.PhaseAction(f.g.ctx());
        PlayQueue(f.g);
        EXPECT_EQ(f.p.hp, same ? 1 : 50);
        EXPECT_EQ(hostile.GetHp(), same ? 1 : 5);
        EXPECT_EQ(ally.GetHp(), 50);
        EXPECT_TRUE(f.g.logged(exploded));
        EXPECT_TRUE(f.g.logged(onHostile));
        EXPECT_EQ(f.g.ctx().npcs[3], nullptr);
        EXPECT_EQ(f.p.exp, exp);
        EXPECT_EQ(f.floorItems(), items);
    }
}

TEST(SpeciesSpecials, LightningStrikesThePlayerAndThoseRoundIt) {
    for (bool ownSeason : {false, true}) {
        SCOPED_TRACE(ownSeason ? "its own season" : "another season");
        Floor f;
        CCharaNpc& m = f.monster(102, 1, 1);
        // Undoes the shift made in Floor::monster, so the monster and the floor share a season.
        if (ownSeason) m.season = f.g.ctx().dungeon->season;
        // Around the player at (5, 3): an ally at (6, 3), an ally at (4, 3) that ignores thunder,
        // a hostile at (7, 3) two tiles away and one at (7, 4) off the row, in slots 4 to 7.
        CCharaNpc& near = f.sturdy(0, kPX + 1, kPY, 4, true, 100);
        CCharaNpc& shielded = f.sturdy(0, kPX - 1, kPY, 5, true, 100);
        shielded.skills[SK_IGNORETHUNDER] = 1;
        CCharaNpc& far = f.sturdy(0, kPX + 2, kPY, 6, false, 100);
        CCharaNpc& offLine = f.sturdy(0, kPX + 2, kPY + 1, 7, false, 100);
        ChanceComesUp(f.g.ctx(), 5);
        m.PhaseAction(f.g.ctx());
        PlayQueue(f.g);
        EXPECT_TRUE(f.g.logged(Text("%sは落雷を落とした！", m.name)));
        // 300 less 15; the near ally loses the same 15, and the far hostile loses it only in the
        // monster's own season.
        EXPECT_EQ(f.p.hp, 285);
        EXPECT_EQ(near.GetHp(), 85);
        EXPECT_EQ(shielded.GetHp(), 100);
        EXPECT_EQ(far.GetHp(), ownSeason ? 85 : 100);
        EXPECT_EQ(offLine.GetHp(), 100);
    }
}

TEST(SpeciesSpecials, TheCurseOfANumberTakesOnlyAPlayerWhoseLevelIsItsMultiple) {
    struct CurseCase {
        int record, level;
        bool warded;
        const char* line; // monster, then the player where named
        // 99999 for a taken player, 0 when spared.
        int damage;
    } cases[] = {
        {144, 7, false, "%sは5の呪いを使った！\nLvが5の倍数ではないので助かった。", 0},
        {144, 10, false, "%sは5の呪いを使った！\n%sは黄泉に引きずり込まれた。", 99999},
        {144, 5, true, "%sは5の呪いを使った！\n防具の能力のお陰で助かった。", 0},
        {146, 6, false, "%sは3の呪いを使った！\n%sは黄泉に引きずり込まれた。", 99999},
        {145, 6, false, "%sは4の呪いを使った！\nLvが4の倍数ではないので助かった。", 0},
    };
    for (const CurseCase& c : cases) {
        SCOPED_TRACE(c.line);
        Floor f;
        if (c.warded) f.g.equip(kShieldDef, false, {DA_IZANA});
        f.p.level = c.level;
        CCharaNpc& m = f.monster(c.record, kPX + 1, kPY);
        lightFor(f.g, m, true);
        ChanceComesUp(f.g.ctx(), 5);
        m.PhaseAction(f.g.ctx());
        // The queued action is read before it plays, so its damage and message can be checked even
        // when the blow is deadly.
        ASSERT_EQ(f.g.ctx().actionQueue.size(), 1u);
        const QueuedAction& a = f.g.ctx().actionQueue.front();
        ASSERT_EQ(a.hits.size(), 1u);
        EXPECT_EQ(a.hits[0].damage, c.damage);
        EXPECT_EQ(std::string(a.hits[0].message), Text(c.line, m.name, f.p.name));
        // Only the cases with no damage are played out, and then the player must keep all 300.
        if (c.damage == 0) {
            PlayQueue(f.g);
            EXPECT_TRUE(f.g.logged(Text(c.line, m.name, f.p.name)));
            EXPECT_EQ(f.p.hp, 300);
        }
    }
}
