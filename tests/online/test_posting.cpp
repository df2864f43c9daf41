#include "actors/player.h"
#include "online/oauth_file.h"
#include "online/one_answer_net.h"
#include "online/posting.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "shell/game_context.h"
#include "shell/scrambler.h"
#include "story/dispatcher.h"
#include "support/field_game.h"
#include "support/game_dir.h"
#include "world/dungeon.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

using namespace vesk;
using namespace vesk::test;

namespace {

// What every post below is made with: a fixed clock and nonce make the signature known.
constexpr int64_t kNow = 1'700'000'000;

std::unique_ptr<CPosting> makePosting(std::string key = "ckey", std::string secret = "csecret") {
    auto p = std::make_unique<CPosting>(PostingService{"https", "post.example", std::move(key), std::move(secret)});
    p->clock = [] { return kNow; };
    p->makeNonce = [] { return std::string("abc123"); };
    return p;
}

OneAnswerNet& fakeNet(GameContext& ctx) {
    ctx.net = std::make_unique<OneAnswerNet>();
    return static_cast<OneAnswerNet&>(*ctx.net);
}

uint8_t credentialsKey() { return scramblerKeys().credentials; }

std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The status a post carried, decoded back to UTF-8.
std::string postedStatus(const OneAnswerNet& net) {
    const std::string& body = net.requests.back().body;
    std::size_t at = body.find("status=");
    return at == std::string::npos ? std::string() : percentDecode(body.substr(at + 7, body.find('&', at) - at - 7));
}

// "【翠環記 体験版】a&b=c#d e/f\r\n日本" in UTF-8, percent-encoded.
const std::string kEncodedSpecialText = "%E3%80%90%E7%BF%A0%E7%92%B0%E8%A8%98%20%E4%BD%93%E9%A8%93%E7%89%88%E3%80%91"
                                        "a%26b%3Dc%23d%20e%2Ff%0D%0A%E6%97%A5%E6%9C%AC";

class Posting : public ::testing::Test {
protected:
    TempFolder folder{"posting"};
    ScopedCurrentPath here{folder.path()};
    GameContext ctx;
    OneAnswerNet& net = fakeNet(ctx);
};

} // namespace

// A file holding the access token is read without contacting the service; the
// post carries every value percent-encoded, the parameters sorted and the
// signature of the base string in which the status is encoded twice.
TEST_F(Posting, OAuthPostIsSignedSortedAndEncoded) {
    ASSERT_TRUE(WriteOAuthFile("oauth", "rt&rs&at&as", credentialsKey()));
    auto posting = makePosting();
    posting->initPosting(ctx);
    EXPECT_TRUE(net.requests.empty());
    EXPECT_EQ(posting->accessToken, "at");
    EXPECT_EQ(posting->accessSecret, "as");

    posting->post(ctx, "a&b=c#d e/f\r\n日本");
    ASSERT_EQ(net.requests.size(), 1u);
    const OneAnswerNet::Request& r = net.requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.url, "https://post.example/statuses/update.xml");
    EXPECT_EQ(r.headers,
              (std::vector<std::string>{"Authorization: OAuth", "Content-Type: application/x-www-form-urlencoded"}));
    // Signed over "POST&https%3A%2F%2Fpost.example%2Fstatuses%2Fupdate.xml&oauth_consumer_key%3Dckey%26
    // oauth_nonce%3Dabc123%26...%26status%3D%25E3%2580%2590..." under "csecret&as".
    EXPECT_EQ(r.body, "oauth_consumer_key=ckey&oauth_nonce=abc123&oauth_signature=p%2FsAozJNZAJdNWwFJaDu7VNO980%3D"
                      "&oauth_signature_method=HMAC-SHA1&oauth_timestamp=1700000000&oauth_token=at"
                      "&oauth_version=1.0&status=" +
                          kEncodedSpecialText);
    EXPECT_EQ(r.body.find("csecret"), std::string::npos);
}

