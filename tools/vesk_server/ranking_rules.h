#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store.h"

namespace vesk::server {

// An id the game uploads: letters, digits, '-' and '_', 1 to 8 bytes.
bool ValidAccountId(std::string_view id);
// The replay name the game gives an upload: the id, then day, hour, minute and second as 8 digits, then ".rpy".
bool ValidReplayName(std::string_view name, std::string_view id);

// The entry period a phase belongs to (1..4: the ranking dungeons in turn), none outside every period.
std::optional<int> EntryPeriod(long long phase);
// The period whose ranking may be seen in a phase, none when nothing may be seen.
std::optional<int> ViewablePeriod(long long phase);
// The action code that enters a period's ranking dungeon.
int PeriodDungeonEntry(int period);

// Whether a score entered in the second period can be the time score of a run of
// this many frames. That period scores the time the run took by the host's clock,
// (4000 - seconds) x 50 and never below 0, which a run played back cannot know: it
// enters 0. A run takes at least its frames at 60 a second.
bool PlausibleTimeScore(long long claimed, long long frames);

// A whole decimal integer, optionally negative, of at most 18 digits.
std::optional<long long> StrictNumber(std::string_view text);

// The ranking view: always ten lines "name,score", the missing ones ",0".
std::string RankingView(const std::vector<RankedScore>& best);

// Why a published text cannot go into the list as it is, or none.
std::optional<std::string> ListTextProblem(std::string_view text, std::size_t maxBytes, bool lineBreaksAllowed);
// The published list: one line per dungeon, newest first, at most 256 lines
// and never more than the game's 64 KiB buffer holds.
std::string PublishedList(const std::vector<PublishedDungeon>& dungeons);

} // namespace vesk::server
