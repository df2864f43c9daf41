/*
 * Builds the context with every member at its default and tears the subsystems down explicitly:
 * the destructor hands over to destroySubsystems before the members' own destruction runs.
 */
#include "shell/game_context.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "items/xmenu.h"
#include "online/posting.h"
#include "online/select_dungeon.h"
#include "platform/net.h"
#include "shell/bgm.h"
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
#include "story/text_entry.h"
#include "story/title.h"
#include "story/transition.h"
#include "story/window.h"
#include "turn/turn.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/trap.h"
#include "world/weather.h"

namespace vesk {

GameContext::GameContext() = default;

GameContext::~GameContext() { destroySubsystems(); }

// Resets each owning pointer and destroys the player and dungeon held in place, in this one
// sequence; net is not touched here, so it is released only by the members' own destruction after
// the destructor's body.
void GameContext::destroySubsystems() {
    textEntry.reset(); // it stops the platform's typing
    title.reset();
    sound.reset();
    bgm.reset();
    background.reset();
    transition.reset();
    event.reset();
    choice.reset();
    window.reset();
    turn.reset();
    message.reset();
    itemMenu.reset();
    selectDungeon.reset();
    input.reset();
    map.reset();
    traps.reset();
    items.reset();
    player.destroy();
    dungeon.destroy();
    // Every NPC slot is reset, empty ones included.
    for (auto& npc : npcs) npc.reset();
    information.reset();
    ending.reset();
    weather.reset();
    ranking.reset();
    status.reset();
    encyclopedia.reset();
    effect.reset();
    posting.reset();
}

} // namespace vesk
