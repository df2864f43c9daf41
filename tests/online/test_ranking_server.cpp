// The reference ranking host against the game's own client code: accounts and
// the decoding of what the game sends, a recorded run entered for real and
// judged by playing it back, and a custom dungeon published, listed,
// downloaded and entered.
#include "online/dun_bytes.h"
#include "online/ranking_client.h"
#include "online/select_dungeon.h"
#include "online/select_dungeon_fixture.h"
#include "online/server_fixture.h"
#include "platform/net.h"
#include "shell/online_settings.h"
#include "story/dispatcher.h"
#include "story/ranking.h"
#include "support/floor_change.h"
#include "world/custom_dungeon.h"
#include "world/ranking_areas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fstream>

using namespace vesk;
using namespace vesk::test;

namespace {

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's own client, talking to the host on its port.
class HostClient {
public:
    explicit HostClient(int port) : base_("http://127.0.0.1:" + std::to_string(port)), net_(MakeNetClient()) {}
    NetAnswer get(const std::string& pathAndQuery) { return net_->get(base_ + pathAndQuery, limits()); }
    // multipart/form-data, one part per field.
    NetAnswer publish(const std::vector<std::pair<std::string, std::string>>& fields) {
        const std::string boundary = "vesk-form-boundary-7d1f";
        std::string body;
        for (const auto& [name, value] : fields)
            body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"" +
                    (name == "dun" ? "; filename=\"d.dun\"\r\nContent-Type: application/octet-stream" : "") +
                    "\r\n\r\n" + value + "\r\n";
        body += "--" + boundary + "--\r\n";
        return net_->post(base_ + "/re/publish", {"Content-Type: multipart/form-data; boundary=" + boundary}, body,
                          limits());
    }
    std::string checkIdPass(const std::string& id, const std::string& pass) {
        NetAnswer a = get("/re/checkidpass.cgi?id=" + PercentEncode(id) + "&pass=" + PercentEncode(pass));
        return a.ok ? a.body : "error " + std::to_string(a.status);
    }
    NetAnswer enter(const std::string& id, const std::string& pass, long long score, const std::string& replay) {
        return get("/re/ranking.cgi?mode=entry&id=" + PercentEncode(id) + "&pass=" + PercentEncode(pass) +
                   "&score=" + std::to_string(score) + "&replay=" + PercentEncode(replay));
    }

private:
    static NetLimits limits() { return {.maxBytes = 64 * 1024, .timeoutSeconds = 10}; }
    std::string base_;
    std::unique_ptr<NetClient> net_;
};

// Ten lines "name,score"; the ones nobody holds are ",0".
std::string tenLines(const std::vector<std::string>& held) {
    std::string out;
    for (std::size_t i = 0; i < 10; ++i) out += (i < held.size() ? held[i] : ",0") + "\n";
    return out;
}

std::string asText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

} // namespace

