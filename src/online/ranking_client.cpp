#include "online/ranking_client.h"

#include "persist/replay_file.h"
#include "platform/files.h"
#include "platform/net.h"
#include "platform/platform.h"
#include "shell/game_context.h"
#include "shell/online_settings.h"
#include "story/dispatcher.h"
#include "story/message.h"
#include "story/ranking.h"
#include "world/ranking_areas.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

namespace vesk {

namespace {

using Ranking = CDungeon::RankingClass;

// A question whose answer stays too long is asked this often, then given up:
// a host that answers with an error page must not hold the game for ever.
constexpr int kAttempts = 3;
constexpr std::size_t kShortAnswer = 4, kShortTime = 16;
constexpr std::size_t kAnswerBytes = 1024;
constexpr std::size_t kReplayNameBytes = 8;
constexpr const char* kCaption = "エラー";

struct Asked {
    enum Kind { Answered, NoNetwork, TooLong } kind = NoNetwork;
    std::string body;
};

// Nothing when no ranking host is set: every exchange then fails as without a network.
std::optional<std::string> rankingUrl(const GameContext& ctx, std::string_view pathAndQuery) {
    if (ctx.online.rankingHost.empty()) return std::nullopt;
    return rankingAddress(ctx.online, pathAndQuery);
}

NetAnswer getOnce(GameContext& ctx, const std::string& url) {
    NetLimits limits;
    limits.maxBytes = kAnswerBytes;
    NetAnswer a = ctx.net->get(url, limits);
    // Whatever the client let through, an answer that fills the buffer is no answer.
    if (a.ok && a.body.size() >= kAnswerBytes) a.ok = false;
    return a;
}

// Asks until the answer is shorter than `shortBelow` bytes, at most kAttempts times.
Asked ask(GameContext& ctx, std::string_view pathAndQuery, std::size_t shortBelow = kShortAnswer) {
    // A run played back asks nobody: what the host once answered is not in its record, and
    // the ranking host judging an entry must not have its own game call out.
    if (ctx.replay.playing) return {};
    std::optional<std::string> url = rankingUrl(ctx, pathAndQuery);
    if (!ctx.net || !url) return {};
    for (int i = 0; i < kAttempts; ++i) {
        NetAnswer a = getOnce(ctx, *url);
        if (!a.ok) return {};
        if (a.body.size() < shortBelow) return {Asked::Answered, std::move(a.body)};
    }
    return {Asked::TooLong, {}};
}

std::string accountQuery(const GameContext& ctx) {
    return "/re/checkidpass.cgi?id=" + PercentEncode(ctx.irId) + "&pass=" + PercentEncode(ctx.irPassword);
}

bool hasAccount(const GameContext& ctx) { return ctx.irId[0] != 0 || ctx.irPassword[0] != 0; }

// The period the host announces: the phase, or none when it cannot be had.
std::optional<long long> askPhase(GameContext& ctx, bool& noNetwork) {
    Asked a = ask(ctx, "/re/getphase.cgi");
    noNetwork = a.kind == Asked::NoNetwork;
    if (a.kind != Asked::Answered) return std::nullopt;
    return ReadServerNumber(a.body);
}

bool inPeriod(Ranking r, long long p) {
    switch (r) {
    case Ranking::Ir1:
        return p <= 2;
    case Ranking::Ir2:
        return p >= 3 && p <= 4;
    case Ranking::Ir3:
        return p >= 5 && p <= 6;
    case Ranking::IrFinal:
        return p >= 7;
    case Ranking::Ordinary:
        break;
    }
    return true;
}

// The run's record as it stands, in the replay file's form.
std::vector<uint8_t> replayBytes(const GameContext& ctx) {
    ReplayRecord record;
    record.seed = ctx.replay.seed;
    record.character = ctx.replay.character;
    record.table = ctx.replay.table;
    record.start = ctx.run.start;
    record.checkpoints = ctx.run.checkpoints;
    std::size_t bytes = ctx.replay.position < 0 ? static_cast<std::size_t>(kReplayMaxFrames) * 2
                                                : static_cast<std::size_t>(ctx.replay.position);
    bytes = std::min(bytes, ctx.replay.buffer.size());
    record.frames.assign(ctx.replay.buffer.begin(), ctx.replay.buffer.begin() + static_cast<std::ptrdiff_t>(bytes));
    return EncodeReplay(record);
}

bool upload(GameContext& ctx, const std::string& remoteName, const std::vector<uint8_t>& data) {
    const OnlineSettings& o = ctx.online;
    if (o.ftpHost.empty() && o.rankingHost.empty()) return false;
    return ctx.net->ftpPut(ftpAddress(o, remoteName), o.ftpUser, o.ftpPassword, data).ok;
}

std::string field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

} // namespace

long long ReadServerNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        v = std::min<long long>(v * 10 + (text[i] - '0'), LLONG_MAX / 10);
    return negative ? -v : v;
}

