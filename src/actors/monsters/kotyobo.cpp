#include "actors/monsters/unusual_classes.h"
#include "actors/player.h"
#include "shell/game_context.h"
#include "shell/sound.h"
#include "story/message.h"

namespace vesk {

namespace {
constexpr int kCurseSound = 34;
constexpr int kCurseTurns = 25;
} // namespace

void CCharaNpcKotyobo::OnDeath(GameContext& ctx, ActorRef killer, int) {
    CCharaPlayer& player = *ctx.player;
    CChara* who = killerOf(ctx, killer);
    // Only the player's blow is cursed, and a sealed one cannot curse.
    if (who == &player && condition != COND_SEAL) {
        ctx.sound->play(kCurseSound);
        ctx.message->pushf(MSG_PLAIN, 60, "%sは死に際に呪いを掛けてきた！\n%sは呪われた。", name, player.name);
        player.SetCondition(COND_SPEEDDOWN, kCurseTurns);
    }
    awardKill(ctx, who);
    leaveFloor(ctx); // it leaves nothing behind
}

} // namespace vesk
