// The game against a ranking host that is down, slow, answers with a long
// error page or with what cannot be read, through the real network client:
// every exchange ends within the ten seconds an exchange may take, the player
// is told what went wrong, and the game goes on answering the buttons.
#include "local_hosts.h"
#include "online/dun_bytes.h"
#include "online/select_dungeon_fixture.h"

#include "actors/player.h"
#include "data/codes.h"
#include "online/oauth_file.h"
#include "online/posting.h"
#include "online/ranking_client.h"
#include "online/select_dungeon.h"
#include "shell/online_settings.h"
#include "shell/scrambler.h"
#include "shell/settings_files.h"
#include "story/choice.h"
#include "story/dispatcher.h"
#include "story/ranking.h"
#include "support/run.h"
#include "world/areas.h"
#include "world/custom_dungeon.h"
#include "world/ranking_areas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {"#######", "#..@..#", "#######"};
constexpr const char* kPassword = "Pq7zX";

// The longest an exchange may hold the game, with room for a busy machine.
constexpr double kLongestExchange = NetLimits::kLongestSeconds + 2.0;
// Longer than any exchange may wait.
constexpr double kTooLate = NetLimits::kLongestSeconds + 3.0;
constexpr std::size_t kMegabyte = 1 << 20;
// An error page as a web server sends it: far longer than any answer of the ranking host.
const std::string kErrorPage =
    "<html><head><title>Internal error</title></head><body>" + std::string(200, '.') + "</body></html>\n";

// What the host does wrong.
enum class Fault { Down, Slow, Error500, Huge200, Malformed };

const char* named(Fault f) {
    switch (f) {
    case Fault::Down:
        return "nothing listening";
    case Fault::Slow:
        return "answering after 13 seconds";
    case Fault::Error500:
        return "1 MB error page, status 500";
    case Fault::Huge200:
        return "1 MB page, status 200";
    case Fault::Malformed:
        return "malformed answer";
    }
    return "";
}

// The rule for the request matching `match` under this fault; `good` is what a
// sound host answers, `malformed` what a broken one does.
ScriptedHost::Rule faulty(const std::string& match, Fault f, const std::string& good,
                          const std::string& malformed = kErrorPage) {
    switch (f) {
    case Fault::Slow:
        return {match, 200, kTooLate, good};
    case Fault::Error500:
        return {match, 500, 0, {}, kMegabyte};
    case Fault::Huge200:
        return {match, 200, 0, {}, kMegabyte};
    case Fault::Malformed:
        return {match, 200, 0, malformed};
    case Fault::Down:
        break;
    }
    return {match, 200, 0, good};
}

std::string tenRows() {
    std::string rows;
    for (int i = 0; i < 10; ++i) rows += "player" + std::to_string(i) + "," + std::to_string(5000 - i) + "\n";
    return rows;
}

// One game in a folder of its own, talking to the test's hosts through the real client.
struct Session {
    explicit Session(const std::string& name, bool drawn = false)
        : g(PL_FARO, kRoom, 1, drawn ? FieldGame::Pixels::Drawn : FieldGame::Pixels::Skipped), folder(name) {
        auto timed = std::make_unique<TimedNet>(MakeNetClient());
        net = timed.get();
        g.ctx().net = std::move(timed);
        std::strcpy(g.ctx().irId, "abc");
        std::strcpy(g.ctx().irPassword, kPassword);
        g.ctx().storyFlags[11] = 1; // the village has been seen: coming home plays no first visit
    }
    FieldGame g;
    GameFolder folder;
    TimedNet* net = nullptr;
};

