#include "actors/monsters/unusual_classes.h"
#include "actors/player.h"
#include "data/monster_table.h"
#include "shell/game_context.h"
#include "world/dungeon.h"

namespace vesk {

bool CCharaNpcMirror::HostileUpkeep(GameContext& ctx) {
    const CCharaPlayer& player = *ctx.player;
    // The player's hit points are taken before the season's healing and the pending figure.
    if (variant >= 2) hp = player.GetHp();
    bool mayAct = CCharaNpc::HostileUpkeep(ctx);

    // In place of the record's strength: the player's, made stronger on its own element.
    const MonsterRecord& rec = Table().record(Record());
    int copiedAttack = 5 * player.attack + 1;
    bool winterHilde = player.plCode == PL_HILDE && ctx.dungeon->season == 3;
    defence = player.defence;
    if (variant >= 1) attack = copiedAttack;
    if (element == ctx.dungeon->element) {
        attack = variant >= 1 ? copiedAttack : rec.attackBase;
        attack = static_cast<int>(attack * (winterHilde ? 1.5 : 1.2));
        defence = static_cast<int>(100 - (100 - rec.defenceBase) / 1.2);
    } else if (winterHilde) {
        attack = variant >= 1 ? copiedAttack : rec.attackBase;
        attack = static_cast<int>(attack * 0.5);
    }
    return mayAct;
}

} // namespace vesk
