#include "shell/game_context.h"

namespace vesk {

GameContext::~GameContext() { destroySubsystems(); }

void GameContext::destroySubsystems() {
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
    for (auto& npc : npcs) npc.reset();
    information.reset();
    ending.reset();
    weather.reset();
    ranking.reset();
    status.reset();
    encyclopedia.reset();
    effect.reset();
}

} // namespace vesk