// With basic authentication the status is form-encoded too: no "&" or "=" of
// the text can add a field.
TEST_F(Posting, PasswordPostEncodesTheStatus) {
    ctx.postUseOAuth = 0;
    std::snprintf(ctx.postUser, sizeof ctx.postUser, "me");
    std::snprintf(ctx.postPassword, sizeof ctx.postPassword, "pw&=");
    auto posting = makePosting();
    posting->initPosting(ctx);
    posting->post(ctx, "a&b=c#d e/f\r\n日本");
    ASSERT_EQ(net.requests.size(), 1u);
    const OneAnswerNet::Request& r = net.requests[0];
    EXPECT_EQ(r.url, "https://post.example/statuses/update.xml");
    EXPECT_EQ(r.headers, (std::vector<std::string>{"Authorization: Basic bWU6cHcmPQ==", // "me:pw&="
                                                   "Content-Type: application/x-www-form-urlencoded"}));
    EXPECT_EQ(r.body, "status=" + kEncodedSpecialText);
}

// Without a network, the client's credentials, an access token or an account
// nothing is sent and nothing breaks.
TEST_F(Posting, NothingIsSentWithoutWhatItNeeds) {
    struct Case {
        const char* what;
        std::function<void(GameContext&, CPosting&)> arrange;
    };
    // The fake taken out of the game stays alive here, so that what it was sent can still be read.
    std::unique_ptr<NetClient> parked;
    const Case cases[] = {
        {"no network", [&parked](GameContext& c, CPosting&) { parked = std::move(c.net); }},
        {"no host", [](GameContext&, CPosting& p) { p.service.host.clear(); }},
        {"no consumer key", [](GameContext&, CPosting& p) { p.service.consumerKey.clear(); }},
        {"no consumer secret", [](GameContext&, CPosting& p) { p.service.consumerSecret.clear(); }},
        {"no access token", [](GameContext&, CPosting& p) { p.accessToken.clear(); }},
        {"no nonce", [](GameContext&, CPosting& p) { p.makeNonce = [] { return std::string(); }; }},
        {"no account", [](GameContext&, CPosting& p) { p.useOAuth = false; }},
    };
    for (const Case& c : cases) {
        GameContext fresh;
        OneAnswerNet& n = fakeNet(fresh);
        auto posting = makePosting();
        posting->accessToken = "at";
        posting->accessSecret = "as";
        c.arrange(fresh, *posting);
        posting->post(fresh, "起動しました。 #vesk");
        EXPECT_TRUE(n.requests.empty()) << c.what;
    }
}