TEST(RankingServer, AccountsPhasesAndWhatTheGameSendsAreReadExactly) {
    RankingHostFixture host("server-accounts");
    // Every byte a password may hold reaches the digest as it is.
    const std::string tricky = "p&=# /..%+\r\n\x82\xa0";
    ASSERT_EQ(host.operate({"account", "add", "ab_1", tricky}), 0);
    ASSERT_EQ(host.operate({"account", "add", "a", "x"}), 0);
    EXPECT_NE(host.operate({"account", "add", "a", "other"}), 0) << "an id is taken once";
    for (const char* id : {"a&b", "a=b", "a b", "../a", "a/b", "a%41", "a+b", "\x82\xa0", "ninechars", ""})
        EXPECT_NE(host.operate({"account", "add", id, "x"}), 0) << "the game never uploads the id " << id;
    ASSERT_EQ(host.operate({"phase", "3"}), 0);
    ASSERT_TRUE(host.start()) << "vesk-server or pyftpdlib did not start";
    HostClient client(host.httpPort());

    struct Case {
        std::string id, pass, answer;
    };
    const std::vector<Case> cases = {
        {"ab_1", tricky, "1"},
        {"ab_1", tricky.substr(0, tricky.size() - 1), "0"},
        {"ab_1", tricky + "x", "0"},
        {"AB_1", tricky, "0"},
        {"a", "x", "1"},
        {"a&b", "x", "0"}, // never the account "a"
        {"a", "x&id=ab_1", "0"},
        {"a#", "x", "0"},
        {"a", "", "0"},
        {"", "", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(client.checkIdPass(c.id, c.pass), c.answer) << c.id << " / " << c.pass;
    // Unencoded, a value cut by '&' or given twice is no question the game asks.
    EXPECT_EQ(client.get("/re/checkidpass.cgi?id=a&pass=x&pass=y").status, 400);
    EXPECT_EQ(client.get("/re/checkidpass.cgi?id=a").status, 400);
    EXPECT_EQ(client.get("/re/ranking.cgi?mode=delete").status, 400);

    EXPECT_EQ(client.get("/re/getphase.cgi").body, "3");
    EXPECT_EQ(client.get("/re/ranking.cgi?mode=view").body, tenLines({})) << "phase 3 shows the second period";
    ASSERT_EQ(host.operate({"phase", "2"}), 0);
    EXPECT_EQ(client.get("/re/getphase.cgi").body, "2");
    EXPECT_EQ(client.get("/re/ranking.cgi?mode=view").body, "") << "phase 2 shows nothing";
    long long serverTime = ReadServerNumber(client.get("/re/time.cgi").body);
    EXPECT_LE(std::llabs(serverTime - static_cast<long long>(std::time(nullptr))), 5);

    // Entries refused before any run is played: never the lock answer "1".
    const std::vector<std::tuple<std::string, std::string, std::string, const char*>> refused = {
        {"a", "wrong", "a01020304.rpy", "a wrong password"},
        {"a", "x", "ab_101020304.rpy", "another account's replay"},
        {"a", "x", "../a01020304.rpy", "a path"},
        {"a", "x", "a0102030.rpy", "seven digits"},
        {"a", "x", "a01020304.rpy/..", "a path after the name"},
        {"a", "x", "a01020304.rpy", "a replay never uploaded"},
    };
    for (const auto& [id, pass, replay, why] : refused) {
        NetAnswer a = client.enter(id, pass, 1000, replay);
        EXPECT_FALSE(a.ok) << why;
        EXPECT_NE(ReadServerNumber(a.body), 1) << why;
    }
    EXPECT_EQ(client.get("/re/ranking.cgi?mode=entry&id=a&pass=x&score=12x&replay=a01020304.rpy").status, 400);

    // Dungeon numbers are plain numbers, nothing else reaches the store.
    EXPECT_EQ(client.get("/re/cd/cd_1.dun").status, 404);
    EXPECT_EQ(client.get("/re/cd/cd_..%2F..%2Fvesk-server.sqlite").status, 404);
    EXPECT_EQ(client.get("/re/cd/cd_-1.dun").status, 404);

    ASSERT_EQ(host.operate({"account", "remove", "a"}), 0);
    EXPECT_EQ(client.checkIdPass("a", "x"), "0");

    std::string log = slurp(host.log());
    EXPECT_NE(log.find("GET /re/checkidpass.cgi"), std::string::npos) << "requests are logged";
    EXPECT_EQ(log.find("pass="), std::string::npos) << "never a query";
    EXPECT_EQ(log.find("x&id"), std::string::npos);
    EXPECT_EQ(log.find("p&=#"), std::string::npos);
    EXPECT_EQ(slurp(host.data() / "vesk-server.sqlite").find("p&=#"), std::string::npos) << "never in clear";
}

namespace {

// A working folder for the game, its data linked from the build, its settings
// pointing at the host, written by the configuration tool as a player would.
class PlayerRoot {
public:
    PlayerRoot(const std::string& name, const RankingHostFixture& host, const std::string& id, const std::string& pass)
        : folder_(name) {
        for (const auto& entry : std::filesystem::directory_iterator(VESK_GAME_DIR))
            std::filesystem::create_symlink(entry.path(), path() / entry.path().filename());
        set("ranking-id", id);
        set("ranking-password", pass, true);
        set("ranking-host", "127.0.0.1");
        set("ranking-port", std::to_string(host.httpPort()));
        set("ftp-port", std::to_string(host.ftpPort()));
        set("ftp-user", RankingHostFixture::kFtpUser);
        set("ftp-password", RankingHostFixture::kFtpPassword, true);
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    void set(const std::string& key, const std::string& value, bool secret = false) {
        // Secrets go in on standard input, as the tool asks for them.
        std::string command = secret ? "printf '%s\\n' '" + value + "' | " : std::string();
        command += std::string(VESK_CONFIG_BINARY) + " --root " + path().string() + " set " + key + " " +
                   (secret ? "-" : "'" + value + "'") + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << key;
    }
    TempFolder folder_;
};

// Records a run with the game's autopilot, entered by `entry`; the replay's bytes.
std::string recordRun(const std::filesystem::path& root, int entry, int seed) {
    std::filesystem::path replay = root / ("run" + std::to_string(entry) + ".rpy");
    int code = RunProgram({VESK_BINARY, "--root", root.string(), "--headless", "--render", "none", "--enter",
                           std::to_string(entry), "--autopilot", "--seed", std::to_string(seed), "--save-replay",
                           replay.string()},
                          120);
    EXPECT_EQ(code, 0) << "recording a run entered by " << entry;
    return slurp(replay);
}

// Puts a replay on the host the way the game does: by FTP, in binary.
bool uploadByFtp(const RankingHostFixture& host, const std::string& name, const std::string& bytes) {
    std::unique_ptr<NetClient> net = MakeNetClient();
    return net
        ->ftpPut("ftp://127.0.0.1:" + std::to_string(host.ftpPort()) + "/" + name, RankingHostFixture::kFtpUser,
                 RankingHostFixture::kFtpPassword, std::vector<uint8_t>(bytes.begin(), bytes.end()))
        .ok;
}

// The host's log once it holds `text`, waiting for a play-back that outlasts the client's patience.
std::string logWith(const RankingHostFixture& host, const std::string& text) {
    std::string log;
    for (int tries = 0; tries < 600 && (log = slurp(host.log())).find(text) == std::string::npos; ++tries)
        ::usleep(100 * 1000);
    return log;
}

// A stand-in for the game that prints these report lines, as the game's
// headless play-back does, and fails as a run that did not end would.
std::string standInGame(const RankingHostFixture& host, const std::vector<std::string>& report) {
    std::filesystem::path path = host.data() / "stand-in-game";
    std::ofstream script(path);
    script << "#!/bin/sh\n";
    for (const std::string& line : report) script << "echo '" << line << "'\n";
    script << "exit 1\n";
    script.close();
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

void expectRefused(HostClient& client, long long score, const std::string& replay, const char* why) {
    NetAnswer a = client.enter("runner", "pw-1", score, replay);
    EXPECT_FALSE(a.ok) << why;
    EXPECT_NE(ReadServerNumber(a.body), 1) << why << ": never the lock answer";
}

} // namespace

// The real game judges real recorded runs. The autopilot falls within the
// ranking dungeon's first floors, so these runs never reach the score entry.
TEST(RankingServer, UploadedRunsArePlayedBackByTheGameBeforeAnything) {
    RankingHostFixture host("server-judge");
    ASSERT_EQ(host.operate({"account", "add", "runner", "pw-1"}), 0);
    ASSERT_EQ(host.operate({"phase", "1"}), 0);
    ASSERT_TRUE(host.start()) << "vesk-server or pyftpdlib did not start";
    PlayerRoot player("server-judge-player", host, "runner", "pw-1");
    const std::string rankingRun = recordRun(player.path(), 98, 7);
    const std::string villageRun = recordRun(player.path(), 45, 7);
    ASSERT_FALSE(rankingRun.empty());
    ASSERT_FALSE(villageRun.empty());
    std::string tampered = rankingRun;
    tampered[tampered.size() / 2] = static_cast<char>(tampered[tampered.size() / 2] ^ 0x01);
    ASSERT_TRUE(uploadByFtp(host, "runner01010101.rpy", rankingRun));
    ASSERT_TRUE(uploadByFtp(host, "runner02020202.rpy", tampered));
    ASSERT_TRUE(uploadByFtp(host, "runner03030303.rpy", villageRun));
    EXPECT_EQ(slurp(host.uploads() / "runner01010101.rpy"), rankingRun) << "the upload is byte for byte";

    HostClient client(host.httpPort());
    expectRefused(client, 0, "runner01010101.rpy", "a run that never reaches the score entry");
    expectRefused(client, 0, "runner02020202.rpy", "one byte changed");
    expectRefused(client, 0, "runner03030303.rpy", "a run of a village dungeon");
    expectRefused(client, 0, "runner04040404.rpy", "never uploaded");
    for (const char* why : {"never reaches the score entry", "the game refused the replay", "began with action 45",
                            "runner04040404.rpy was not uploaded"})
        EXPECT_NE(logWith(host, why).find(why), std::string::npos) << why;
    EXPECT_EQ(client.get("/re/ranking.cgi?mode=view").body, tenLines({})) << "nothing refused is listed";
}

// The judging and the listing with a stand-in for the game, whose report says
// the run began in the first period's dungeon and entered 4321.
TEST(RankingServer, AJudgedScoreIsListedOnceAndShownOnTheRankingScreen) {
    RankingHostFixture host("server-list");
    std::string standIn =
        standInGame(host, {"replay: 10 frames, end checksum 0, recorded 0: DIFFERENT",
                           "replay: entered by action 98, 1 floors set up, 1 recorded", "replay: score entered 4321"});
    ASSERT_EQ(host.operate({"account", "add", "runner", "pw-1"}), 0);
    ASSERT_EQ(host.operate({"account", "add", "other", "pw-2"}), 0);
    ASSERT_EQ(host.operate({"phase", "2"}), 0);
    ASSERT_TRUE(host.start(standIn)) << "vesk-server or pyftpdlib did not start";
    for (const char* name : {"runner01010101.rpy", "runner02020202.rpy", "runner03030303.rpy", "other05050505.rpy"})
        ASSERT_TRUE(uploadByFtp(host, name, std::string("run ") + name));
    HostClient client(host.httpPort());

    expectRefused(client, 4322, "runner01010101.rpy", "a score the run does not enter");
    NetAnswer accepted = client.enter("runner", "pw-1", 4321, "runner01010101.rpy");
    EXPECT_TRUE(accepted.ok);
    EXPECT_EQ(accepted.body, "0");
    expectRefused(client, 4321, "runner01010101.rpy", "the same replay again");
    EXPECT_EQ(client.get("/re/ranking.cgi?mode=view").body, "") << "phase 2 takes entries but shows nothing";
    ASSERT_EQ(host.operate({"phase", "3"}), 0);
    expectRefused(client, 4321, "runner02020202.rpy", "a first-period run in the second period");
    EXPECT_EQ(client.get("/re/ranking.cgi?mode=view").body, tenLines({})) << "the second period has no scores";
    ASSERT_EQ(host.operate({"phase", "1"}), 0);
    EXPECT_TRUE(client.enter("runner", "pw-1", 4321, "runner03030303.rpy").ok);
    EXPECT_TRUE(client.enter("other", "pw-2", 4321, "other05050505.rpy").ok);
    // Each account once, with its best; an equal score goes to the earlier entry.
    EXPECT_EQ(client.get("/re/ranking.cgi?mode=view").body, tenLines({"runner,4321", "other,4321"}));

    // The ranking screen reads it from the host with the game's own client.
    FieldGame g{5, kSmallRoom, 1, FieldGame::Pixels::Skipped};
    g.ctx().net = MakeNetClient();
    g.ctx().online.rankingHost = "127.0.0.1";
    g.ctx().online.rankingPort = host.httpPort();
    FetchNetRanking(g.ctx(), *g.ctx().ranking);
    EXPECT_EQ(g.ctx().ranking->netPhase, 1);
    EXPECT_STREQ(g.ctx().ranking->netNames[0].data(), "runner");
    EXPECT_EQ(g.ctx().ranking->netScores[0], 4321);
    EXPECT_STREQ(g.ctx().ranking->netNames[1].data(), "other");
    EXPECT_STREQ(g.ctx().ranking->netNames[2].data(), "");
    EXPECT_EQ(g.ctx().ranking->netScores[2], 0);

    // The game's own entry at the end of the first period's dungeon: the replay
    // goes up by FTP, then the host judges it; a refusal is a failed entry, never a lock.
    GameContext& c = g.ctx();
    std::strncpy(c.irId, "runner", sizeof c.irId - 1);
    std::strncpy(c.irPassword, "pw-1", sizeof c.irPassword - 1);
    c.online.ftpPort = host.ftpPort();
    c.online.ftpUser = RankingHostFixture::kFtpUser;
    c.online.ftpPassword = RankingHostFixture::kFtpPassword;
    EnterArea<CDungeonIr1>(c);
    g.frames(128);
    TempFolder beside("server-list-game");
    ScopedCurrentPath here(beside.path()); // the game leaves its "ir.rpy" here
    std::tm upload{};
    upload.tm_mday = 9, upload.tm_hour = 8, upload.tm_min = 7, upload.tm_sec = 6;
    c.dungeon->score = 4000;
    EXPECT_EQ(EnterScore(c, upload), std::optional<std::string>(ranking_text::kEntryFailed));
    EXPECT_TRUE(std::filesystem::exists(host.uploads() / "runner09080706.rpy"));
    c.dungeon->score = 4321;
    upload.tm_sec = 5;
    EXPECT_EQ(EnterScore(c, upload), std::nullopt) << "the run's own score";
}

// The second period scores the host's time, which a run played back cannot know
// (it enters 0): the claim must be a time score the run's length allows.
TEST(RankingServer, TheSecondPeriodsTimeScoreFitsTheRunsLength) {
    RankingHostFixture host("server-timed");
    std::string standIn =
        standInGame(host, {"replay: score entered 0", "replay: 6000 frames, end checksum 0, recorded 0: DIFFERENT",
                           "replay: entered by action 99, 1 floors set up, 1 recorded"});
    ASSERT_EQ(host.operate({"account", "add", "runner", "pw-1"}), 0);
    ASSERT_EQ(host.operate({"phase", "3"}), 0);
    ASSERT_TRUE(host.start(standIn)) << "vesk-server or pyftpdlib did not start";
    for (const char* name : {"runner01010101.rpy", "runner02020202.rpy", "runner03030303.rpy"})
        ASSERT_TRUE(uploadByFtp(host, name, std::string("run ") + name));
    HostClient client(host.httpPort());
    // 6000 frames take at least 100 s: at most (4000 - 100) x 50.
    expectRefused(client, (4000 - 99) * 50, "runner01010101.rpy", "quicker than its own frames");
    expectRefused(client, (4000 - 200) * 50 + 25, "runner02020202.rpy", "not whole seconds");
    NetAnswer accepted = client.enter("runner", "pw-1", (4000 - 100) * 50, "runner03030303.rpy");
    EXPECT_TRUE(accepted.ok);
    EXPECT_EQ(accepted.body, "0");
}

TEST_F(SelectDungeonTest, APublishedDungeonIsListedDownloadedAndEntered) {
    RankingHostFixture host("server-dungeon");
    ASSERT_EQ(host.operate({"account", "add", "maker", "m-pass"}), 0);
    const std::vector<uint8_t> dungeon = DunBytes(3, {{2, 0xA0, {3, 12}, {100}}, {13, 0x40, {30}, {10}}});
    std::filesystem::path file = host.data() / "op.dun";
    WriteBytes(file, dungeon);
    ASSERT_EQ(host.operate({"publish", file.string(), "--title", "Op cave", "--author", "Operator", "--comment",
                            "first line\nsecond"}),
              0);
    WriteBytes(file, std::vector<uint8_t>(dungeon.begin(), dungeon.begin() + 258));
    EXPECT_NE(host.operate({"publish", file.string(), "--title", "Broken"}), 0) << "a file missing its floors";
    ASSERT_TRUE(host.start()) << "vesk-server or pyftpdlib did not start";
    HostClient client(host.httpPort());

    // Titles keep their bytes; what would break the list's lines is refused.
    struct Title {
        std::string title;
        bool listed;
    };
    const std::vector<Title> titles = {
        {"a&b=c#d e/..%+", true}, {"\x93\xb4\x8c\x41", true},   {"line\r\nbreak", false}, {"a,b", false},
        {"a<>b", false},          {"seventeen bytes!!", false},
    };
    for (const Title& t : titles) {
        NetAnswer a =
            client.publish({{"id", "maker"}, {"pass", "m-pass"}, {"title", t.title}, {"dun", asText(dungeon)}});
        EXPECT_EQ(a.ok, t.listed) << t.title << ": " << a.status;
    }
    std::vector<uint8_t> broken = dungeon;
    broken[200] = 0; // no floors at all
    EXPECT_EQ(client.publish({{"id", "maker"}, {"pass", "m-pass"}, {"title", "t"}, {"dun", asText(broken)}}).status,
              422);
    EXPECT_EQ(client.publish({{"id", "maker"}, {"pass", "wrong"}, {"title", "t"}, {"dun", asText(dungeon)}}).status,
              403);

    // Newest first: the two titles, then the operator's with its comment's line break as "<br>".
    const std::string tail = "<>作者<>1<>3<>1<>1<>0<>0<>一行目<br>二行目\n";
    EXPECT_EQ(client.get("/re/log.dat").body, "3<>\x93\xb4\x8c\x41" + tail + "2<>a&b=c#d e/..%+" + tail +
                                                  "1<>Op cave<>Operator<>1<>3<>1<>1<>0<>0<>first line<br>second\n");
    EXPECT_EQ(client.get("/re/cd/cd_2.dun").body, asText(dungeon));

    // The game's own screen lists them from the host and downloads the chosen one.
    GameContext& c = g.ctx();
    c.net = MakeNetClient();
    c.online.rankingHost = "127.0.0.1";
    c.online.rankingPort = host.httpPort();
    CSelectDungeon& s = *c.selectDungeon;
    dispatch(c, DISPOSE_TONET);
    ASSERT_EQ(s.count, 3);
    EXPECT_EQ(s.entries[1].title, "a&b=c#d e/..%+");
    EXPECT_EQ(s.entries[2].comment, "first line\nsecond");
    g.frame({Down});
    g.frame();
    g.frame({Z});
    ASSERT_NE(dynamic_cast<CDungeonCustum*>(c.dungeon.get()), nullptr);
    finishFloorChange(c);
    EXPECT_EQ(c.dungeon->floorIndex, 1);
    EXPECT_EQ(c.dungeon->floors[1].tileSet, 2);
    EXPECT_EQ(c.dungeon->floors[2].tileSet, 13);
}