void ShowOnlineError(GameContext& ctx, std::string_view text) {
    if (ctx.platform && !ctx.platform->headless())
        Platform::showError(text, kCaption);
    else
        std::fprintf(stderr, "vesk: %.*s\n", static_cast<int>(text.size()), text.data());
}

AccountCheck CheckAccount(GameContext& ctx) {
    if (!hasAccount(ctx)) return AccountCheck::NoAccount;
    std::optional<std::string> url = rankingUrl(ctx, accountQuery(ctx));
    if (!ctx.net || !url) return AccountCheck::NoNetwork;
    NetAnswer a = getOnce(ctx, *url);
    if (!a.ok) return AccountCheck::NoNetwork;
    return a.body.size() < kShortAnswer && ReadServerNumber(a.body) == 1 ? AccountCheck::Accepted
                                                                         : AccountCheck::Refused;
}

bool SafeRankingId(std::string_view id) {
    if (id.empty()) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u < 0x80 && (std::isalnum(u) || c == '-' || c == '_');
    });
}

std::string RemoteReplayName(std::string_view id, const std::tm& local) {
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d", local.tm_mday % 100, local.tm_hour % 100, local.tm_min % 100,
                  local.tm_sec % 100);
    return std::string(id.substr(0, kReplayNameBytes)) + stamp + ".rpy";
}

std::optional<std::string> EnterScore(GameContext& ctx, const std::tm& local) {
    Asked account = ask(ctx, accountQuery(ctx));
    if (account.kind == Asked::NoNetwork) return ranking_text::kNoNetwork;
    if (account.kind != Asked::Answered || ReadServerNumber(account.body) != 1) return ranking_text::kRefused;

    bool noNetwork = false;
    std::optional<long long> phase = askPhase(ctx, noNetwork);
    if (noNetwork) return ranking_text::kNoNetwork;
    if (!phase || !inPeriod(ctx.dungeon->Ranking(), *phase)) return ranking_text::kOutOfPeriod;

    // The id names a file on the server: nothing in it may reach another path.
    std::string id = field(ctx.irId, sizeof ctx.irId);
    if (!SafeRankingId(id)) return ranking_text::kBadId;
    std::string remoteName = RemoteReplayName(id, local);
    std::vector<uint8_t> replay = replayBytes(ctx);
    files::writeAll("ir.rpy", replay);
    // An entry whose replay the server does not hold is never registered.
    if (!upload(ctx, remoteName, replay)) return ranking_text::kUploadFailed;

    std::string entry = "/re/ranking.cgi?mode=entry&id=" + PercentEncode(id) +
                        "&pass=" + PercentEncode(field(ctx.irPassword, sizeof ctx.irPassword)) +
                        "&score=" + std::to_string(ctx.dungeon->score) + "&replay=" + PercentEncode(remoteName);
    Asked registered = ask(ctx, entry);
    if (registered.kind != Asked::Answered) return ranking_text::kEntryFailed;
    if (ReadServerNumber(registered.body) == 1) return ranking_text::kFileLock;
    return std::nullopt;
}

