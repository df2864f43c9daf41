/*
 * Each playable character's constructor passes a name and body sheet to the shared player
 * constructor. rebuildCharacter replaces the context's player with the class chosen by
 * characterIndex. Tamsin also loads a second-form sheet and a wand image, and Sabel has a
 * constructor without pictures. Any index not listed, including one out of range, builds Brenna,
 * and every rebuild increases worldGeneration.
 */
#include "actors/player.h"
#include "shell/game_context.h"

#include <cstring>

namespace vesk {

CCharaPlayerTessa::CCharaPlayerTessa(GameContext& ctx) : CCharaPlayer(ctx, PL_TESSA, "テッサ", "vesk\\chara.tga") {}
// Orla's speed of 2 and Linde's 30 hit points come from plCode checks in the shared constructor.
CCharaPlayerOrla::CCharaPlayerOrla(GameContext& ctx) : CCharaPlayer(ctx, PL_ORLA, "オルラ", "vesk\\zako.tga") {}
// The hub keeps faro.tga for Faro standing in the village; the playable sheet has its own name.
CCharaPlayerFaro::CCharaPlayerFaro(GameContext& ctx) : CCharaPlayer(ctx, PL_FARO, "ファロ", "vesk\\faro8.tga") {}
CCharaPlayerLinde::CCharaPlayerLinde(GameContext& ctx) : CCharaPlayer(ctx, PL_LINDE, "リンデ", "vesk\\linde.png") {}
CCharaPlayerVorra::CCharaPlayerVorra(GameContext& ctx) : CCharaPlayer(ctx, PL_VORRA, "ヴォッラ", "vesk\\vorra.png") {}
CCharaPlayerSabel::CCharaPlayerSabel(GameContext& ctx) : CCharaPlayer(ctx, PL_SABEL, "サベル", "vesk\\sabel8.tga") {}
// No context: no sheet is loaded and ability counts are 0.
CCharaPlayerSabel::CCharaPlayerSabel() {
    plCode = PL_SABEL;
    std::strncpy(name, "サベル", sizeof name - 1);
}
CCharaPlayerPia::CCharaPlayerPia(GameContext& ctx) : CCharaPlayer(ctx, PL_PIA, "ピア", "vesk\\pia8.tga") {}
CCharaPlayerCorra::CCharaPlayerCorra(GameContext& ctx) : CCharaPlayer(ctx, PL_CORRA, "コルラ", "vesk\\corra8.tga") {}
CCharaPlayerHilde::CCharaPlayerHilde(GameContext& ctx) : CCharaPlayer(ctx, PL_HILDE, "ヒルデ", "vesk\\hilde8.tga") {}
CCharaPlayerOmbra::CCharaPlayerOmbra(GameContext& ctx) : CCharaPlayer(ctx, PL_OMBRA, "オンブラ", "vesk\\ombra8.tga") {}
CCharaPlayerTamsin::CCharaPlayerTamsin(GameContext& ctx)
    : CCharaPlayer(ctx, PL_TAMSIN, "タムシン", "vesk\\tamsin8.tga") {
    // Without graphics, only the shared constructor's work is done.
    if (!ctx.gfx) return;
    // The same 24-cell layout as the main sheet, shown by bodyCells while exForm is set.
    exImages = ctx.gfx->loadSheet("vesk\\tamsinex8.tga", 24, 3, 64, 64);
    wandImage = ctx.gfx->load("vesk\\eff_rod.tga");
}
CCharaPlayerWren::CCharaPlayerWren(GameContext& ctx) : CCharaPlayer(ctx, PL_WREN, "レン", "vesk\\wren8.tga") {}
CCharaPlayerMirel::CCharaPlayerMirel(GameContext& ctx) : CCharaPlayer(ctx, PL_MIREL, "ミレル", "vesk\\mirel8.tga") {}
CCharaPlayerRosveth::CCharaPlayerRosveth(GameContext& ctx)
    : CCharaPlayer(ctx, PL_ROSVETH, "ロスヴェス", "vesk\\rosveth8.tga") {}
CCharaPlayerSorrel::CCharaPlayerSorrel(GameContext& ctx)
    : CCharaPlayer(ctx, PL_SORREL, "ソレル", "vesk\\sorrel8.tga") {}
CCharaPlayerCalyx::CCharaPlayerCalyx(GameContext& ctx) : CCharaPlayer(ctx, PL_CALYX, "カリクス", "vesk\\calyx8.tga") {}
CCharaPlayerBrenna::CCharaPlayerBrenna(GameContext& ctx)
    : CCharaPlayer(ctx, PL_BRENNA, "ブレンナ", "vesk\\brenna.tga") {}

void rebuildCharacter(GameContext& ctx) {
    // Each new object is built with ctx, so it reads ctx.gfx and the random generator of the
    // context it joins.
    switch (ctx.characterIndex) {
    case PL_TESSA:
        ctx.player.emplace<CCharaPlayerTessa>(ctx);
        break;
    case PL_ORLA:
        ctx.player.emplace<CCharaPlayerOrla>(ctx);
        break;
    case PL_FARO:
        ctx.player.emplace<CCharaPlayerFaro>(ctx);
        break;
    case PL_LINDE:
        ctx.player.emplace<CCharaPlayerLinde>(ctx);
        break;
    case PL_VORRA:
        ctx.player.emplace<CCharaPlayerVorra>(ctx);
        break;
    case PL_SABEL:
        ctx.player.emplace<CCharaPlayerSabel>(ctx);
        break;
    case PL_PIA:
        ctx.player.emplace<CCharaPlayerPia>(ctx);
        break;
    case PL_CORRA:
        ctx.player.emplace<CCharaPlayerCorra>(ctx);
        break;
    case PL_HILDE:
        ctx.player.emplace<CCharaPlayerHilde>(ctx);
        break;
    case PL_OMBRA:
        ctx.player.emplace<CCharaPlayerOmbra>(ctx);
        break;
    case PL_TAMSIN:
        ctx.player.emplace<CCharaPlayerTamsin>(ctx);
        break;
    case PL_WREN:
        ctx.player.emplace<CCharaPlayerWren>(ctx);
        break;
    case PL_MIREL:
        ctx.player.emplace<CCharaPlayerMirel>(ctx);
        break;
    case PL_ROSVETH:
        ctx.player.emplace<CCharaPlayerRosveth>(ctx);
        break;
    case PL_SORREL:
        ctx.player.emplace<CCharaPlayerSorrel>(ctx);
        break;
    case PL_CALYX:
        ctx.player.emplace<CCharaPlayerCalyx>(ctx);
        break;
    // Brenna is built for any index the cases above do not list.
    default:
        ctx.player.emplace<CCharaPlayerBrenna>(ctx);
        break;
    }
    // Runs after every case, including the fallback.
    ++ctx.worldGeneration;
}

} // namespace vesk
