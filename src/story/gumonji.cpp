/*
 * Shows the monster encyclopedia as a book that exists only while its mode is on. open builds a
 * fresh book, fills its entries from the monster file and enters the mode. update turns pages or
 * closes on cancel. draw paints the cover statistics, two entries per inner page, or the closing
 * picture. UpdateEncyclopedia frees the book once the mode has been left.
 */
#include "story/gumonji.h"

#include "data/monster_table.h"
#include "data/table_text.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/monster_words.h"
#include "story/text_painter.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace vesk {

namespace {

constexpr int kDown = 0, kLeft = 1, kRight = 2, kUp = 3, kCancel = 5;
constexpr int kReadSound = 10;
constexpr int kTextColumn = 9;
constexpr int kTranslucent = 127;
constexpr Color kInk = rgb(0, 0, 0), kWhite = rgb(255, 255, 255);

// Labels and values alternate with blank lines in opposite order, so when both are drawn at the
// same origin each value sits on the line below its label.
constexpr const char* kStatLabels = "プレイ時間\n　\n冒険回数\n　\n死亡回数\n　\n総攻撃回数\n　\n総ターン経過数\n";
constexpr const char* kStatValues = "　\n　%d日%d時間%d分%d秒\n　\n　%d回\n　\n　%d回\n　\n　%d回\n　\n　%dターン";

} // namespace

CGumonji::CGumonji(Graphics* gfx) {
    // Without graphics, the images and font keep their defaults.
    if (!gfx) return;
    cover = gfx->load("vesk\\gumonji_hyosi.tga");
    page = gfx->load("vesk\\gumonji_base.tga");
    lastPage = gfx->load("vesk\\gumonji_sanko.tga");
    bookFont = gfx->createFont("恋文ペン字", 24, 8, 2);
}

void CGumonji::open(GameContext& ctx) {
    auto book = std::make_unique<CGumonji>(ctx.gfx);
    book->loadTable(readTableText("vesk\\enemy.csv", kMonsterFileLimit));
    ctx.encyclopedia = std::move(book);
    ctx.mode = MODE_ENCYCLOPEDIA;
}

void CGumonji::loadTable(std::string_view text) {
    // The numbers and words are read as the monster table reads them; only the description is the book's own.
    auto table = std::make_unique<MonsterTable>();
    table->loadText(text);
    // Numbers and words come from the parsed monster records, first 256 only; the description
    // column is read in a second pass over the same text.
    for (int n = 0; n < kEntries; ++n) {
        const MonsterRecord& r = table->record(n);
        EncyclopediaEntry& e = entries[static_cast<std::size_t>(n)];
        copyBounded(e.name, sizeof e.name, r.name);
        e.hp = r.hpBase, e.attack = r.attackBase, e.defence = r.defenceBase, e.exp = r.expBase;
        e.speed = r.speedBase, e.actions = r.actionsBase;
        e.element = r.element, e.season = r.season, e.light = r.light, e.race = r.race;
    }
    forEachTableRow(text, kEntries, CarriageReturns::Drop, [&](int n, const std::vector<std::string_view>& f) {
        EncyclopediaEntry& e = entries[static_cast<std::size_t>(n)];
        copyBounded(e.text, sizeof e.text, fieldAt(f, kTextColumn));
    });
}

std::string CGumonji::heading(int at, int side) const {
    int r = recordOn(at, side);
    // Records outside 0 to 255 give an empty heading.
    if (r < 0 || r >= kEntries) return {};
    char line[64];
    // The number shown is the record less one: page 1's left side, record 2, reads No 001, so
    // records 0 and 1 never show.
    std::snprintf(line, sizeof line, "No %03d %s", r - 1, entries[static_cast<std::size_t>(r)].name);
    return line;
}

