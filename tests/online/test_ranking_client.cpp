// The internet ranking as the player meets it: the account check, entering a
// score with its replay, the period question and the ranking screen's view,
// against a host that answers as each test tells it.
#include "fake_net.h"

#include "actors/player.h"
#include "online/ranking_client.h"
#include "story/dispatcher.h"
#include "story/ranking.h"
#include "support/field_game.h"
#include "world/ranking_areas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {"#######", "#..@..#", "#######"};
constexpr const char* kHost = "http://rank.test:80";

// The fake network in the game and the ranking's hosts in its settings.
class RankingNet : public ::testing::Test {
protected:
    // The game with a fake network and an account; the fake stays the game's.
    FakeNet& connect(FieldGame& g, const char* id = "abc", const char* pass = "pw") {
        auto net = std::make_unique<FakeNet>();
        FakeNet& fake = *net;
        g.ctx().net = std::move(net);
        g.ctx().online.rankingHost = "rank.test";
        g.ctx().online.ftpHost = "ftp.test";
        g.ctx().online.ftpUser = "vesk";
        setAccount(g.ctx(), id, pass);
        return fake;
    }
    static void setAccount(GameContext& ctx, const char* id, const char* pass) {
        std::memset(ctx.irId, 0, sizeof ctx.irId);
        std::memset(ctx.irPassword, 0, sizeof ctx.irPassword);
        std::strncpy(ctx.irId, id, sizeof ctx.irId - 1);
        std::strncpy(ctx.irPassword, pass, sizeof ctx.irPassword - 1);
    }
};

template <class Area> void enter(FieldGame& g) {
    EnterArea<Area>(g.ctx());
    g.frames(128);
}

// 09:05:07 on the 3rd.
std::tm uploadTime() {
    std::tm t{};
    t.tm_mday = 3, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 7;
    return t;
}

// The values of a query, decoded, in order; the parameter names beside them.
std::vector<std::pair<std::string, std::string>> queryOf(const std::string& url) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string q = url.substr(url.find('?') + 1);
    std::size_t start = 0;
    for (;;) {
        std::size_t amp = q.find('&', start);
        std::string part = q.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        std::size_t eq = part.find('=');
        std::string value, raw = part.substr(eq + 1);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '%' && i + 2 < raw.size()) {
                value += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                value += raw[i];
            }
        }
        out.emplace_back(part.substr(0, eq), value);
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

} // namespace

// The start-up check: "1" (with or without a line feed) lets the game start,
// anything else refuses the account, and a host that cannot be reached is only
// reported; nothing is asked without an account.
TEST_F(RankingNet, TheStartUpCheckAcceptsOnlyAShortOne) {
    struct Case {
        const char* id;
        const char* pass;
        const char* body; // null: the host cannot be reached
        AccountCheck expected;
    };
    for (Case c : {Case{"abc", "pw", "1", AccountCheck::Accepted}, Case{"abc", "pw", "1\n", AccountCheck::Accepted},
                   Case{"abc", "", "1", AccountCheck::Accepted}, Case{"abc", "pw", "0001", AccountCheck::Refused},
                   Case{"abc", "pw", "0", AccountCheck::Refused}, Case{"abc", "pw", "", AccountCheck::Refused},
                   Case{"abc", "pw", nullptr, AccountCheck::NoNetwork}, Case{"", "", "1", AccountCheck::NoAccount}}) {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        FakeNet& net = connect(g, c.id, c.pass);
        if (c.body) net.answer("checkidpass", c.body);
        EXPECT_EQ(CheckAccount(g.ctx()), c.expected) << c.id << "/" << (c.body ? c.body : "(none)");
        EXPECT_EQ(net.requests.size(), c.expected == AccountCheck::NoAccount ? 0u : 1u);
    }
    FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
    setAccount(g.ctx(), "abc", "pw");
    EXPECT_EQ(CheckAccount(g.ctx()), AccountCheck::NoNetwork) << "no network client at all";
}