// A file of the settings tool (request token only) is exchanged once for the
// access token; the file then holds all four, readable by its owner alone,
// and the next start reads them without asking again.
TEST_F(Posting, ExchangeFetchesTheAccessTokenOnce) {
    ASSERT_TRUE(WriteOAuthFile("oauth", "rt&rs", credentialsKey()));
    std::snprintf(ctx.postVerifier, sizeof ctx.postVerifier, "ver");
    net.answer.body = "oauth_token=a&oauth_token_secret=b&user_id=1";
    auto posting = makePosting();
    posting->initPosting(ctx);
    ASSERT_EQ(net.requests.size(), 1u);
    EXPECT_EQ(net.requests[0].method, "GET");
    // Signed over "GET&https%3A%2F%2Fpost.example%2Foauth%2Faccess_token&oauth_consumer_key%3Dckey%26..."
    // under "csecret&rs".
    EXPECT_EQ(net.requests[0].url, "https://post.example/oauth/access_token?oauth_consumer_key=ckey&oauth_nonce=abc123"
                                   "&oauth_signature=sLrl85lw9pORSI640TZetwnUSiQ%3D&oauth_signature_method=HMAC-SHA1"
                                   "&oauth_timestamp=1700000000&oauth_token=rt&oauth_verifier=ver&oauth_version=1.0");
    EXPECT_EQ(posting->accessToken, "a");
    EXPECT_EQ(posting->accessSecret, "b");

    std::optional<OAuthFileText> file = ReadOAuthFile("oauth", credentialsKey());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->pieces, (std::vector<std::string>{"rt", "rs", "a", "b"}));
    struct stat st {};
    ASSERT_EQ(::stat("oauth", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    auto again = makePosting();
    again->initPosting(ctx);
    EXPECT_EQ(net.requests.size(), 1u);
    EXPECT_EQ(again->accessToken, "a");
    EXPECT_EQ(again->accessSecret, "b");
}

// A failed exchange leaves the tokens empty and the request token in the file,
// so the next start tries again.
TEST_F(Posting, FailedExchangeKeepsTheFile) {
    const NetAnswer answers[] = {
        {.ok = true, .status = 200, .body = "oauth_token=a&oauth_token_secret=b", .error = {}},
        {.ok = true, .status = 200, .body = "", .error = {}},
        {.ok = false, .status = 401, .body = "oauth_token=a&oauth_token_secret=b&x=1", .error = "refused"},
    };
    ASSERT_TRUE(WriteOAuthFile("oauth", "rt&rs", credentialsKey()));
    const std::vector<uint8_t> before = *files::readAll("oauth");
    for (const NetAnswer& a : answers) {
        net.answer = a;
        auto posting = makePosting();
        posting->initPosting(ctx);
        EXPECT_TRUE(posting->accessToken.empty()) << a.body;
        EXPECT_TRUE(posting->accessSecret.empty()) << a.body;
        EXPECT_EQ(*files::readAll("oauth"), before) << a.body;
    }
    EXPECT_EQ(net.requests.size(), 3u);
}

// The file's bytes but the last are scrambled from the first on; the last is a
// plain zero. Empty, short or damaged files give no tokens and no crash.
TEST_F(Posting, CredentialsFileLayoutAndDamage) {
    // 'a' (0x61): ((0x61 + 0 + 0x3c) mod 256) ^ 0x3c = 0xa1; 'b': ((0x62 + 1 + 0x3c)) ^ 0x3c = 0xa3.
    EXPECT_EQ(BuildOAuthFile("ab", 0x3c), (std::vector<uint8_t>{0xa1, 0xa3, 0x00}));
    ASSERT_TRUE(ParseOAuthFile({0xa1, 0xa3, 0x00}, 0x3c));
    EXPECT_EQ(ParseOAuthFile({0xa1, 0xa3, 0x00}, 0x3c)->pieces, std::vector<std::string>{"ab"});

    EXPECT_FALSE(ParseOAuthFile({}, 0x3c));
    EXPECT_EQ(ParseOAuthFile({0x00}, 0x3c)->pieces, std::vector<std::string>{""});
    // Five fields: the third and fourth are the access token and its secret.
    EXPECT_EQ(ParseOAuthFile(BuildOAuthFile("r&s&t&u&v", 0x3c), 0x3c)->pieces,
              (std::vector<std::string>{"r", "s", "t", "u", "v"}));

    struct Damaged {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Noise unscrambles to a text with one "&" before its first zero: it is
    // taken for a request token and exchanged, every byte of it encoded.
    const Damaged damaged[] = {
        {"empty", {}},
        {"one byte, no text", {0x41}},
        {"no terminator", {0xa1, 0xa3}},
        {"noise", std::vector<uint8_t>(3000, 0xff)},
        {"three fields", BuildOAuthFile("only&three&", 0x3c)},
    };
    for (const Damaged& d : damaged) {
        net.requests.clear();
        ASSERT_TRUE(files::writeAll("oauth", d.bytes));
        auto posting = makePosting();
        posting->initPosting(ctx);
        EXPECT_TRUE(posting->accessToken.empty()) << d.what;
        EXPECT_EQ(net.requests.size(), std::string_view(d.what) == "noise" ? 1u : 0u) << d.what;
        for (const OneAnswerNet::Request& r : net.requests)
            for (const char c : r.url) EXPECT_TRUE(c > ' ' && c < 0x7f) << d.what;
    }
}

// The title in its brackets leads every post; a long post is cut before the
// character that would pass 160 bytes.
TEST(PostingText, TitleLeadsAndLongTextsAreCutWhole) {
    EXPECT_EQ(CPosting::postText("起動しました。 #vesk"), "【翠環記 体験版】起動しました。 #vesk");
    std::string longText;
    for (int i = 0; i < 100; ++i) longText += "あ";
    const std::string cut = CPosting::postText(longText);
    // "【翠環記 体験版】" is 17 bytes; 71 two-byte characters more make 159.
    EXPECT_EQ(cut.size(), 159u);
    EXPECT_EQ(cut, ("【翠環記 体験版】" + longText).substr(0, 159));
}

// Each moment posts only when posting and its own switch are both on; coming
// home and falling post what the player would read.
TEST(PostingMoments, EachPostsOnlyWhenSwitchedOn) {
    struct Moment {
        const char* what;
        uint8_t GameContext::*onSwitch;
        std::function<void(FieldGame&)> happen;
    };
    const Moment moments[] = {
        {"start", &GameContext::postOnStart, [](FieldGame& g) { PostStart(g.ctx()); }},
        {"exit", &GameContext::postOnExit, [](FieldGame& g) { PostExit(g.ctx()); }},
        {"return", &GameContext::postOnReturn, [](FieldGame& g) { dispatch(g.ctx(), kGoHome); }},
        {"defeat", &GameContext::postOnDefeat,
         [](FieldGame& g) {
             g.player().hp = 0;
             g.player().OnDeath(g.ctx(), ActorRef::cause(2), 0);
         }},
    };
    for (const Moment& m : moments) {
        for (int enabled = 0; enabled < 2; ++enabled) {
            for (int on = 0; on < 2; ++on) {
                FieldGame g(PL_TESSA, {"#######", "#..@..#", "#######"}, 1, FieldGame::Pixels::Skipped);
                OneAnswerNet& net = fakeNet(g.ctx());
                g.ctx().posting = makePosting();
                g.ctx().posting->accessToken = "at";
                g.ctx().postingEnabled = static_cast<uint8_t>(enabled);
                g.ctx().postOnStart = g.ctx().postOnExit = g.ctx().postOnReturn = g.ctx().postOnDefeat = 1;
                g.ctx().*m.onSwitch = static_cast<uint8_t>(on);
                m.happen(g);
                EXPECT_EQ(net.requests.size(), enabled && on ? 1u : 0u) << m.what << enabled << on;
            }
        }
    }
}

TEST(PostingMoments, ReturnAndFallTellLevelNameAndPlace) {
    TextCodec codec;
    {
        FieldGame g(PL_TESSA, {"#######", "#..@..#", "#######"}, 1, FieldGame::Pixels::Skipped);
        OneAnswerNet& net = fakeNet(g.ctx());
        g.ctx().posting = makePosting();
        g.ctx().posting->accessToken = "at";
        g.player().level = 7;
        std::string expected = std::string("【翠環記 体験版】Lv7") + g.player().name + "は" +
                               g.ctx().dungeon->dungeonName + "から無事に帰還した。 #vesk";
        dispatch(g.ctx(), kGoHome);
        ASSERT_EQ(net.requests.size(), 1u);
        EXPECT_EQ(postedStatus(net), codec.toUtf8(expected));
    }
    {
        FieldGame g(PL_TESSA, {"#######", "#..@..#", "#######"}, 1, FieldGame::Pixels::Skipped);
        OneAnswerNet& net = fakeNet(g.ctx());
        g.ctx().posting = makePosting();
        g.ctx().posting->accessToken = "at";
        g.player().level = 3;
        const CDungeon& d = *g.ctx().dungeon;
        std::string expected = std::string("【翠環記 体験版】Lv3") + g.player().name + "は" +
                               std::to_string(d.floorNumber) + "階" + d.BandName() + "で、お腹が減って倒れる。 #vesk";
        g.player().hp = 0;
        g.player().OnDeath(g.ctx(), ActorRef::cause(2), 0);
        ASSERT_EQ(net.requests.size(), 1u);
        EXPECT_EQ(postedStatus(net), codec.toUtf8(expected));
    }
}
