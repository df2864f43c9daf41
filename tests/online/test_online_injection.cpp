// Ids, passwords and posted texts full of the characters that mean something
// in a query, a form, a header or a path, sent by the game through the real
// client to a host that records what arrived: the host decodes exactly the
// values sent, no parameter or header is added, no valid value is refused,
// the replay lands in the upload folder and nowhere else, and no secret shows
// in anything the game writes.
#include "local_hosts.h"
#include "online/select_dungeon_fixture.h"

#include "online/posting.h"
#include "online/ranking_client.h"
#include "platform/crypto.h"
#include "shell/online_settings.h"
#include "shell/state_dump.h"
#include "world/areas.h"
#include "world/ranking_areas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vesk;
using namespace vesk::test;

namespace {

const std::vector<std::string> kRoom = {"#######", "#..@..#", "#######"};
using Pairs = ScriptedHost::Pairs;

// 09:05:07 on the 3rd: the replay's name ends in "03090507.rpy".
std::tm uploadTime() {
    std::tm t{};
    t.tm_mday = 3, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 7;
    return t;
}

// An upload id may hold letters, digits, '-' and '_' only.
bool uploadable(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// RFC 3986 percent-encoding, written out here for the signature the service checks.
std::string rfc3986(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            out += c;
        else
            out += {'%', kHex[b >> 4], kHex[b & 15]};
    }
    return out;
}

std::set<std::string> headerNames(const ScriptedHost::Request& r) {
    std::set<std::string> names;
    for (const auto& [name, value] : r.headers) names.insert(name);
    return names;
}

// The request line is a method, a target and a version: nothing in a value split it.
void expectWholeLine(const ScriptedHost::Request& r) {
    EXPECT_EQ(std::count(r.line.begin(), r.line.end(), ' '), 2) << r.line;
    EXPECT_EQ(r.line.find_first_of("\r\n#"), std::string::npos) << r.line;
}

const std::set<std::string> kGetHeaders = {"Host", "User-Agent", "Accept", "Cache-Control", "Pragma"};

class OnlineInjection : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access(kHostPython, X_OK) != 0) GTEST_SKIP() << kHostPython << " is missing";
        ASSERT_TRUE(host.ready()) << "the test's ranking host did not start";
        ASSERT_TRUE(ftp.ready()) << "the test's FTP server did not start (python3-pyftpdlib)";
        host.setRules({{"checkidpass", 200, 0, "1"},
                       {"getphase", 200, 0, "1"},
                       {"mode=entry", 200, 0, "0"},
                       {"/statuses/update.xml", 200, 0, "<status/>"}});
    }

    // A game in a folder of its own, its settings pointing at the hosts.
    struct Session {
        Session(OnlineInjection& t, int n) : g(PL_FARO, kRoom, 1, FieldGame::Pixels::Skipped), folder(name(n)) {
            g.ctx().net = MakeNetClient();
            OnlineSettings& o = g.ctx().online;
            o.rankingHost = o.ftpHost = "127.0.0.1";
            o.rankingPort = t.host.port();
            o.ftpPort = t.ftp.port();
            o.ftpUser = UploadHost::kUser;
            o.ftpPassword = UploadHost::kPassword;
        }
        static std::string name(int n) { return "inject-" + std::to_string(n); }
        void account(const std::string& id, const std::string& pass) {
            std::memset(g.ctx().irId, 0, sizeof g.ctx().irId);
            std::memset(g.ctx().irPassword, 0, sizeof g.ctx().irPassword);
            std::memcpy(g.ctx().irId, id.data(), std::min(id.size(), sizeof g.ctx().irId - 1));
            std::memcpy(g.ctx().irPassword, pass.data(), std::min(pass.size(), sizeof g.ctx().irPassword - 1));
        }
        FieldGame g;
        GameFolder folder;
    };

    // A poster to the test's host with the access token already held.
    std::unique_ptr<CPosting> poster(GameContext& ctx, bool oauth) {
        auto p = std::make_unique<CPosting>(
            PostingService{"http", "127.0.0.1:" + std::to_string(host.port()), "ckey-&=", "csecret-77"});
        ctx.postUseOAuth = oauth;
        std::strcpy(ctx.postUser, "me&u=1");
        std::strcpy(ctx.postPassword, "pp:W3&=# %");
        p->initPosting(ctx);
        p->accessToken = "tok-K1&=";
        p->accessSecret = "sec-Q2";
        return p;
    }

    std::string statusUrl() const { return "http://127.0.0.1:" + std::to_string(host.port()) + "/statuses/update.xml"; }

    ScriptedHost host{"inject-host"};
    UploadHost ftp{"inject-ftp"};
};

} // namespace

