#include "online/select_dungeon.h"

#include "actors/player.h"
#include "items/item_store.h"
#include "platform/files.h"
#include "platform/net.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/message.h"
#include "world/custom_dungeon.h"
#include "world/custom_dungeon_check.h"

#include <optional>
#include <vector>

namespace vesk {

namespace {

constexpr int kDown = 0, kLeft = 1, kRight = 2, kUp = 3, kDecide = 4, kCancel = 5;
constexpr int kCustomMusic = 13;
constexpr const char* kDownloadPath = "custum\\_tmp.dun";

bool fresh(const CInput& in, int button) { return in.down[0][button] && !in.wasDown[0][button]; }

// The bytes of the chosen dungeon: read from its file, or downloaded from the ranking host.
std::optional<std::vector<uint8_t>> fetch(GameContext& ctx, const CSelectDungeon::Entry& e) {
    if (e.entryNumber < 0) return files::readAll(e.location, CustomDungeonFile::kMaxBytes + 1);
    if (!ctx.net) return std::nullopt;
    NetLimits limits;
    limits.maxBytes = CSelectDungeon::kListBytes;
    NetAnswer answer = ctx.net->get(e.location, limits);
    if (!answer.ok || answer.body.size() >= CSelectDungeon::kListBytes) return std::nullopt;
    return std::vector<uint8_t>(answer.body.begin(), answer.body.end());
}

} // namespace

void CSelectDungeon::update(GameContext& ctx) {
    const CInput& in = *ctx.input;
    if (in.menuPressed(kUp)) ctx.sound->play(SE_CURSOR), --row;
    if (in.menuPressed(kDown)) ctx.sound->play(SE_CURSOR), ++row;
    if (count > kRows) {
        if (in.menuPressed(kLeft)) ctx.sound->play(SE_CURSOR), --page;
        if (in.menuPressed(kRight)) ctx.sound->play(SE_CURSOR), ++page;
    }
    if (count == 0) {
        page = row = 0; // nothing to point at
    } else {
        const int pages = (count - 1) / kRows + 1;
        if (page < 0) page = pages - 1;
        if (page >= pages) page = 0;
        if (row < 0) row = count > page * kRows + kRows - 1 ? kRows - 1 : count % kRows - 1;
        if (row >= kRows) row = 0;
        if (selected() >= count) row = count % kRows - 1;
    }
    if (fresh(in, kDecide) && count > 0) {
        decide(ctx, entries[static_cast<std::size_t>(selected())]);
        return;
    }
    if (fresh(in, kCancel)) {
        ctx.sound->play(SE_CANCEL);
        ctx.mode = MODE_FIELD;
    }
}

void CSelectDungeon::decide(GameContext& ctx, const Entry& e) {
    // Checked whole before anything changes: a bad file is named and never entered.
    std::optional<std::vector<uint8_t>> bytes = fetch(ctx, e);
    DunCheck check = CheckCustomDungeon(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
    if (!check) {
        ctx.sound->play(SE_CANCEL);
        ctx.message->push(e.title + "：" + DunProblemLine(check.problem), MSG_PLAIN, 0);
        return;
    }
    std::optional<CustomDungeonFile> file = ReadCustomDungeon(*bytes);
    if (!file) return;

    ctx.sound->play(SE_OK);
    ctx.mode = MODE_FIELD;
    // What the player carries is kept aside until the dungeon is cleared.
    auto carried = ctx.player->inventory;
    for (int slot = 0; slot < CCharaPlayer::kInventorySlots; ++slot)
        ctx.items->inventoryToSaveArea(carried[static_cast<std::size_t>(slot)], slot);
    rebuildCharacter(ctx);
    ctx.player->inventory = carried;

    if (e.entryNumber >= 0) {
        // A downloaded dungeon passes through its fixed file, which is gone again once it is built.
        bytes->push_back(0);
        if (files::writeAll(kDownloadPath, *bytes)) {
            ctx.dungeon.emplace<CDungeonCustum>(ctx, std::string_view(kDownloadPath));
            files::remove(kDownloadPath);
        } else {
            ctx.dungeon.emplace<CDungeonCustum>(ctx, *file);
        }
    } else {
        ctx.dungeon.emplace<CDungeonCustum>(ctx, *file);
    }
    ++ctx.worldGeneration;
    ctx.dungeon->BeginRun(ctx);
    ctx.dungeon->SetUpFloor(ctx);
    ctx.dungeon->AdvanceFloor(ctx);
    ctx.dungeon->BeginRun(ctx);

    // Had the dungeon already ended, the inventory would be the one given back: keep it.
    if (!e.carryIn && dynamic_cast<CDungeonCustum*>(ctx.dungeon.get())) {
        for (int& held : ctx.player->inventory) {
            if (held >= 0) ctx.items->freeInstance(held);
            held = -1;
        }
        ctx.player->weaponSlot = ctx.player->shieldSlot = -1;
    }
    ctx.bgm->play(kCustomMusic);
}

} // namespace vesk