// A whole entry: account, period, the replay under the id and the time, then
// the entry with the run's score and the replay's name.
TEST_F(RankingNet, AnEntryUploadsTheReplayThenRegistersTheScore) {
    FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
    enter<CDungeonIr1>(g);
    FakeNet& net = connect(g);
    net.answer("checkidpass", "1");
    net.answer("getphase", "2");
    net.answer("mode=entry", "0");
    g.ctx().dungeon->score = 1234;

    EXPECT_EQ(EnterScore(g.ctx(), uploadTime()), std::nullopt);

    ASSERT_EQ(net.requests.size(), 4u);
    EXPECT_EQ(net.requests[0].url, std::string(kHost) + "/re/checkidpass.cgi?id=abc&pass=pw");
    EXPECT_EQ(net.requests[1].url, std::string(kHost) + "/re/getphase.cgi");
    EXPECT_EQ(net.requests[2].kind, "FTP");
    EXPECT_EQ(net.requests[2].url, "ftp://ftp.test:21/abc03090507.rpy");
    EXPECT_EQ(net.requests[2].user, "vesk");
    EXPECT_FALSE(net.requests[2].data.empty()) << "the run's replay goes up";
    EXPECT_EQ(net.requests[3].url,
              std::string(kHost) + "/re/ranking.cgi?mode=entry&id=abc&pass=pw&score=1234&replay=abc03090507.rpy");
}

// What goes wrong on the way shows its box, and nothing after it is sent: a
// refused account or a closed period uploads nothing, a failed upload registers
// nothing; a host that stays long-winded is asked three times, not for ever.
TEST_F(RankingNet, AFailedStepStopsTheEntryWithItsBox) {
    struct Case {
        const char* what;
        const char* account;
        const char* phase;
        bool uploads;
        const char* entry;
        const char* box;
        int ftp, entries;
    };
    const std::string longAnswer(200, 'x');
    for (Case c : {
             Case{"refused", "0", "2", true, "0", ranking_text::kRefused, 0, 0},
             Case{"long account answers", longAnswer.c_str(), "2", true, "0", ranking_text::kRefused, 0, 0},
             Case{"out of period", "1", "3", true, "0", ranking_text::kOutOfPeriod, 0, 0},
             Case{"long phase answers", "1", longAnswer.c_str(), true, "0", ranking_text::kOutOfPeriod, 0, 0},
             Case{"upload failed", "1", "1", false, "0", ranking_text::kUploadFailed, 1, 0},
             Case{"file lock", "1", "1", true, "1", ranking_text::kFileLock, 1, 1},
             Case{"long entry answers", "1", "1", true, longAnswer.c_str(), ranking_text::kEntryFailed, 1, 3},
             Case{"entry unanswered", "1", "1", true, nullptr, ranking_text::kEntryFailed, 1, 1},
         }) {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        enter<CDungeonIr1>(g);
        FakeNet& net = connect(g);
        net.answer("checkidpass", c.account);
        net.answer("getphase", c.phase);
        if (c.entry) net.answer("mode=entry", c.entry);
        if (!c.uploads) net.ftpAnswer = {false, 0, {}, "connection refused"};

        std::optional<std::string> box = EnterScore(g.ctx(), uploadTime());
        ASSERT_TRUE(box) << c.what;
        EXPECT_EQ(*box, c.box) << c.what;
        EXPECT_EQ(net.count("FTP"), c.ftp) << c.what;
        EXPECT_EQ(static_cast<int>(net.matching("mode=entry").size()), c.entries) << c.what;
    }
}

// Each ranking dungeon takes its score only in its own period; the others any time.
TEST_F(RankingNet, EachRankingDungeonHasItsPeriod) {
    struct Case {
        void (*enter)(FieldGame&);
        int phase;
        bool accepted;
    };
    for (Case c :
         {Case{enter<CDungeonIr1>, 0, true}, Case{enter<CDungeonIr1>, 2, true}, Case{enter<CDungeonIr1>, 3, false},
          Case{enter<CDungeonIr2>, 2, false}, Case{enter<CDungeonIr2>, 3, true}, Case{enter<CDungeonIr2>, 4, true},
          Case{enter<CDungeonIr2>, 5, false}, Case{enter<CDungeonIr3>, 5, true}, Case{enter<CDungeonIr3>, 6, true},
          Case{enter<CDungeonIr3>, 7, false}, Case{enter<CDungeonIrFinal>, 6, false},
          Case{enter<CDungeonIrFinal>, 7, true}, Case{enter<CDungeonIrFinal>, 9, true},
          Case{enter<CDungeonEast>, 0, true}, Case{enter<CDungeonEast>, 9, true}}) {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        c.enter(g);
        FakeNet& net = connect(g);
        net.answer("checkidpass", "1");
        net.answer("getphase", std::to_string(c.phase));
        net.answer("mode=entry", "0");
        std::optional<std::string> box = EnterScore(g.ctx(), uploadTime());
        EXPECT_EQ(!box, c.accepted) << g.ctx().dungeon->dungeonName << " phase " << c.phase;
        if (!c.accepted) {
            EXPECT_EQ(box.value_or(""), ranking_text::kOutOfPeriod);
        }
    }
}

