/*
 * Carries out the player's use of an item and queues its action. UseEffect writes the use line by
 * kind and runs the rod, herb, food or grimoire effect. It names an unknown herb or scroll once
 * used, then pushes the message. Finally it queues a 30-frame action with the user's animation, an
 * optional bolt and the effect's end effect. The item itself is not removed or freed here.
 */
#include "actors/player.h"
#include "items/item_store.h"
#include "items/item_use.h"
#include "items/use_common.h"
#include "items/use_effects.h"
#include "shell/game_context.h"
#include "story/animation.h"
#include "story/message.h"
#include "turn/action_queue.h"

#include <memory>

namespace vesk {

namespace {

constexpr int kUseFrames = 30;
constexpr int kUseLineParam = 30;
constexpr int kBoltRange = 52;
constexpr int kFireHerb = 413;

// The animation the user plays by the kind of the item.
int userAnimation(int kind) {
    // Kinds without a case play animation 0.
    switch (kind) {
    case ITEM_FOOD:
        return 8;
    case ITEM_ROD:
        return 7;
    case ITEM_SCROLL:
        return 10;
    case ITEM_HERB:
        return 9;
    default:
        return 0;
    }
}

// A bolt from the player along its facing, to the first actor in its way or
// to the last tile before a wall.
std::unique_ptr<CAnimation> boltAnimation(GameContext& ctx, int kind) {
    FlightPath path = FlyFromPlayer(ctx, kBoltRange);
    if (path.target) return std::make_unique<CAnimation>(ctx, ctx.player.get(), path.target, kind);
    return std::make_unique<CAnimation>(ctx, ctx.player.get(), static_cast<float>(path.endX),
                                        static_cast<float>(path.endY), kind);
}

std::string useLineOf(GameContext& ctx, int def, int kind, const std::string& name) {
    const char* user = ctx.player->name;
    switch (kind) {
    case ITEM_FOOD:
        // Defs 100 and 101 are drunk; all other food is eaten.
        return Format(def == 100 || def == 101 ? "%sは%sを飲んだ。" : "%sは%sを食べた。", user, name.c_str());
    case ITEM_ROD:
        return Format("%sは%sを振った。", user, name.c_str());
    case ITEM_SCROLL:
        return Format("%sは%sを読んだ。", user, name.c_str());
    case ITEM_HERB:
        return Format("%sは%sを飲んだ。", user, name.c_str());
    // Other kinds have no use line, so only the effect's own message can show.
    default:
        return {};
    }
}

} // namespace

void UseEffect(GameContext& ctx, int instance) {
    const ItemInstance* it = ctx.items->instance(instance);
    if (!it) return;
    const int def = it->def;
    ItemDefinition& d = ctx.items->definition(def);
    const int kind = d.kind;
    // The name is taken before the effect; the reveal below writes this old name beside the true
    // one.
    const std::string shownBefore = NameForMessage(ctx, instance);
    const std::string useLine = useLineOf(ctx, def, kind, shownBefore);
    CCharaPlayer& p = *ctx.player;

    UseOutcome out;
    std::unique_ptr<CAnimation> bolt;
    bool spent = false;
    if (kind == ITEM_ROD) {
        // bonus is the rod's charge count, and one charge is taken per wave. The bolt animation
        // aims at the first actor in line even when BoltTarget turns the effect on the player.
        if (it->bonus > 0) {
            ctx.items->setBonus(instance, it->bonus - 1);
            bolt = boltAnimation(ctx, CAnimation::kRodBolt);
            out = RodEffect(ctx, def, useLine, BoltTarget(ctx));
        } else {
            spent = true; // no charge left: the rod is only waved
        }
    } else if (kind == ITEM_HERB && ctx.characterIndex == PL_CALYX) {
        p.setFullness(p.fullness + 5);
        out.message = Format("%s\nしかしカリクスには一切の薬は効かない。", useLine.c_str());
    } else if (kind == ITEM_FOOD) {
        out = FoodEffect(ctx, def, useLine);
    } else if (kind == ITEM_HERB) {
        // Only this herb shows a bolt; its effect still comes from HerbEffect.
        if (def == kFireHerb) bolt = boltAnimation(ctx, CAnimation::kFireBolt);
        out = HerbEffect(ctx, def, useLine);
    } else if (kind == ITEM_SCROLL) {
        // The watch notices when the grimoire replaces the world. The early return then skips the
        // message and the queued action.
        WorldWatch watch(ctx);
        out = GrimoireEffect(ctx, def, useLine);
        if (watch.replaced()) return; // the grimoire took the player home
    }

    // A waved empty rod reveals nothing, and rods and food are never named here. The reveal
    // appends to the effect message, or to the use line if that message is empty. It marks the
    // whole definition known.
    if (!spent && (kind == ITEM_HERB || kind == ITEM_SCROLL) && !d.known) {
        const std::string& sofar = out.message.empty() ? useLine : out.message;
        out.message = Format("%s\n%sは%sだった。", sofar.c_str(), shownBefore.c_str(), d.name);
        d.known = 1;
    }
    // An effect message is pushed with 15; a bare use line is pushed with kUseLineParam.
    if (!out.message.empty())
        ctx.message->push(out.message, MSG_PLAIN, 15);
    else if (!useLine.empty())
        ctx.message->push(useLine, MSG_PLAIN, kUseLineParam);
    ActionParams action = actionOf(userAnimation(kind), {}, out.endEffect);
    action.animation = std::move(bolt);
    QueueAction(ctx, kUseFrames, *ctx.player, std::move(action));
}

} // namespace vesk
