/*
 * Builds a plain-text report of the game state in a fixed section order: floor, NPC names, player
 * numbers, the first 256 item instances, inventory and floor items. Each piece is appended to one
 * string through a printf-style helper. Each section checks that its source exists, so a context
 * without a dungeon, player or item store still yields every heading. writeStateDump saves the
 * text with a trailing zero byte.
 */
#include "shell/state_dump.h"

#include "actors/chara.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "platform/files.h"
#include "shell/game_context.h"
#include "world/dungeon.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace vesk {

namespace {

constexpr int kDumpedInstances = 256;
const char* const kPlayerNames[] = {"テッサ", "ファロ", "リンデ", "ヴォッラ"};

void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void appendf(std::string& out, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length the whole piece needed, which can exceed the buffer.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A piece longer than 511 characters is cut to 511, the buffer less its terminator; for
    // example, 600 characters append 511. A zero or negative result appends nothing.
    if (n > 0) out.append(buffer, static_cast<size_t>(std::min(n, static_cast<int>(sizeof buffer) - 1)));
}

} // namespace

std::string buildStateDump(const GameContext& ctx) {
    std::string out;
    // Without a dungeon, the line reads " 0F".
    appendf(out, "%s %dF", ctx.dungeon ? ctx.dungeon->BandName() : "", ctx.dungeon ? ctx.dungeon->floorIndex : 0);

    out += "\n\n■NPC一覧";
    for (const auto& npc : ctx.npcs)
        if (npc) appendf(out, ", %s", npc->name);

    out += "\n\n";
    if (const CCharaPlayer* p = ctx.player.get()) {
        // The four-name table covers codes 0 to 3; everyone else goes by their own name.
        const char* name = p->plCode >= 0 && p->plCode < 4 ? kPlayerNames[p->plCode] : p->name;
        appendf(out,
                "プレイヤー : %s\nLv : %d\nHP/MHP : %d/%d\n満腹度 : %d/%d\n霊力 : %d\n所持金 : %d\n攻撃力 : %d+%d\n"
                "防御力 : %d+%d\n",
                name, p->level, p->hp, p->maxHp, p->fullness, p->maxFullness, p->spirit, p->money, p->attack,
                p->attackBonus, p->defence, p->defenceBonus);
    }

    out += "\n\n■アイテムID";
    if (ctx.items) {
        // Only instances 0 to 255 are listed, each as its in-use flag, definition and bonus.
        for (int i = 0; i < kDumpedInstances; ++i) {
            const ItemInstance& item = ctx.items->instances[i];
            appendf(out, "\nアイテム%d : %d : %d : %d", i, item.inUse, item.def, item.bonus);
        }
    }

    out += "\n\n■所持アイテム";
    if (const CCharaPlayer* p = ctx.player.get())
        for (int slot = 0; slot < CCharaPlayer::kInventorySlots; ++slot)
            appendf(out, "\n所持%d : %d", slot, p->inventory[slot]);

    out += "\n\n■床アイテム";
    if (ctx.items) {
        // x is the outer loop, so floor items are listed column by column.
        for (int x = 0; x < kMapWidth; ++x) {
            for (int y = 0; y < kMapHeight; ++y) {
                int record = ctx.items->floorItemAt(x, y);
                // A negative record means the cell holds no floor item.
                if (record >= 0)
                    appendf(out, "\n床(%d,%d) : %d", x, y, ctx.items->defOf(ctx.items->floorItems[record].instance));
            }
        }
    }
    return out;
}

files::WriteOutcome writeStateDump(const GameContext& ctx, const char* file) {
    std::string text = buildStateDump(ctx);
    // size() + 1 also writes the terminating zero that c_str() provides.
    return files::writeAll(file, text.c_str(), text.size() + 1);
}

} // namespace vesk