// Ids and passwords carrying the query's own characters change nothing of the
// request: every value reaches the host encoded and whole. An id that could
// name another path on the server uploads nothing.
TEST_F(RankingNet, NoValueChangesTheRequest) {
    struct Case {
        const char* id;
        const char* pass;
    };
    for (Case c : {Case{"abc", "a&b=c"}, Case{"abc", "#x y"}, Case{"abc", "../p/q"}, Case{"abc", "p\r\nq"},
                   Case{"a&b", "pw"}, Case{"a=b#c", "pw"}, Case{"a b", "pw"}, Case{"../x", "pw"}, Case{"a/b", "pw"},
                   Case{"a\r\nQUIT", "pw"}, Case{"..", "pw"}}) {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        enter<CDungeonIr1>(g);
        FakeNet& net = connect(g, c.id, c.pass);
        net.answer("checkidpass", "1");
        net.answer("getphase", "1");
        net.answer("mode=entry", "0");
        std::optional<std::string> box = EnterScore(g.ctx(), uploadTime());

        for (const FakeNet::Request& r : net.requests) {
            EXPECT_EQ(r.url.find_first_of(" #\r\n"), std::string::npos) << r.url;
            if (r.kind == "FTP") {
                std::string path = r.url.substr(std::string("ftp://ftp.test:21/").size());
                EXPECT_EQ(path.find_first_of("/\\"), std::string::npos) << r.url;
                EXPECT_EQ(path.find(".."), std::string::npos) << r.url;
            }
        }
        auto account = queryOf(net.requests.at(0).url);
        ASSERT_EQ(account.size(), 2u) << net.requests[0].url;
        EXPECT_EQ(account[0], (std::pair<std::string, std::string>{"id", c.id}));
        EXPECT_EQ(account[1], (std::pair<std::string, std::string>{"pass", c.pass}));

        if (std::strcmp(c.id, "abc") != 0) {
            EXPECT_EQ(box.value_or(""), ranking_text::kBadId) << c.id;
            EXPECT_EQ(net.count("FTP"), 0) << c.id;
            EXPECT_TRUE(net.matching("mode=entry").empty()) << c.id;
            continue;
        }
        ASSERT_EQ(box, std::nullopt) << c.pass;
        auto entry = queryOf(net.matching("mode=entry").at(0).url);
        ASSERT_EQ(entry.size(), 5u);
        EXPECT_EQ(entry[0].first, "mode");
        EXPECT_EQ(entry[1], (std::pair<std::string, std::string>{"id", "abc"}));
        EXPECT_EQ(entry[2], (std::pair<std::string, std::string>{"pass", c.pass}));
        EXPECT_EQ(entry[4], (std::pair<std::string, std::string>{"replay", "abc03090507.rpy"}));
    }
}

TEST_F(RankingNet, TheReplaysNameIsTheIdAndTheTime) {
    EXPECT_EQ(RemoteReplayName("abc", uploadTime()), "abc03090507.rpy");
    for (const char* bad : {"", "a/b", "a\\b", "..", "a.b", "a b", "a\nb", "\x82\xa0"})
        EXPECT_FALSE(SafeRankingId(bad)) << bad;
    for (const char* good : {"abc", "A-1_z", "12345678"}) EXPECT_TRUE(SafeRankingId(good)) << good;
}

// Entering a score ends the adventure whatever happened: a failed entry shows
// its message and the player is home, empty-handed.
TEST_F(RankingNet, EnteringAScoreAlwaysEndsTheAdventure) {
    for (bool withNetwork : {true, false}) {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        enter<CDungeonIr1>(g);
        if (withNetwork) {
            FakeNet& net = connect(g);
            net.answer("checkidpass", "0");
        } else {
            setAccount(g.ctx(), "abc", "pw");
        }
        g.giveItem(100);
        testing::internal::CaptureStderr();
        dispatch(g.ctx(), kEnterScore);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(withNetwork ? ranking_text::kRefused : ranking_text::kNoNetwork), std::string::npos)
            << said;
        EXPECT_NE(dynamic_cast<CDungeonTsuga*>(g.ctx().dungeon.get()), nullptr) << "home";
        for (int item : g.player().inventory) EXPECT_EQ(item, -1);
        g.frames(60);
    }
}

