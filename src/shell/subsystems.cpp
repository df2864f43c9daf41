/*
 * Constructs every subsystem object into the shared GameContext and creates its three fonts.
 * ctx.gfx and ctx.platform are used by the constructors, so both must be set before the call. The
 * run record is started and the opening area entered only after the map, item store and player
 * exist, and before information, ending, weather, ranking and status are made.
 */
#include "shell/subsystems.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/xmenu.h"
#include "online/select_dungeon.h"
#include "platform/platform.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/animation.h"
#include "story/background.h"
#include "story/choice.h"
#include "story/ending.h"
#include "story/event.h"
#include "story/gumonji.h"
#include "story/information.h"
#include "story/message.h"
#include "story/ranking.h"
#include "story/status.h"
#include "story/title.h"
#include "story/transition.h"
#include "story/window.h"
#include "turn/turn.h"
#include "world/areas.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/trap.h"
#include "world/weather.h"

namespace vesk {

void createSubsystems(GameContext& ctx) {
    ctx.title = std::make_unique<CTitle>(ctx.gfx);
    // The sound bank and the music both draw on the platform's single Audio object.
    ctx.sound = std::make_unique<CSound>(ctx.platform->audio());
    ctx.bgm = std::make_unique<CBGM>(ctx.platform->audio());
    ctx.background = std::make_unique<CBackground>();
    ctx.transition = std::make_unique<CTransition>();
    ctx.event = std::make_unique<CEvent>();
    ctx.choice = std::make_unique<CChoice>();
    ctx.window = std::make_unique<CWindow>(*ctx.gfx);
    ctx.turn = std::make_unique<CTurn>();
    ctx.message = std::make_unique<CMessage>(*ctx.gfx);
    ctx.itemMenu = std::make_unique<CXMenu>(ctx.gfx);
    ctx.selectDungeon = std::make_unique<CSelectDungeon>();
    ctx.input = std::make_unique<CInput>();
    // The map, the item store and the player take the whole context, so they come after the
    // objects listed above them.
    ctx.map = std::make_unique<CMap>(ctx, 0);
    ctx.traps = std::make_unique<CTrap>(ctx.gfx);
    ctx.items = std::make_unique<CItem>(ctx);
    ctx.player.emplace<CCharaPlayerSabel>(ctx);
    // The opening dungeon: its run begins and its first floor is on the way.
    StartRunRecord(ctx, RunStart::kOpeningRun);
    EnterArea<CDungeonHajimari>(ctx);
    ctx.information = std::make_unique<CInformation>(ctx.gfx);
    ctx.ending = std::make_unique<CEnding>(ctx.gfx);
    ctx.weather = std::make_unique<CWeather>(ctx.gfx);
    ctx.ranking = std::make_unique<CRanking>(ctx.gfx);
    ctx.status = std::make_unique<CStatus>();
}

// Needs ctx.gfx set. fontMain uses the same face and size (20) as the font of the start-up
// full-screen question.
void createFonts(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    // The sizes are 16, 20 and 48; the sound test draws its large caption with fontLarge.
    ctx.fontSmall = gfx.createFont("ＭＳ ゴシック", 16, 6, 3);
    ctx.fontMain = gfx.createFont("HG丸ｺﾞｼｯｸM-PRO", 20, 6, 3);
    ctx.fontLarge = gfx.createFont("HG丸ｺﾞｼｯｸM-PRO", 48, 6, 3);
}

} // namespace vesk