// The account check and the entry: every id and password reaches the host
// decoded exactly as it was set, as the only values of their parameters; an
// id with a character an upload name may not hold is refused before anything
// is uploaded, and every other one is entered.
TEST_F(OnlineInjection, AccountsReachTheHostWhole) {
    struct Case {
        std::string id, pass;
    };
    const Case cases[] = {
        {"abc", "a&b=c"},
        {"abc", "#x y"},
        {"abc", "../p/q"},
        {"abc", "p\r\nq"},
        {"abc", "50%+1"},
        {"abc", "a+b c"},
        {"abc", "\x82\xa0\x88\x9f"},
        {"abc", "%41%0A&"},
        {"A-1_z", "pw"},
        {"12345678", "pw"},
        {"a&b", "pw"},
        {"a=b#c", "pw"},
        {"a b", "pw"},
        {"../x", "pw"},
        {"a/b", "pw"},
        {"..", "pw"},
        {"a\r\nQUIT", "pw"},
        {"a%2Fb", "pw"},
        {"a+b", "pw"},
        {"\x82\xa0\x82\xa2", "pw"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + rfc3986(c.id) + ", password " + rfc3986(c.pass));
        Session s(*this, n++);
        s.account(c.id, c.pass);
        host.forget();
        const std::set<std::filesystem::path> before(std::filesystem::directory_iterator(ftp.up()), {});

        EXPECT_EQ(CheckAccount(s.g.ctx()), AccountCheck::Accepted) << "the start-up check";
        EnterArea<CDungeonIr1>(s.g.ctx());
        s.g.frames(128);
        s.g.ctx().dungeon->score = 777;
        std::optional<std::string> box = EnterScore(s.g.ctx(), uploadTime());

        std::vector<ScriptedHost::Request> seen = host.requests();
        ASSERT_GE(seen.size(), 2u);
        for (const ScriptedHost::Request& r : seen) {
            expectWholeLine(r);
            EXPECT_EQ(headerNames(r), kGetHeaders) << r.line;
        }
        for (int i : {0, 1}) {
            EXPECT_EQ(seen[static_cast<std::size_t>(i)].path(), "/re/checkidpass.cgi");
            EXPECT_EQ(seen[static_cast<std::size_t>(i)].query, (Pairs{{"id", c.id}, {"pass", c.pass}}));
        }
        const std::set<std::filesystem::path> after(std::filesystem::directory_iterator(ftp.up()), {});
        if (!uploadable(c.id)) {
            EXPECT_EQ(box.value_or(""), ranking_text::kBadId);
            EXPECT_EQ(after, before) << "nothing uploaded";
            ASSERT_EQ(seen.size(), 3u) << "the account, the period, and no entry";
            continue;
        }
        EXPECT_EQ(box, std::nullopt) << "a valid account is entered";
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(seen[3].path(), "/re/ranking.cgi");
        const std::string replay = c.id + "03090507.rpy";
        EXPECT_EQ(seen[3].query,
                  (Pairs{{"mode", "entry"}, {"id", c.id}, {"pass", c.pass}, {"score", "777"}, {"replay", replay}}));
        EXPECT_TRUE(std::filesystem::is_regular_file(ftp.up() / replay)) << "the replay is in the upload folder";
    }
    // Every upload landed in the upload folder itself, under its own name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ftp.folder())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(entry.path().parent_path(), ftp.up()) << entry.path();
        EXPECT_TRUE(uploadable(entry.path().stem().string())) << entry.path();
    }
}