void EnterScoreAction(GameContext& ctx) {
    // A run played back (the ranking host judging an entry) talks to nobody: the
    // headless playback's report says which score it entered, and the run goes on
    // as the entered one did.
    if (ctx.replay.playing) {
        if (ctx.platform && ctx.platform->headless()) std::printf("replay: score entered %d\n", ctx.dungeon->score);
        dispatch(ctx, DISPOSE_TYUDAN);
        return;
    }
    std::time_t now = Platform::calendarSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    if (std::optional<std::string> box = EnterScore(ctx, local)) ShowOnlineError(ctx, *box);
    dispatch(ctx, DISPOSE_TYUDAN);
}

void AskPeriod(GameContext& ctx) {
    bool noNetwork = false;
    std::optional<long long> phase = askPhase(ctx, noNetwork);
    if (noNetwork) {
        ctx.message->push(ranking_text::kNoNetwork, MSG_PLAIN, 15);
        return;
    }
    long long p = phase.value_or(0);
    if (p >= 1 && p <= 8) {
        static constexpr int kEntries[] = {kEnterIr1, kEnterIr2, kEnterIr3, kEnterIrFinal};
        dispatch(ctx, kEntries[(p - 1) / 2]);
        return;
    }
    ctx.message->push(ranking_text::kNoPeriodLine, MSG_PLAIN, 15);
}

void FetchNetRanking(GameContext& ctx, CRanking& ranking) {
    ranking.netPhase = 0;
    for (auto& name : ranking.netNames) name.fill(0);
    ranking.netScores.fill(0);

    bool noNetwork = false;
    std::optional<long long> phase = askPhase(ctx, noNetwork);
    long long p = phase.value_or(0);
    ranking.netPhase = p == 1 ? 1 : p == 3 ? 2 : p == 5 ? 3 : p == 7 ? 4 : 0;
    // Empty rows are what a host without scores shows; the screen says so when
    // the host could not be asked or answered what cannot be read.
    ranking.netUnread = true;

    Asked view = ask(ctx, "/re/ranking.cgi?mode=view", kAnswerBytes);
    if (view.kind != Asked::Answered) return;
    ranking.netUnread = !phase;
    if (view.body.size() < kShortAnswer) return;
    ranking.netUnread = true;
    // Ten lines of "name,score"; lines the host left out stay empty, and a line
    // that is not a name and a number spoils the whole answer.
    std::array<std::array<char, 16>, CRanking::kRows> names{};
    std::array<int, CRanking::kRows> scores{};
    std::string_view rest = view.body;
    for (int i = 0; i < CRanking::kRows && !rest.empty(); ++i) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) return;
        std::string_view name = line.substr(0, comma), score = line.substr(comma + 1);
        score = score.substr(0, score.find(','));
        std::size_t digits = score.find_first_not_of(' ');
        if (digits != std::string_view::npos && (score[digits] == '-' || score[digits] == '+')) ++digits;
        if (digits >= score.size() || !std::isdigit(static_cast<unsigned char>(score[digits]))) return;
        auto& slot = names[static_cast<std::size_t>(i)];
        std::copy_n(name.begin(), std::min(name.size(), slot.size() - 1), slot.begin());
        scores[static_cast<std::size_t>(i)] =
            static_cast<int>(std::clamp<long long>(ReadServerNumber(score), INT_MIN, INT_MAX));
    }
    ranking.netNames = names;
    ranking.netScores = scores;
    ranking.netUnread = !phase;
}

std::optional<long long> AskServerTime(GameContext& ctx) {
    Asked a = ask(ctx, "/re/time.cgi", kShortTime);
    if (a.kind != Asked::Answered) return std::nullopt;
    // A time is a number: an answer that holds none is no time at all, not 0.
    std::string_view t = a.body;
    t.remove_prefix(std::min(t.find_first_not_of(" \t"), t.size()));
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) return std::nullopt;
    return ReadServerNumber(a.body);
}

} // namespace vesk