class OnlineFaults : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access(kHostPython, X_OK) != 0) GTEST_SKIP() << kHostPython << " is missing";
        ASSERT_TRUE(host.ready()) << "the test's ranking host did not start";
        ASSERT_TRUE(ftp.ready()) << "the test's FTP server did not start (python3-pyftpdlib)";
    }

    // A new game whose settings point at the hosts; with Down, at a port where nothing listens.
    std::unique_ptr<Session> start(Fault f, bool drawn = false) {
        auto s = std::make_unique<Session>(std::string("faults-") + std::to_string(sessions++), drawn);
        OnlineSettings& o = s->g.ctx().online;
        o.rankingHost = o.ftpHost = "127.0.0.1";
        o.rankingPort = f == Fault::Down ? FreeLocalPort() : host.port();
        o.ftpPort = ftp.port();
        o.ftpUser = UploadHost::kUser;
        o.ftpPassword = UploadHost::kPassword;
        return s;
    }

    static void expectBounded(const Session& s, const std::string& what) {
        ASSERT_FALSE(s.net->exchanges.empty()) << what;
        for (const TimedNet::Exchange& e : s.net->exchanges)
            EXPECT_LE(e.seconds, kLongestExchange) << what << ": " << e.kind << " " << e.url;
    }

    // Frames go on and the player still turns and walks where the buttons say.
    static void expectPlayable(FieldGame& g, const std::string& what) {
        g.frames(140);
        ASSERT_EQ(g.ctx().mode, MODE_FIELD) << what;
        g.player().facing = 4;
        int frame = g.ctx().frameCounter;
        g.frame({Right});
        g.settle();
        g.frames(5);
        EXPECT_EQ(g.player().facing, 0) << what << ": the field answers the buttons";
        EXPECT_GT(g.ctx().frameCounter, frame) << what;
    }

    ScriptedHost host{"faults-host"};
    UploadHost ftp{"faults-ftp"};
    int sessions = 0;
};

std::string stderrOf(const std::function<void()>& act) {
    testing::internal::CaptureStderr();
    act();
    return testing::internal::GetCapturedStderr();
}

bool says(const std::string& said, const char* text) { return said.find(text) != std::string::npos; }

} // namespace

// The start-up check of the real program: a host that is down, slow or sends
// an error page is reported and the game starts anyway; one that answers what
// is not "1" refuses the account and the program ends at once.
TEST_F(OnlineFaults, TheAccountCheckAtStartUp) {
    struct Case {
        Fault fault;
        const char* says;
        bool plays;
    };
    for (Case c : {Case{Fault::Down, "cannot be reached", true}, Case{Fault::Slow, "cannot be reached", true},
                   Case{Fault::Error500, "cannot be reached", true}, Case{Fault::Huge200, "cannot be reached", true},
                   Case{Fault::Malformed, "refused the account", false}}) {
        SCOPED_TRACE(named(c.fault));
        TempFolder root("faults-startup");
        for (const auto& entry : std::filesystem::directory_iterator(VESK_GAME_DIR))
            std::filesystem::create_symlink(entry.path(), root.path() / entry.path().filename());
        RankingAccount account;
        std::strcpy(account.id, "abc");
        std::strcpy(account.password, kPassword);
        std::vector<uint8_t> ir = buildRankingFile(account, scramblerKeys().config);
        WriteBytes(root.path() / "ir.cfg", ir);
        OnlineSettings o;
        o.rankingHost = "127.0.0.1";
        o.rankingPort = c.fault == Fault::Down ? FreeLocalPort() : host.port();
        std::ofstream(root.path() / "online.cfg") << buildOnlineFile(o);
        host.setRules({faulty("checkidpass", c.fault, "1")});

        double start = monotonicSeconds();
        VeskRun run = runVeskSaying("--headless --root " + root.path().string() + " --frames 60");
        double took = monotonicSeconds() - start;
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_TRUE(says(run.err, c.says)) << run.err;
        EXPECT_EQ(says(run.err, "refused"), !c.plays) << run.err;
        EXPECT_LE(took, kLongestExchange + 20) << "one exchange, then sixty frames";
        EXPECT_EQ(run.err.find(kPassword), std::string::npos) << "no password in what the game says";
    }
}

