#include "online/select_dungeon.h"

#include "platform/files.h"
#include "platform/net.h"
#include "platform/sjis.h"
#include "shell/game_context.h"
#include "shell/online_settings.h"
#include "story/message.h"
#include "world/custom_dungeon.h"
#include "world/custom_dungeon_check.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace vesk {

namespace {

constexpr std::size_t kFields = 10;
constexpr int kMaxDifficulty = 3;

// At most limit bytes, never cutting a double-byte character in two.
std::string cut(std::string_view text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t step = isSjisLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + step > limit || end + step > text.size()) break;
        end += step;
    }
    return std::string(text.substr(0, end));
}

// The text with every `from` put as `to`, built afresh (GCC 12 warns wrongly of
// overlapping copies in the in-place replace).
std::string replaced(std::string_view s, std::string_view from, std::string_view to) {
    std::string out;
    for (std::size_t at = 0;;) {
        std::size_t next = s.find(from, at);
        out.append(s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) return out;
        out.append(to);
        at = next + from.size();
    }
}

// A plain decimal number, digits only, within 0..max; nothing else is a number here.
bool plainNumber(std::string_view text, int max, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value <= max;
}

} // namespace

void CSelectDungeon::open(GameContext& ctx, bool fromNet) {
    page = row = 0;
    count = 0;
    if (fromNet)
        listNet(ctx);
    else
        listFiles(ctx);
}

void CSelectDungeon::listFiles(GameContext& ctx) {
    std::vector<std::string> names = files::list("custum\\*.dun");
    int seen = 0;
    for (const std::string& name : names) {
        if (seen++ == kMaxEntries) break;
        std::string location = "custum\\" + name;
        if (location.size() >= kLocationBytes) continue;
        // One byte past the limit tells a file that is too long from one that just fits.
        auto bytes = files::readAll(location, CustomDungeonFile::kMaxBytes + 1);
        DunCheck check = CheckCustomDungeon(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
        if (!check) {
            ctx.message->push(name + "：" + DunProblemLine(check.problem), MSG_PLAIN, 0);
            continue;
        }
        std::optional<CustomDungeonFile> f = ReadCustomDungeon(*bytes);
        if (!f) continue;
        Entry& e = entries[static_cast<std::size_t>(count++)];
        e = Entry{};
        e.location = location;
        e.title = f->title;
        e.author = f->author;
        e.comment = f->comment;
        e.floors = f->floorCount;
        e.herbsKnown = f->herbsKnown;
        e.grimoiresKnown = f->scrollsKnown;
        e.rodsKnown = f->rodsKnown;
        e.carryIn = f->carryIn;
        e.difficulty = f->difficulty;
    }
}

void CSelectDungeon::listNet(GameContext& ctx) {
    if (!ctx.net || ctx.online.rankingHost.empty()) {
        ctx.message->push("インターネットに接続できません", MSG_PLAIN, 0);
        return;
    }
    NetLimits limits;
    limits.maxBytes = kListBytes;
    NetAnswer answer = ctx.net->get(rankingAddress(ctx.online, "/re/log.dat"), limits);
    if (!answer.ok || answer.body.size() > kListBytes) {
        ctx.message->push("ダンジョンの一覧を受け取れませんでした", MSG_PLAIN, 0);
        return;
    }
    readPublishedList(ctx.online, answer.body);
    // A list that says something but names no dungeon it could read is not an empty list.
    if (count == 0 && answer.body.find_first_not_of(" \t\r\n") != std::string::npos)
        ctx.message->push("ダンジョンの一覧を読めませんでした", MSG_PLAIN, 0);
}

void CSelectDungeon::readPublishedList(const OnlineSettings& online, std::string_view text) {
    count = 0;
    // Only whole lines count: what follows the last line feed is left out.
    for (std::size_t start = 0, end; count < kMaxEntries && (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = replaced(replaced(line, "<>", ","), "<br>", "\n");
        std::array<std::string_view, kFields> field{};
        std::string_view rest = line;
        for (std::size_t k = 0; k < kFields && !rest.empty(); ++k) {
            std::size_t comma = rest.find(',');
            field[k] = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        // The number names the file on the ranking host: a plain number or the line is left out.
        int number = 0, difficulty = 0, floors = 0;
        int flag[4] = {};
        if (!plainNumber(field[0], kMaxEntryNumber, number)) continue;
        if (!field[3].empty() && !plainNumber(field[3], kMaxDifficulty, difficulty)) continue;
        if (!field[4].empty() && !plainNumber(field[4], CustomDungeonFile::kMaxFloors, floors)) continue;
        bool flagsRead = true;
        for (int k = 0; k < 4; ++k)
            if (!field[5 + k].empty() && !plainNumber(field[5 + k], kMaxEntryNumber, flag[k])) flagsRead = false;
        if (!flagsRead) continue;
        Entry& e = entries[static_cast<std::size_t>(count++)];
        e = Entry{};
        char path[64];
        std::snprintf(path, sizeof path, "/re/cd/cd_%d.dun", number);
        e.location = rankingAddress(online, path);
        e.entryNumber = number;
        e.title = cut(field[1], kNameBytes);
        e.author = cut(field[2], kNameBytes);
        e.comment = cut(field[9], kCommentBytes);
        e.difficulty = difficulty;
        e.floors = floors;
        e.carryIn = flag[0] != 0;
        e.herbsKnown = flag[1] != 0;
        e.grimoiresKnown = flag[2] != 0;
        e.rodsKnown = flag[3] != 0;
    }
}

} // namespace vesk