std::string CGumonji::statisticsText(const GameContext& ctx) {
    // 100000 seconds shows as 1 day, 3 hours, 46 minutes, 40 seconds.
    int s = ctx.playSeconds;
    char values[256];
    std::snprintf(values, sizeof values, kStatValues, s / 86400, s % 86400 / 3600, s % 3600 / 60, s % 60,
                  ctx.adventures, ctx.deaths, ctx.totalAttacks, ctx.totalTurns);
    return values;
}

void CGumonji::update(GameContext& ctx) {
    const CInput& in = *ctx.input;
    struct Turn {
        int button, pages;
    };
    // Each pressed button applies in turn, so several in one frame add up; page 95 with down
    // clamps to 97, and every press plays the sound.
    for (const Turn t : {Turn{kLeft, -1}, Turn{kUp, -10}, Turn{kRight, 1}, Turn{kDown, 10}}) {
        if (!in.menuPressed(t.button)) continue;
        pageNo = std::clamp(pageNo + t.pages, 0, kLastPage);
        ctx.sound->play(kReadSound);
    }
    // Cancel acts on the frame it goes down for player 0; leaving the mode is what
    // UpdateEncyclopedia takes as the signal to free the book.
    if (in.down[0][kCancel] && !in.wasDown[0][kCancel]) {
        ctx.sound->play(kReadSound);
        ctx.mode = MODE_FIELD;
    }
}

void CGumonji::draw(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    if (pageNo == 0) {
        gfx.draw(cover, 0, 0, false);
        drawText(ctx, kStatLabels, 8, 8, ctx.fontMain, 0, kWhite);
        drawText(ctx, statisticsText(ctx), 8, 8, ctx.fontMain, 0, kWhite);
        return;
    }
    if (pageNo == kLastPage) {
        gfx.draw(lastPage, 0, 0, true);
        return;
    }
    gfx.draw(page, 0, 0, true);
    // The ink is laid twice, the second time half see-through, for the look of a pen.
    auto ink = [&](int x, int y, const std::string& text) {
        drawText(ctx, text, x, y, bookFont, 0, kInk);
        gfx.setBlend(BlendMode::Alpha, kTranslucent);
        drawText(ctx, text, x, y, bookFont, 0, kInk);
        gfx.setBlend(BlendMode::None, 0);
    };
    auto numbered = [](const char* label, int value) {
        char line[32];
        std::snprintf(line, sizeof line, "%s %4d", label, value);
        return std::string(line);
    };
    auto worded = [](const char* label, std::string_view word) { return std::string(label) + " " + std::string(word); };
    for (int b = 0; b < 2; ++b) {
        // The left side is at x 32 and the right at 352; pages 1 to 96 reach records up to 193,
        // inside the table.
        int x = 32 + 320 * b;
        const EncyclopediaEntry& e = entries[static_cast<std::size_t>(recordOn(pageNo, b))];
        char line[64];
        ink(x - 12, 36, heading(pageNo, b));
        ink(x, 96, numbered("体力", e.hp));
        ink(x, 124, numbered("経験", e.exp));
        ink(x, 152, numbered("攻撃", e.attack));
        ink(x, 180, numbered("防御", e.defence));
        ink(x + 136, 96, worded("五行", ElementWord(e.element)));
        ink(x + 136, 124, worded("四季", SeasonWord(e.season)));
        ink(x + 136, 152, worded("三精", LightWord(e.light)));
        ink(x + 136, 180, worded("種族", RaceWord(e.race)));
        std::snprintf(line, sizeof line, "%d倍速%d回攻撃", e.speed, e.actions);
        ink(x + 16, 208, line);
        ink(x + 16, 236, e.text);
    }
}

void UpdateEncyclopedia(GameContext& ctx) {
    if (ctx.encyclopedia) ctx.encyclopedia->update(ctx);
    // Frees the book when update has left the mode, and leaves the mode when there is no book, so
    // neither outlives the other.
    if (!ctx.encyclopedia || ctx.mode != MODE_ENCYCLOPEDIA) {
        ctx.encyclopedia.reset();
        if (ctx.mode == MODE_ENCYCLOPEDIA) ctx.mode = MODE_FIELD;
    }
}

} // namespace vesk