// Entering a score, step by step: whatever goes wrong with the account check,
// the period, the upload or the entry, the player reads why, nothing after the
// failed step is sent, and the adventure ends as it always does.
TEST_F(OnlineFaults, EnteringAScore) {
    struct Case {
        const char* step; // the request that goes wrong
        Fault fault;
        const char* box;
    };
    const Case cases[] = {
        {"checkidpass", Fault::Down, ranking_text::kNoNetwork},
        {"checkidpass", Fault::Slow, ranking_text::kNoNetwork},
        {"checkidpass", Fault::Error500, ranking_text::kNoNetwork},
        {"checkidpass", Fault::Huge200, ranking_text::kNoNetwork},
        {"checkidpass", Fault::Malformed, ranking_text::kRefused},
        {"getphase", Fault::Slow, ranking_text::kNoNetwork},
        {"getphase", Fault::Error500, ranking_text::kNoNetwork},
        {"getphase", Fault::Huge200, ranking_text::kNoNetwork},
        {"getphase", Fault::Malformed, ranking_text::kOutOfPeriod},
        {"ftp", Fault::Down, ranking_text::kUploadFailed},
        {"mode=entry", Fault::Slow, ranking_text::kEntryFailed},
        {"mode=entry", Fault::Error500, ranking_text::kEntryFailed},
        {"mode=entry", Fault::Huge200, ranking_text::kEntryFailed},
        {"mode=entry", Fault::Malformed, ranking_text::kEntryFailed},
    };
    for (const Case& c : cases) {
        std::string what = std::string(c.step) + ", " + named(c.fault);
        SCOPED_TRACE(what);
        const bool ftpDown = std::string(c.step) == "ftp";
        auto s = start(ftpDown ? Fault::Malformed : c.fault);
        if (ftpDown) s->g.ctx().online.ftpPort = FreeLocalPort();
        host.forget();
        std::vector<ScriptedHost::Rule> rules;
        if (!ftpDown) rules.push_back(faulty(c.step, c.fault, "0"));
        rules.push_back({"checkidpass", 200, 0, "1"});
        rules.push_back({"getphase", 200, 0, "1"});
        rules.push_back({"mode=entry", 200, 0, "0"});
        host.setRules(rules);
        EnterArea<CDungeonIr1>(s->g.ctx());
        s->g.frames(128);
        s->g.ctx().dungeon->score = 4321;

        std::string said = stderrOf([&] { dispatch(s->g.ctx(), kEnterScore); });
        EXPECT_TRUE(says(said, c.box)) << said;
        expectBounded(*s, what);
        EXPECT_NE(dynamic_cast<CDungeonTsuga*>(s->g.ctx().dungeon.get()), nullptr) << "home again";
        bool entrySent = false;
        for (const ScriptedHost::Request& r : host.requests())
            entrySent |= r.line.find("mode=entry") != std::string::npos;
        EXPECT_EQ(entrySent, std::string(c.step) == "mode=entry") << "nothing after the failed step";
        expectPlayable(s->g, what);
    }
}

// The period question at the village's board: a failure is said in the log,
// and an answer that is no period keeps the player where they stand.
TEST_F(OnlineFaults, AskingThePeriod) {
    struct Case {
        Fault fault;
        const char* line;
    };
    for (Case c : {Case{Fault::Down, ranking_text::kNoNetwork}, Case{Fault::Slow, ranking_text::kNoNetwork},
                   Case{Fault::Error500, ranking_text::kNoNetwork}, Case{Fault::Huge200, ranking_text::kNoNetwork},
                   Case{Fault::Malformed, ranking_text::kNoPeriodLine}}) {
        SCOPED_TRACE(named(c.fault));
        auto s = start(c.fault);
        host.setRules({faulty("getphase", c.fault, "1")});
        std::string before = s->g.ctx().dungeon->dungeonName;
        dispatch(s->g.ctx(), kAskPeriod);
        expectBounded(*s, named(c.fault));
        EXPECT_TRUE(s->g.logged(c.line));
        EXPECT_EQ(s->g.ctx().dungeon->dungeonName, before);
        expectPlayable(s->g, named(c.fault));
    }
}

// The second period's run counts time on the host's clock: without it the
// player is told at the start that this run can score no time, and plays on.
TEST_F(OnlineFaults, AskingTheHostsTime) {
    for (Fault f : {Fault::Slow, Fault::Error500, Fault::Huge200, Fault::Malformed}) {
        SCOPED_TRACE(named(f));
        auto s = start(f);
        host.setRules({{"getphase", 200, 0, "3"}, faulty("time.cgi", f, "5000", "soon")});
        dispatch(s->g.ctx(), kAskPeriod);
        expectBounded(*s, named(f));
        auto* ir2 = dynamic_cast<CDungeonIr2*>(s->g.ctx().dungeon.get());
        ASSERT_NE(ir2, nullptr) << "the second period's dungeon";
        EXPECT_EQ(ir2->startServerTime, std::nullopt);
        EXPECT_TRUE(s->g.logged(ranking_text::kNoServerTime));
        expectPlayable(s->g, named(f));
    }
}

