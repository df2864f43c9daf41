/*
 * Checks a whole custom dungeon file before the game lists or enters it, and reports the first
 * problem found. For a floor record problem it also reports the floor number. The layout walked is
 * the one ReadCustomDungeon reads, but the rules are stricter. The floor count must be at least 2,
 * the header texts must be whole Shift-JIS, every record must be present with both lists closed,
 * and no id may be below -1. The checks run in a fixed order, so a file with several faults
 * reports the earliest. Two functions turn each problem into a line for the game and a line for
 * the tool.
 */
#include "world/custom_dungeon_check.h"

#include "platform/sjis.h"
#include "world/custom_dungeon.h"

#include <cstring>

namespace vesk {

namespace {

constexpr char kMagic[] = "qel02cd";
constexpr uint8_t kVariant = 's';
constexpr std::size_t kTitleAt = 8, kAuthorAt = 24, kCommentAt = 40, kCountAt = 200;
constexpr std::size_t kNameBytes = 16, kCommentBytes = 160;
constexpr std::size_t kRecordHead = 4;
constexpr uint8_t kEndMark = 0xFF, kSpawnEnd = 0x02, kItemEnd = 0x00;
constexpr int kNothing = -1;

// A text field must be whole Shift-JIS up to its first zero (or the field's end):
// no character cut in two, no control bytes but the comment's line breaks.
bool soundText(std::span<const uint8_t> field, bool lineBreaks) {
    // The scan stops at the first zero, so the padding after a text is never checked.
    for (std::size_t i = 0; i < field.size() && field[i] != 0; ++i) {
        uint8_t c = field[i];
        if (isSjisLeadByte(c)) {
            // A lead byte needs a trail byte within the field that is at least 0x40 and not 0x7F.
            // A lead byte in the field's last position fails, because its character would be cut
            // in two.
            if (i + 1 >= field.size() || field[i + 1] < 0x40 || field[i + 1] == 0x7F) return false;
            ++i;
        } else if (c < 0x20 && !(lineBreaks && (c == '\n' || c == '\r'))) {
            return false;
        }
    }
    return true;
}

// Walks one list up to its end mark; false when the bytes end first or an id is out of range.
DunProblem walkList(std::span<const uint8_t> bytes, std::size_t& at, uint8_t end, DunProblem notEnded) {
    while (at < bytes.size()) {
        if (bytes[at] == kEndMark && at + 1 < bytes.size() && bytes[at + 1] == end) {
            at += 2;
            return DunProblem::None;
        }
        // FF alone reads as -1 and passes, but bytes 0x80..0xFE read as -128..-2 and are refused.
        if (static_cast<int8_t>(bytes[at]) < kNothing) return DunProblem::IdOutOfRange;
        ++at;
    }
    // Returning the caller's own code lets it report which of the two lists was left open.
    return notEnded;
}

} // namespace

DunCheck CheckCustomDungeon(std::span<const uint8_t> bytes) {
    // Header problems leave floor at 0; only record problems name a floor.
    auto fault = [](DunProblem p, int floor = 0) { return DunCheck{p, floor}; };
    // Empty input is tested first so that it reports Unreadable rather than TooShort.
    if (bytes.empty()) return fault(DunProblem::Unreadable);
    if (bytes.size() > CustomDungeonFile::kMaxBytes) return fault(DunProblem::TooLong);
    if (bytes.size() < CustomDungeonFile::kHeaderBytes) return fault(DunProblem::TooShort);
    if (std::memcmp(bytes.data(), kMagic, 7) != 0 || bytes[7] != kVariant) return fault(DunProblem::WrongMagic);
    // A dungeon of the entrance floor alone would end as it starts.
    int floorCount = static_cast<int8_t>(bytes[kCountAt]);
    // The reader accepts 1, but a one-floor file is refused here because it would end as soon as
    // it starts.
    if (floorCount < 2 || floorCount > CustomDungeonFile::kMaxFloors) return fault(DunProblem::FloorCount);
    if (!soundText(bytes.subspan(kTitleAt, kNameBytes), false) ||
        !soundText(bytes.subspan(kAuthorAt, kNameBytes), false) ||
        !soundText(bytes.subspan(kCommentAt, kCommentBytes), true))
        return fault(DunProblem::BrokenText);
    std::size_t at = CustomDungeonFile::kHeaderBytes;
    for (int floor = 1; floor < floorCount; ++floor) {
        // The floor number is 1-based, counting the entrance as 0, the same as the reader's loop.
        if (at + kRecordHead > bytes.size()) return fault(DunProblem::FloorMissing, floor);
        at += kRecordHead;
        DunProblem p = walkList(bytes, at, kSpawnEnd, DunProblem::SpawnNotEnded);
        // The item list is walked only when the spawn list closed, because only then does `at`
        // point at the item list.
        if (p == DunProblem::None) p = walkList(bytes, at, kItemEnd, DunProblem::ItemsNotEnded);
        if (p != DunProblem::None) return fault(p, floor);
    }
    // A default DunCheck is None with floor 0, and it converts to true.
    return {};
}

// A value outside the enum falls through the switch and gets the empty string.
const char* DunProblemLine(DunProblem problem) {
    switch (problem) {
    case DunProblem::None:
        return "";
    case DunProblem::Unreadable:
        return "読み込めませんでした";
    case DunProblem::TooShort:
        return "ファイルが短すぎます";
    case DunProblem::TooLong:
        return "ファイルが大きすぎます";
    case DunProblem::WrongMagic:
        return "ダンジョンのファイルではありません";
    case DunProblem::FloorCount:
        return "階層の数が正しくありません";
    case DunProblem::BrokenText:
        return "題名か作者かコメントの文字が壊れています";
    case DunProblem::FloorMissing:
        return "階の記録が足りません";
    case DunProblem::SpawnNotEnded:
        return "モンスターの一覧が閉じていません";
    case DunProblem::ItemsNotEnded:
        return "アイテムの一覧が閉じていません";
    case DunProblem::IdOutOfRange:
        return "一覧に範囲外の番号があります";
    }
    return "";
}

// These texts repeat the limits used above; if those limits change, these lines must change with
// them.
const char* DunProblemEnglish(DunProblem problem) {
    switch (problem) {
    case DunProblem::None:
        return "fine";
    case DunProblem::Unreadable:
        return "the file could not be read or is empty";
    case DunProblem::TooShort:
        return "the file is shorter than its 258-byte header";
    case DunProblem::TooLong:
        return "the file is longer than 256000 bytes";
    case DunProblem::WrongMagic:
        return "the file does not begin with \"qel02cds\"";
    case DunProblem::FloorCount:
        return "the floor count is outside 2..100";
    case DunProblem::BrokenText:
        return "the title, author or comment is not whole Shift-JIS text";
    case DunProblem::FloorMissing:
        return "the file ends before this floor's record";
    case DunProblem::SpawnNotEnded:
        return "the spawn list has no end mark FF 02";
    case DunProblem::ItemsNotEnded:
        return "the item list has no end mark FF 00";
    case DunProblem::IdOutOfRange:
        return "a list names an id below -1 (ids are 0..127, -1 for nothing)";
    }
    return "";
}

} // namespace vesk
