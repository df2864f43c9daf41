/*
 * Runs the ranking screen. Each frame, update reads the menu buttons to choose a table and a row
 * and to open or close a row's detail, and draw paints either the chosen local table or the
 * internet ranking that enterScreen fetched. tableNo may hold kInternetTable, which lies outside
 * the run of choosable local tables, so stepping treats it as one extra place after the last
 * allowed table. Cancel closes an open detail first and only leaves for the field when none is
 * open.
 */
#include "data/codes.h"
#include "items/item_store.h"
#include "online/ranking_client.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "shell/sound.h"
#include "story/ranking.h"
#include "story/text_painter.h"
#include "story/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace vesk {

namespace {

constexpr int kDown = 0, kLeft = 1, kRight = 2, kUp = 3, kDecide = 4, kCancel = 5;
constexpr int kReadSound = 10;
// Before the story is over only the first six dungeons' tables can be chosen.
constexpr int kLastTableCleared = 8, kLastTableBefore = 5;
constexpr Color kWhite = rgb(255, 255, 255);

constexpr const char* kTitles[] = {"とある山道",   "翠原東",   "翠原南",   "翠原南西", "翠原西",
                                   "翠原北",       "団結の道", "試練の道", "道無き道", "火事の竹林",
                                   "韋駄天の神域", "大結界",   "深淵の滝"};
constexpr const char* kPhaseNames[] = {"1", "2", "3", "Final"};

// A button counts only on the frame it goes down, so holding Cancel or Decide acts once.
bool fresh(const CInput& in, int button) { return in.down[0][button] && !in.wasDown[0][button]; }

// A row's texts come from the save: read no further than their fields, ended or not.
template <std::size_t N> std::string_view field(const char (&text)[N]) { return {text, strnlen(text, N)}; }
template <std::size_t N> std::string_view field(const std::array<char, N>& text) {
    return {text.data(), strnlen(text.data(), N)};
}

// Any value below 0 becomes last and any value above last becomes 0: wrap(-1, 9) is 9 and wrap(10,
// 9) is 0; this is no modulo, so wrap(-3, 9) is also 9.
int wrap(int v, int last) { return v < 0 ? last : v > last ? 0 : v; }

// Left and right go round the tables the story allows with the internet
// ranking after the last of them: right from the last table shows it, left
// from the first too, and one more step goes on round.
int stepTable(int tableNo, int step, int lastTable) {
    const int internetPlace = lastTable + 1;
    int place = tableNo == CRanking::kInternetTable ? internetPlace : tableNo;
    // With lastTable 5 the places run 0..6, place 6 standing for table 13: right from 5 reaches 6
    // and so the internet table, right again wraps to 0, and left from 0 wraps to 6.
    place = wrap(place + step, internetPlace);
    return place == internetPlace ? CRanking::kInternetTable : place;
}

} // namespace

void CRanking::enterScreen(GameContext& ctx) { FetchNetRanking(ctx, *this); }

void CRanking::update(GameContext& ctx) {
    const CInput& in = *ctx.input;
    // Only when storyFlags[16] is 1 do tables up to 8 open; otherwise 0..5. A local tableNo past
    // the allowed range goes back to 0 before any step.
    const int lastTable = ctx.storyFlags[16] == 1 ? kLastTableCleared : kLastTableBefore;
    if (tableNo != kInternetTable) tableNo = wrap(tableNo, lastTable);
    if (in.menuPressed(kLeft)) tableNo = stepTable(tableNo, -1, lastTable), ctx.sound->play(kReadSound);
    if (in.menuPressed(kRight)) tableNo = stepTable(tableNo, +1, lastTable), ctx.sound->play(kReadSound);
    // row may pass 0 or 9 here; the wrap at the end of update brings it round before draw uses it.
    if (in.menuPressed(kUp)) --row, ctx.sound->play(SE_CURSOR);
    if (in.menuPressed(kDown)) ++row, ctx.sound->play(SE_CURSOR);
    if (fresh(in, kCancel)) {
        ctx.sound->play(SE_CANCEL);
        if (detailOpen)
            detailOpen = false;
        else
            ctx.mode = MODE_FIELD;
    }
    // The internet ranking has no detail to open.
    if (fresh(in, kDecide) && !detailOpen && tableNo != kInternetTable) {
        detailOpen = true;
        ctx.sound->play(SE_OK);
    }
    row = wrap(row, kRows - 1);
}