// The ranking screen fetches the period and the ten rows as it opens: when
// either fails the internet table says it could not receive them (under the
// notice that no period is known), instead of showing a ranking without scores.
TEST_F(OnlineFaults, OpeningTheRankingScreen) {
    struct Case {
        const char* step;
        Fault fault;
        int phase; // the screen's period, 0 for none
    };
    const std::string broken = "name-without-score\nsecond\n";
    const Case cases[] = {
        {"getphase", Fault::Down, 0},      {"getphase", Fault::Slow, 0},      {"getphase", Fault::Error500, 0},
        {"getphase", Fault::Huge200, 0},   {"getphase", Fault::Malformed, 0}, {"mode=view", Fault::Slow, 1},
        {"mode=view", Fault::Error500, 1}, {"mode=view", Fault::Huge200, 1},  {"mode=view", Fault::Malformed, 1},
    };
    for (const Case& c : cases) {
        std::string what = std::string(c.step) + ", " + named(c.fault);
        SCOPED_TRACE(what);
        auto s = start(c.fault);
        host.setRules({faulty(c.step, c.fault, c.step == std::string("getphase") ? "1" : tenRows(), broken),
                       {"getphase", 200, 0, "1"},
                       {"mode=view", 200, 0, tenRows()}});
        FieldGame& g = s->g;
        dispatch(g.ctx(), DISPOSE_IN_TSUGA);
        g.frames(128);
        g.put(g.player(), 6, 5);
        g.player().facing = 0; // the ranking board
        g.ctx().choice->active = false;
        g.frame({Z});
        g.frame();
        expectBounded(*s, what);
        ASSERT_EQ(g.ctx().mode, MODE_LEADERBOARD);
        CRanking& r = *g.ctx().ranking;
        EXPECT_EQ(r.netPhase, c.phase);
        EXPECT_TRUE(r.netUnread);
        if (c.phase) {
            for (int score : r.netScores) EXPECT_EQ(score, 0) << "no row of a broken answer";
        }
        g.frame({Left});
        g.frame();
        EXPECT_EQ(r.tableNo, CRanking::kInternetTable);
        g.frame({Right});
        g.frame();
        EXPECT_EQ(r.tableNo, 0) << "the screen answers the buttons";
        g.frame({X});
        g.frame();
        expectPlayable(g, what);
    }
}

// The list of published dungeons: a failed or unreadable list is said in the
// log, the screen shows no entry, and cancel leaves it.
TEST_F(OnlineFaults, ListingPublishedDungeons) {
    struct Case {
        Fault fault;
        const char* line;
    };
    for (Case c : {Case{Fault::Down, "ダンジョンの一覧を受け取れませんでした"},
                   Case{Fault::Slow, "ダンジョンの一覧を受け取れませんでした"},
                   Case{Fault::Error500, "ダンジョンの一覧を受け取れませんでした"},
                   Case{Fault::Huge200, "ダンジョンの一覧を受け取れませんでした"},
                   Case{Fault::Malformed, "ダンジョンの一覧を読めませんでした"}}) {
        SCOPED_TRACE(named(c.fault));
        auto s = start(c.fault);
        host.setRules({faulty("/re/log.dat", c.fault, "7<>洞窟<>作者<>1<>3<>1<>0<>0<>0<>c\n",
                              "<html>\n<body>not a list</body>\n</html>\n")});
        dispatch(s->g.ctx(), DISPOSE_TONET);
        expectBounded(*s, named(c.fault));
        EXPECT_EQ(s->g.ctx().mode, MODE_SELECTDUNGEON);
        EXPECT_EQ(s->g.ctx().selectDungeon->count, 0);
        EXPECT_TRUE(s->g.logged(c.line));
        s->g.frame({Down});
        s->g.frame({Z});
        s->g.frame();
        EXPECT_EQ(s->g.ctx().mode, MODE_SELECTDUNGEON) << "deciding on nothing does nothing";
        s->g.frame({X});
        s->g.frame();
        expectPlayable(s->g, named(c.fault));
    }
}

