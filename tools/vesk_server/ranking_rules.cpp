/*
 * Validates what requests carry (account ids, replay names, numbers), maps the stored phase to the
 * period that takes entries or may be viewed, and judges a claimed time score against the frames a
 * run played back. It also builds the two texts the game reads: the ten-line ranking view and the
 * "<>"-separated list of published dungeons. The functions only compute from their arguments;
 * callers pass in what the store returned.
 */
#include "ranking_rules.h"

#include <algorithm>

namespace vesk::server {

namespace {

constexpr std::size_t kIdBytes = 8;
constexpr std::size_t kStampDigits = 8;
constexpr int kListEntries = 256;
constexpr std::size_t kListBytes = 64 * 1024 - 1; // the game keeps room for a closing zero
constexpr int kFirstPeriodEntry = 98;
constexpr int kViewLines = 10;

bool digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool ValidAccountId(std::string_view id) {
    if (id.empty() || id.size() > kIdBytes) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

bool ValidReplayName(std::string_view name, std::string_view id) {
    // The 4 is the length of ".rpy": id "ab12" needs 4 + 8 + 4 = 16 bytes, as in
    // "ab1201235959.rpy".
    if (!ValidAccountId(id) || name.size() != id.size() + kStampDigits + 4) return false;
    if (!name.starts_with(id) || !name.ends_with(".rpy")) return false;
    std::string_view stamp = name.substr(id.size(), kStampDigits);
    return std::all_of(stamp.begin(), stamp.end(), digit);
}

std::optional<int> EntryPeriod(long long phase) {
    if (phase < 1 || phase > 8) return std::nullopt;
    // Phases pair up, two per period: phases 1..8 give 1,1,2,2,3,3,4,4, so phase 5 gives period 3.
    return static_cast<int>((phase + 1) / 2);
}

std::optional<int> ViewablePeriod(long long phase) {
    // Only odd phases 1, 3, 5 and 7 show a ranking, of periods 1 to 4; phase 7 gives (7+1)/2 = 4.
    if (phase < 1 || phase > 7 || phase % 2 == 0) return std::nullopt;
    return static_cast<int>((phase + 1) / 2);
}

// Period 1 enters with action 98 and period 4 with 101.
int PeriodDungeonEntry(int period) { return kFirstPeriodEntry + period - 1; }

bool PlausibleTimeScore(long long claimed, long long frames) {
    constexpr long long kAllowance = 4000, kPerSecond = 50, kFramesPerSecond = 60;
    // Zero is always accepted, since a played-back run enters 0 for this period.
    if (claimed == 0) return true;
    if (claimed < 0 || claimed % kPerSecond != 0 || frames < 0) return false;
    // A claim of 150000 takes 3000 seconds off, leaving 1000 s; a run of 61200 frames lasts 1020
    // s, so it is rejected.
    return kAllowance - claimed / kPerSecond >= frames / kFramesPerSecond;
}

std::optional<long long> StrictNumber(std::string_view text) {
    bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    // At most 18 digits keeps v below 10^18, so the loop below cannot overflow a long long.
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), digit)) return std::nullopt;
    long long v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return negative ? -v : v;
}

std::string RankingView(const std::vector<RankedScore>& best) {
    std::string out;
    // Entries are taken in the given order, so the caller passes them best first; positions past
    // the end become ",0".
    for (int i = 0; i < kViewLines; ++i) {
        if (i < static_cast<int>(best.size()))
            out += best[static_cast<std::size_t>(i)].id + "," + std::to_string(best[static_cast<std::size_t>(i)].score);
        else
            out += ",0";
        out += '\n';
    }
    return out;
}

std::optional<std::string> ListTextProblem(std::string_view text, std::size_t maxBytes, bool lineBreaksAllowed) {
    // The checks run in this order and only the first problem found is reported.
    if (text.size() > maxBytes) return "longer than " + std::to_string(maxBytes) + " bytes";
    // The list separates fields with commas (or "<>") and marks line breaks with "<br>";
    // a text holding them would turn into other fields or lines.
    if (text.find(',') != std::string_view::npos) return "holds a comma";
    if (text.find("<>") != std::string_view::npos) return "holds \"<>\"";
    if (text.find('\r') != std::string_view::npos) return "holds a carriage return";
    if (text.find('\0') != std::string_view::npos) return "holds a zero byte";
    if (!lineBreaksAllowed &&
        (text.find('\n') != std::string_view::npos || text.find("<br>") != std::string_view::npos))
        return "holds a line break";
    return std::nullopt;
}

std::string PublishedList(const std::vector<PublishedDungeon>& dungeons) {
    std::string out;
    int lines = 0;
    // Walks from the back, so a vector ordered oldest first (as Store::published gives it) comes
    // out newest first.
    for (auto d = dungeons.rbegin(); d != dungeons.rend() && lines < kListEntries; ++d) {
        std::string comment;
        // Line breaks become "<br>", which is why ListTextProblem can allow '\n' for texts that go
        // in this field.
        for (char c : d->comment) comment += c == '\n' ? std::string("<br>") : std::string(1, c);
        std::string line = std::to_string(d->number) + "<>" + d->title + "<>" + d->author + "<>" +
                           std::to_string(d->difficulty) + "<>" + std::to_string(d->floors) + "<>" +
                           (d->carryIn ? "1" : "0") + "<>" + (d->herbsKnown ? "1" : "0") + "<>" +
                           (d->grimoiresKnown ? "1" : "0") + "<>" + (d->rodsKnown ? "1" : "0") + "<>" + comment + "\n";
        // Stops at the first line that would not fit rather than skipping it, so the list stays an
        // unbroken newest-first run.
        if (out.size() + line.size() > kListBytes) break;
        out += line;
        ++lines;
    }
    return out;
}

} // namespace vesk::server