// Status posts, signed or with a password: the status arrives as the one text
// it was, with no field added, and the signature the service checks holds.
TEST_F(OnlineInjection, StatusPostsReachTheServiceWhole) {
    // Every character that means something in a form, a query, a header or a path.
    const std::string text = "&=#+%/?;:,@ <>\"'\\|^`{}[]~!$()*\t\r\n%41%%日本";
    const std::string status = utf8(u8"【翠環記 体験版】&=#+%/?;:,@ <>\"'\\|^`{}[]~!$()*\t\r\n%41%%日本");
    for (bool oauth : {true, false}) {
        SCOPED_TRACE(oauth ? "OAuth" : "password");
        Session s(*this, oauth ? 0 : 1);
        host.forget();
        auto posting = poster(s.g.ctx(), oauth);
        posting->post(s.g.ctx(), text);

        std::vector<ScriptedHost::Request> seen = host.requests();
        ASSERT_EQ(seen.size(), 1u);
        const ScriptedHost::Request& r = seen[0];
        expectWholeLine(r);
        EXPECT_EQ(r.line, "POST /statuses/update.xml HTTP/1.1");
        EXPECT_TRUE(r.query.empty());
        std::set<std::string> headers = kGetHeaders;
        headers.insert({"Authorization", "Content-Type", "Content-Length"});
        EXPECT_EQ(headerNames(r), headers);
        if (!oauth) {
            EXPECT_EQ(r.form, (Pairs{{"status", status}}));
            EXPECT_TRUE(r.basic);
            EXPECT_EQ(r.basicUser, "me&u=1");
            EXPECT_EQ(r.basicPassword, "pp:W3&=# %");
            continue;
        }
        EXPECT_FALSE(r.basic);
        std::vector<std::string> names;
        std::string signature;
        std::vector<std::string> signedPairs;
        for (const auto& [name, value] : r.form) {
            names.push_back(name);
            if (name == "oauth_signature")
                signature = value;
            else
                signedPairs.push_back(rfc3986(name) + "=" + rfc3986(value));
        }
        EXPECT_EQ(names, (std::vector<std::string>{"oauth_consumer_key", "oauth_nonce", "oauth_signature",
                                                   "oauth_signature_method", "oauth_timestamp", "oauth_token",
                                                   "oauth_version", "status"}));
        const Pairs& form = r.form;
        EXPECT_EQ(form.back(), (std::pair<std::string, std::string>{"status", status}));
        EXPECT_EQ(form[0].second, "ckey-&=");
        EXPECT_EQ(form[5].second, "tok-K1&=");
        // OAuth 1.0: the sorted, encoded parameters under the method and the address,
        // signed with the consumer secret and the token secret.
        std::sort(signedPairs.begin(), signedPairs.end());
        std::string joined;
        for (const std::string& p : signedPairs) joined += (joined.empty() ? "" : "&") + p;
        const std::string base = "POST&" + rfc3986(statusUrl()) + "&" + rfc3986(joined);
        EXPECT_EQ(signature, Base64(HmacSha1("csecret-77&sec-Q2", base)));
    }
}

// Whatever happens on the way, no password, token or secret reaches the
// standard output, the standard error or the state dump.
TEST_F(OnlineInjection, NoSecretShowsInWhatTheGameWrites) {
    const std::vector<std::string> secrets = {
        "Pq7zX&1", rfc3986("Pq7zX&1"),         UploadHost::kPassword, "csecret-77", "tok-K1", "sec-Q2",
        "pp:W3",   Base64("me&u=1:pp:W3&=# %")};
    Session s(*this, 0);
    GameContext& ctx = s.g.ctx();
    s.account("abc", "Pq7zX&1");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CheckAccount(ctx);
    EnterArea<CDungeonIr1>(ctx);
    s.g.frames(128);
    EnterScoreAction(ctx); // entered
    s.g.frames(140);
    ctx.online.ftpPassword = "Ftp-Secret9-wrong";
    EnterArea<CDungeonIr1>(ctx);
    s.g.frames(128);
    EnterScoreAction(ctx); // the upload is refused
    s.g.frames(140);
    host.setRules({{"checkidpass", 500, 0, "Pq7zX&1"}});
    EnterArea<CDungeonIr1>(ctx);
    s.g.frames(128);
    EnterScoreAction(ctx); // the host fails
    s.g.frames(140);
    for (bool oauth : {true, false}) poster(ctx, oauth)->post(ctx, "a&b");
    std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    ASSERT_TRUE(writeStateDump(ctx));
    out += readWhole("vesk.log");
    EXPECT_NE(out.find(ranking_text::kUploadFailed), std::string::npos) << "the refused upload is said";
    for (const std::string& secret : secrets) EXPECT_EQ(out.find(secret), std::string::npos) << secret;
}