// Downloading a chosen dungeon: a failed, oversized or cut-off file is named
// in the log and never entered; the screen stays and what the player carries
// stays. A whole file is entered.
TEST_F(OnlineFaults, DownloadingAPublishedDungeon) {
    const std::vector<uint8_t> whole = DunBytes(3, {{2, 0xA0, {3, 12}, {100}}, {13, 0x40, {30}, {10}}});
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 270); // inside the first floor's record
    const std::string wholeText(whole.begin(), whole.end()), cutText(cut.begin(), cut.end());
    // No fault: the same path with a sound host, where the file is entered.
    for (std::optional<Fault> fault :
         {std::optional<Fault>{Fault::Slow}, std::optional<Fault>{Fault::Error500},
          std::optional<Fault>{Fault::Huge200}, std::optional<Fault>{Fault::Malformed}, std::optional<Fault>{}}) {
        const char* what = fault ? named(*fault) : "whole file";
        SCOPED_TRACE(what);
        auto s = start(Fault::Malformed);
        host.setRules({{"/re/log.dat", 200, 0, "7<>洞窟<>作者<>1<>3<>1<>0<>0<>0<>c\n"},
                       fault ? faulty("/re/cd/cd_7.dun", *fault, wholeText, cutText)
                             : ScriptedHost::Rule{"/re/cd/cd_7.dun", 200, 0, wholeText}});
        FieldGame& g = s->g;
        g.giveItem(100);
        dispatch(g.ctx(), DISPOSE_TONET);
        ASSERT_EQ(g.ctx().selectDungeon->count, 1);
        g.frame({Z});
        g.frame();
        expectBounded(*s, what);
        EXPECT_FALSE(std::filesystem::exists(s->folder.custum() / "_tmp.dun")) << "no download left behind";
        if (!fault) {
            EXPECT_NE(dynamic_cast<CDungeonCustum*>(g.ctx().dungeon.get()), nullptr);
            expectPlayable(g, what);
            continue;
        }
        EXPECT_EQ(g.ctx().mode, MODE_SELECTDUNGEON);
        EXPECT_TRUE(g.logged("洞窟：")) << "the dungeon is named with what is wrong";
        EXPECT_EQ(dynamic_cast<CDungeonCustum*>(g.ctx().dungeon.get()), nullptr);
        EXPECT_NE(g.player().inventory[0], -1) << "what the player carries stays";
        g.frame({X});
        g.frame();
        expectPlayable(g, what);
    }
}

// Posting never changes the game: the exchange of the request token and the
// post itself end within their time whatever the service does; a failed
// exchange keeps the request token for the next start; nothing is said.
TEST_F(OnlineFaults, PostingAStatus) {
    for (Fault f : {Fault::Down, Fault::Slow, Fault::Error500, Fault::Huge200, Fault::Malformed}) {
        SCOPED_TRACE(named(f));
        auto s = start(f);
        GameContext& ctx = s->g.ctx();
        const int port = f == Fault::Down ? FreeLocalPort() : host.port();
        host.setRules(
            {faulty("/oauth/access_token", f, "oauth_token=at&oauth_token_secret=as&user_id=1", "no tokens here"),
             faulty("/statuses/update.xml", f, "<status/>")});
        ASSERT_TRUE(WriteOAuthFile("oauth", "rt&rs", scramblerKeys().credentials));
        const std::string fileBefore = readWhole("oauth");
        ctx.postingEnabled = ctx.postOnStart = 1;
        ctx.postUseOAuth = 1;
        ctx.posting =
            std::make_unique<CPosting>(PostingService{"http", "127.0.0.1:" + std::to_string(port), "ckey", "csecret"});
        std::string said = stderrOf([&] {
            ctx.posting->initPosting(ctx);
            EXPECT_EQ(ctx.posting->accessToken, "");
            ctx.posting->accessToken = "at";
            ctx.posting->accessSecret = "as";
            PostStart(ctx);
        });
        expectBounded(*s, named(f));
        EXPECT_EQ(s->net->exchanges.size(), 2u) << "the exchange and the post, each once";
        EXPECT_EQ(readWhole("oauth"), fileBefore) << "the request token is kept";
        EXPECT_EQ(said, "");
        expectPlayable(s->g, named(f));
    }
}
