/*
 * Checks OnlineSettings, the hosts, ports, schemes and credentials for ranking, FTP and posting.
 * parseOnlineFile starts from the defaults and applies each "key = value" line it accepts. Text
 * from buildOnlineFile must parse back to the same fields. setOnlineSetting returns a message for
 * a value it refuses, and nullopt when it takes it. readOnlineSettings loads online.cfg from the
 * current folder into a context, and the address helpers join scheme, host, optional port and
 * path.
 */
#include "shell/game_context.h"
#include "shell/online_settings.h"
#include "support/game_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

using namespace vesk;

namespace {

// Puts every compared field in one tuple, so a single EXPECT_EQ compares two settings field by
// field; a field left out here goes unchecked.
auto fieldsOf(const OnlineSettings& s) {
    return std::tuple(s.rankingHost, s.rankingPort, s.rankingScheme, s.ftpHost, s.ftpPort, s.ftpScheme, s.ftpUser,
                      s.ftpPassword, s.postingHost, s.postingScheme, s.consumerKey, s.consumerSecret);
}

} // namespace

TEST(OnlineSettings, DefaultsAreThePlainServicesTheGameHasAlwaysSpoken) {
    OnlineSettings s = parseOnlineFile("");
    EXPECT_EQ(fieldsOf(s), fieldsOf(OnlineSettings{}));
    EXPECT_EQ(s.rankingPort, 80);
    EXPECT_EQ(s.rankingScheme, "http");
    EXPECT_EQ(s.ftpPort, 21);
    EXPECT_EQ(s.ftpScheme, "ftp");
    EXPECT_EQ(s.ftpPassword, "Rb3Lw8Ye");
    EXPECT_EQ(s.postingScheme, "http");
    EXPECT_EQ(s.consumerKey, "");
    EXPECT_EQ(s.consumerSecret, "");
}

TEST(OnlineSettings, TheFileRoundTripsAndTheAddressesFollowIt) {
    OnlineSettings s;
    s.rankingHost = "rank.example.org";
    s.rankingPort = 8443;
    s.rankingScheme = "https";
    // With ftpHost empty, ftpAddress falls back to the ranking host, as the expected FTP address
    // shows.
    s.ftpHost = "";
    s.ftpPort = 990;
    s.ftpScheme = "ftps";
    s.ftpUser = "uploader";
    // The password holds "=", spaces and "#", and must still come back whole, so the parser must
    // not split or cut a value at them.
    s.ftpPassword = "p = q # r";
    s.postingHost = "post.example.org";
    s.postingScheme = "https";
    s.consumerKey = "0123456789abcdefghijkl";
    s.consumerSecret = "s&e=c r~et";
    std::string text = buildOnlineFile(s);
    EXPECT_NE(text.find("ranking-port = 8443\n"), std::string::npos) << text;
    EXPECT_EQ(fieldsOf(parseOnlineFile(text)), fieldsOf(s));

    EXPECT_EQ(rankingAddress(s, "/re/getphase.cgi"), "https://rank.example.org:8443/re/getphase.cgi");
    EXPECT_EQ(ftpAddress(s, "abc03090507.rpy"), "ftps://rank.example.org:990/abc03090507.rpy");
    // The posting address carries no port, unlike the other two.
    EXPECT_EQ(postingAddress(s, "/statuses/update.xml"), "https://post.example.org/statuses/update.xml");
    s.postingScheme = "http";
    EXPECT_EQ(postingAddress(s, "/x"), "http://post.example.org/x");
}

// What the player wrote by hand: comments, spaces, CR LF line ends; lines and
// values the game does not take leave the defaults, and the game still starts.
TEST(OnlineSettings, ARoughFileKeepsWhatItCanAndDefaultsTheRest) {
    // Refused here: ports 0 and 65536, schemes the field does not allow, a host with a path or
    // "@", a control byte in the user, and the non-text bytes in the password. The unknown key and
    // the line without "=" are skipped. Spaces and CR are trimmed, and only the first "=" splits,
    // so the consumer key keeps its own.
    OnlineSettings s = parseOnlineFile("# comment\r\n"
                                       "\n"
                                       "  ranking-host   =  rank.example.org  \r\n"
                                       "ranking-port = 0\n"
                                       "ftp-port = 65536\n"
                                       "ranking-scheme = gopher\n"
                                       "ftp-scheme = http\n"
                                       "posting-host = evil.org/path?x=1\n"
                                       "ftp-host = user@host\n"
                                       "ftp-user = upl\x01oader\n"
                                       "ftp-password = \x82\xa0\n"
                                       "unknown-setting = 1\n"
                                       "no equals sign\n"
                                       "consumer-key = key=with=equals");
    OnlineSettings expected;
    expected.rankingHost = "rank.example.org";
    expected.consumerKey = "key=with=equals";
    EXPECT_EQ(fieldsOf(s), fieldsOf(expected));

    EXPECT_EQ(setOnlineSetting(s, "ranking-port", "65535"), std::nullopt);
    EXPECT_EQ(s.rankingPort, 65535);
    // No trimming or sign is allowed: a leading space, a minus or a trailing letter is refused, as
    // is a number past 65535.
    for (const char* bad : {"", "-1", "80a", "123456", " 80"})
        EXPECT_NE(setOnlineSetting(s, "ranking-port", bad), std::nullopt) << bad;
    // The password limit is 255 characters: 256 is refused.
    EXPECT_NE(setOnlineSetting(s, "ftp-password", std::string(256, 'p')), std::nullopt);
    EXPECT_EQ(setOnlineSetting(s, "ftp-password", std::string(255, 'p')), std::nullopt);
}

TEST(OnlineSettings, StartUpReadsTheFileBesideTheOthers) {
    test::TempFolder folder("online-settings");
    test::ScopedCurrentPath inFolder(folder.path());
    auto ctx = std::make_unique<GameContext>();
    // A leftover value must not survive: with no file, readOnlineSettings resets to the defaults
    // instead of keeping what was there.
    ctx->online.rankingHost = "left.over";
    readOnlineSettings(*ctx);
    EXPECT_EQ(fieldsOf(ctx->online), fieldsOf(OnlineSettings{})) << "no file: the defaults";

    std::ofstream(folder.path() / "online.cfg") << "ranking-host = 192.0.2.7\nftp-user = uploader\n";
    readOnlineSettings(*ctx);
    EXPECT_EQ(ctx->online.rankingHost, "192.0.2.7");
    EXPECT_EQ(ctx->online.ftpUser, "uploader");
    // A field the file does not name keeps its default.
    EXPECT_EQ(ctx->online.ftpPassword, "Rb3Lw8Ye");
}