void CRanking::draw(GameContext& ctx) {
    Graphics& gfx = *ctx.gfx;
    gfx.draw(background, 0, 0, false);
    auto text = [&](std::string_view s, int x, int y, int align = 0) {
        drawText(ctx, s, x, y, ctx.fontMain, align, kWhite);
    };
    char line[96];
    if (tableNo == kInternetTable) {
        // Only phases 1 to 4 have a name in kPhaseNames; any other phase, 0 included, shows the
        // out-of-period text.
        if (netPhase < 1 || netPhase > static_cast<int>(std::size(kPhaseNames))) {
            text("インターネットランキング", 240, 32, 1);
            text("現在は見れる期間外です", 240, 240, 1);
            if (netUnread) text(ranking_text::kViewUnread, 240, 268, 1);
            return;
        }
        std::snprintf(line, sizeof line, "インターネットランキング Phase %s", kPhaseNames[netPhase - 1]);
        text(line, 240, 32, 1);
        // Ten empty rows would read as a ranking without scores.
        if (netUnread) {
            text(ranking_text::kViewUnread, 240, 240, 1);
            return;
        }
        for (int k = 0; k < kRows; ++k) {
            int y = 96 + 28 * k;
            std::snprintf(line, sizeof line, "%02d位", k + 1);
            text(line, 24, y);
            // field stops at the 16-byte array's end even when the name has no terminator.
            text(field(netNames[static_cast<std::size_t>(k)]), 80, y);
            std::snprintf(line, sizeof line, "%d", netScores[static_cast<std::size_t>(k)]);
            text(line, 360, y);
        }
        return;
    }
    if (tableNo < 0 || tableNo >= kTables) return;
    // kTitles holds 13 names, so tables from 13 up draw without a title.
    if (tableNo < static_cast<int>(std::size(kTitles))) text(kTitles[tableNo], 240, 32, 1);
    gfx.setBlend(BlendMode::Alpha, 128);
    // The half-transparent bar spans y 92..120 for row 0, the same 28-pixel step as the rows drawn
    // from y 96.
    gfx.box(16, 92 + 28 * row, 464, 120 + 28 * row, kWhite, true);
    gfx.setBlend(BlendMode::None, 0);
    const auto& rows = tables[static_cast<std::size_t>(tableNo)];
    for (int k = 0; k < kRows; ++k) {
        int y = 96 + 28 * k;
        const RankingEntry& e = rows[static_cast<std::size_t>(k)];
        std::snprintf(line, sizeof line, "%02d位", k + 1);
        text(line, 24, y);
        text(field(e.endText), 80, y);
        std::snprintf(line, sizeof line, "%d", e.score);
        text(line, 360, y);
    }
    if (!detailOpen) return;
    const RankingEntry& e = get(tableNo, row);
    ctx.window->drawFrame(gfx, 16, 59, 448, 362);
    std::snprintf(line, sizeof line, "Lv %d", e.level);
    text(line, 32, 75);
    text(CharacterDisplayName(e.character), 128, 75);
    // insert stores no negative score, but put writes rows unchanged, so the detail clamps again.
    std::snprintf(line, sizeof line, "%d", std::max(e.score, 0));
    text(line, 280, 75);
    std::snprintf(line, sizeof line, "%d階 ", e.floor);
    // The floor text ends in a space so the area name follows on the same line.
    text(std::string(line).append(field(e.areaName)), 32, 103);
    std::snprintf(line, sizeof line, "HP %d", e.maxHp);
    text(line, 32, 131);
    std::snprintf(line, sizeof line, "霊力 %d", e.spirit);
    text(line, 132, 131);
    std::snprintf(line, sizeof line, "満腹度 %d/%d", e.fullness, e.maxFullness);
    text(line, 252, 131);
    // The icons of the weapon's and the shield's kinds, as the death summary shows them.
    if (ctx.items) {
        gfx.drawRotated(ctx.items->icon(ITEM_WEAPON), 36, 171, 1.0, 0.0, true);
        gfx.drawRotated(ctx.items->icon(ITEM_SHIELD), 36, 283, 1.0, 0.0, true);
    }
    text(field(e.weaponText), 60, 159);
    text(field(e.shieldText), 60, 271);
    text(field(e.endText), 32, 383);
}

} // namespace vesk