// The period question leads into the period's dungeon, or says no period runs.
TEST_F(RankingNet, ThePeriodQuestionLeadsToItsDungeon) {
    struct Case {
        const char* phase;
        const char* dungeon; // null: no period
    };
    for (Case c : {Case{"1", "IR Phase1"}, Case{"2", "IR Phase1"}, Case{"3", "IR Phase2"}, Case{"4", "IR Phase2"},
                   Case{"5", "IR Phase3"}, Case{"6", "IR Phase3"}, Case{"7", "IR Final"}, Case{"8", "IR Final"},
                   Case{"0", nullptr}, Case{"9", nullptr}, Case{"-1", nullptr}, Case{"", nullptr}}) {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        FakeNet& net = connect(g);
        net.answer("getphase", c.phase);
        net.answer("time.cgi", "5000");
        dispatch(g.ctx(), kAskPeriod);
        if (c.dungeon) {
            EXPECT_STREQ(g.ctx().dungeon->dungeonName, c.dungeon) << c.phase;
            EXPECT_EQ(g.ctx().dungeon->DungeonId(), -1) << "no local table";
        } else {
            EXPECT_TRUE(g.logged(ranking_text::kNoPeriodLine)) << c.phase;
        }
        g.frames(130);
    }
    // The second period's run remembers when it began, for its time score.
    FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
    FakeNet& net = connect(g);
    net.answer("getphase", "3");
    net.answer("time.cgi", "5000");
    dispatch(g.ctx(), kAskPeriod);
    auto* ir2 = dynamic_cast<CDungeonIr2*>(g.ctx().dungeon.get());
    ASSERT_NE(ir2, nullptr);
    EXPECT_EQ(ir2->startServerTime, 5000);
}

TEST_F(RankingNet, WithoutANetworkThePeriodQuestionSaysSo) {
    FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
    std::string before = g.ctx().dungeon->dungeonName;
    dispatch(g.ctx(), kAskPeriod);
    EXPECT_TRUE(g.logged(ranking_text::kNoNetwork));
    EXPECT_EQ(g.ctx().dungeon->dungeonName, before);
    g.frames(60, {Z});
}

// The ranking screen's view: ten rows from a good answer; a short one fills
// what it has, names cut to 15 bytes; a malformed or oversized one, or none,
// leaves the view empty.
TEST_F(RankingNet, TheNetViewTakesOnlyAGoodAnswer) {
    std::string good;
    for (int i = 0; i < 10; ++i) good += "name" + std::to_string(i) + "," + std::to_string(1000 - i) + "\n";
    const std::string longName(40, 'n');
    struct Case {
        const char* what;
        std::string body;
        int rows;
    };
    for (const Case& c : {Case{"good", good, 10}, Case{"short", longName + ",77\nb,2\nc,3", 3},
                          Case{"no comma", "a,1\nbroken\nc,3\n", 0}, Case{"no number", "a,1\nb,x\n", 0},
                          Case{"too short", "1", 0}, Case{"1 MB", std::string(1 << 20, 'a'), 0}}) {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        FakeNet& net = connect(g);
        net.answer("getphase", "3");
        net.answer("mode=view", c.body);
        CRanking& r = *g.ctx().ranking;
        r.netNames[5] = {'o', 'l', 'd'};
        r.netScores[5] = 99;
        r.enterScreen(g.ctx());
        EXPECT_EQ(r.netPhase, 2) << c.what;
        for (int i = 0; i < CRanking::kRows; ++i) {
            std::string name(r.netNames[i].data(), strnlen(r.netNames[i].data(), 16));
            EXPECT_LT(name.size(), 16u);
            if (i >= c.rows) {
                EXPECT_EQ(name, "") << c.what << " row " << i;
                EXPECT_EQ(r.netScores[i], 0) << c.what << " row " << i;
            }
        }
        if (c.rows == 10) {
            EXPECT_STREQ(r.netNames[0].data(), "name0");
            EXPECT_EQ(r.netScores[9], 991);
        }
        if (c.rows == 3) {
            EXPECT_EQ(std::string(r.netNames[0].data()), std::string(15, 'n'));
            EXPECT_EQ(r.netScores[0], 77);
            EXPECT_EQ(r.netScores[2], 3);
        }
    }
    // The phases the screen names: 1, 3, 5 and 7; the rest show no period.
    for (auto [answer, phase] : {std::pair{"1", 1}, {"2", 0}, {"3", 2}, {"5", 3}, {"7", 4}, {"8", 0}}) {
        FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
        FakeNet& net = connect(g);
        net.answer("getphase", answer);
        g.ctx().ranking->enterScreen(g.ctx());
        EXPECT_EQ(g.ctx().ranking->netPhase, phase) << answer;
    }
    FieldGame g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped);
    g.ctx().ranking->enterScreen(g.ctx());
    EXPECT_EQ(g.ctx().ranking->netPhase, 0) << "no network";
}
