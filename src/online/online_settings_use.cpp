/*
 * Copies the online settings into the shared ranking hosts and, once the dungeon screen exists,
 * into that screen's own host.
 */
#include "online/online_settings_use.h"

#include "online/online_hosts.h"
#include "online/select_dungeon.h"
#include "shell/game_context.h"
#include "shell/online_settings.h"

#include <string>

namespace vesk {

void UseOnlineSettings(GameContext& ctx) {
    const OnlineSettings& o = ctx.online;
    OnlineHosts& h = RankingHosts();
    h.rankingScheme = o.rankingScheme;
    h.rankingHost = o.rankingHost;
    h.rankingPort = o.rankingPort;
    h.ftpScheme = o.ftpScheme;
    // With no FTP host set, replays go to the ranking host.
    h.ftpHost = o.ftpHost.empty() ? o.rankingHost : o.ftpHost;
    h.ftpPort = o.ftpPort;
    h.ftpUser = o.ftpUser;
    h.ftpPassword = o.ftpPassword;
    // Without a ranking host the screen keeps its own, which no network answers.
    if (ctx.selectDungeon && !o.rankingHost.empty())
        ctx.selectDungeon->host = {o.rankingScheme, o.rankingHost + ":" + std::to_string(o.rankingPort)};
}

} // namespace vesk
