// The settings tool, run as the player runs it; what it writes is read back
// with the game's own readers.
//
// This file is compiled with the game's CP932 execution charset: plain
// literals are CP932 (what the game stores), u8 literals UTF-8 (what the user
// types).
#include "shell/keyboard_file.h"
#include "shell/online_settings.h"
#include "shell/scrambler.h"
#include "shell/settings_files.h"
#include "support/game_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

using namespace vesk;

namespace {

// Returns the UTF-8 bytes of a u8 literal as a std::string. Plain literals in this file are CP932,
// so this is how a test writes what a user would type; the bytes are not converted.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Wraps a word in single quotes for the shell line passed to std::system. Each single quote inside
// becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'. Spaces, newlines and
// shell characters in arguments such as "two\nlines" then reach the tool as one argument.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Reads a whole file as raw bytes. A missing file fails the stream, which yields an empty string
// rather than an error.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Result of one run of the tool: the exit code (-100 when it did not exit by itself), then its
// standard output and standard error.
struct ToolRun {
    int code;
    std::string out, err;
};

// Every field the game takes from a file, comparable and printable.
auto fieldsOf(const GameSettings& s) {
    // Char-array fields are copied into std::string so they compare by contents rather than by
    // address. Narrow flags are cast to int so gtest prints them as numbers, not as characters.
    return std::tuple(int(s.hudOption), int(s.attributeMarks), s.screenMode, s.bgmVolume, s.seVolume,
                      int(s.postingEnabled), int(s.postUseOAuth), std::string(s.postVerifier), std::string(s.postUser),
                      std::string(s.postPassword), int(s.postOnDefeat), int(s.postOnReturn), int(s.postOnStart),
                      int(s.postOnExit));
}

// The ranking account's two text fields, as strings, so EXPECT_EQ compares and prints them by
// contents.
auto fieldsOf(const RankingAccount& a) { return std::tuple(std::string(a.id), std::string(a.password)); }

// The online settings come last; the upload account's password has a default.
const char kOnlineDefaultListing[] = "ranking-host = \n"
                                     "ranking-port = 80\n"
                                     "ranking-scheme = http\n"
                                     "ftp-host = \n"
                                     "ftp-port = 21\n"
                                     "ftp-scheme = ftp\n"
                                     "ftp-user = \n"
                                     "ftp-password = (set)\n"
                                     "posting-host = \n"
                                     "posting-scheme = http\n"
                                     "consumer-key = \n"
                                     "consumer-secret = (not set)\n";

// The buttons' keys come after them.
const char kKeyboardDefaultListing[] = "key-down = down\n"
                                       "key-left = left\n"
                                       "key-right = right\n"
                                       "key-up = up\n"
                                       "key-decide = z\n"
                                       "key-cancel = x\n"
                                       "key-turn = c\n"
                                       "key-menu = v\n"
                                       "key-diagonal = left-shift\n"
                                       "key-encyclopedia = left-ctrl\n";

// The game-settings part of show, printed straight after the folder line. Tests build the full
// default listing as folderLine() + this + online listing + keyboard listing, giving 1 + 16 + 12 +
// 10 = 39 lines.
const char kDefaultListing[] = "screen-mode = ask\n"
                               "bgm-volume = 100\n"
                               "se-volume = 30\n"
                               "hud-option = off\n"
                               "attribute-marks = off\n"
                               "posting = on\n"
                               "posting-auth = oauth\n"
                               "posting-verifier = \n"
                               "posting-user = \n"
                               "posting-password = (not set)\n"
                               "post-on-defeat = on\n"
                               "post-on-return = on\n"
                               "post-on-start = on\n"
                               "post-on-exit = on\n"
                               "ranking-id = \n"
                               "ranking-password = (not set)\n";

// Each test gets a fresh settings folder (root) and a separate folder (io) for the tool's input
// and output files. Keeping them apart leaves root holding only what the tool writes, which the
// check on leftover files depends on.
class VeskConfig : public ::testing::Test {
protected:
    // The folder passed as --root, where vesk.cfg, ir.cfg, online.cfg and keyboard.cfg appear.
    test::TempFolder root{"config-root"};
    // Holds the in, out and err files that run redirects through.
    test::TempFolder io{"config-io"};
    // Set before the tool on its command line, e.g. "XDG_CONFIG_HOME=/x".
    std::string environment;

    // The listing's first line: the folder the settings are in.
    std::string folderLine() const { return "folder = " + std::filesystem::canonical(root.path()).string() + "\n"; }

    // Runs the tool on the test's folder with `input` as its standard input.
    ToolRun run(const std::vector<std::string>& args, const std::string& input = "", bool withRoot = true) {
        // The input is written first so the tool always has a file on standard input. An empty
        // input gives an empty file, so a read from standard input meets end of file at once.
        std::ofstream(io.path() / "in", std::ios::binary) << input;
        // The environment text is inserted unquoted, so it can carry env options such as "-u
        // XDG_CONFIG_HOME" as well as NAME=value settings.
        std::string command = environment.empty() ? "" : "env " + environment + " ";
        command += VESK_CONFIG_BINARY;
        // Tests pass withRoot = false to check argument handling and the default settings folder.
        if (withRoot) command += " --root " + quoted(root.path().string());
        for (const std::string& arg : args) command += " " + quoted(arg);
        // All three streams go to files. The shell truncates out and err on every run, so each
        // ToolRun sees only its own run's output.
        command += " <" + quoted((io.path() / "in").string()) + " >" + quoted((io.path() / "out").string()) + " 2>" +
                   quoted((io.path() / "err").string());
        int status = std::system(command.c_str());
        // WEXITSTATUS yields 0..255, and the tests compare against 0, 1 and 2. A run ended by a
        // signal becomes -100 and matches none of them.
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : -100;
        return {code, slurp(io.path() / "out"), slurp(io.path() / "err")};
    }

    // Raw bytes of a file in root. A missing file gives an empty vector, so a comparison before
    // and after still works when the file was never written.
    std::vector<uint8_t> bytesOf(const char* name) {
        std::string text = slurp(root.path() / name);
        return {text.begin(), text.end()};
    }

    GameSettings storedSettings() {
        // Parses with the config scrambler key. A file that is missing or fails to parse yields a
        // default GameSettings, so the comparison fails instead of the accessor throwing.
        auto s = parseSettingsFile(bytesOf("vesk.cfg"), scramblerKeys().config);
        return s ? *s : GameSettings{};
    }

    RankingAccount storedAccount() {
        // The same for ir.cfg. An unreadable file compares as an empty account.
        auto a = parseRankingFile(bytesOf("ir.cfg"), scramblerKeys().config);
        return a ? *a : RankingAccount{};
    }
};

TEST_F(VeskConfig, WithoutFilesShowsTheGamesDefaults) {
    // Show must succeed on an empty folder, print every default and create no file.
    ToolRun shown = run({"show"});
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_EQ(shown.out, folderLine() + kDefaultListing + kOnlineDefaultListing + kKeyboardDefaultListing);
    EXPECT_FALSE(std::filesystem::exists(root.path() / "vesk.cfg")) << "show writes nothing";
    EXPECT_FALSE(std::filesystem::exists(root.path() / "online.cfg")) << "show writes nothing";
}

// Every key in listing order, each set to a value other than its default. The
// files are read back after every step, so a step that loses another setting
// fails there.
TEST_F(VeskConfig, EveryKeyIsReadBackByTheGameAndKeepsTheOthers) {
    // 32 characters, the largest password the field accepts, so the round trip proves the full
    // width is kept.
    const std::string postPassword = "Pw-0123456789abcdefghijklmnopqrs"; // 32: the whole field
    const std::string rankingPassword = "rk9pass8";                      // 8: the whole field
    // One set command: the key, the value argument ("-" means read it from standard input), the
    // text fed to standard input, the value show prints, and the change it makes to the expected
    // structs.
    struct Step {
        std::string key, value, input, shown;
        std::function<void(GameSettings&, RankingAccount&)> expect;
    };
    // Steps follow show's order, so joining their "key = shown" lines reproduces the first block
    // of the final listing.
    const std::vector<Step> steps = {
        {"screen-mode", "full", "", "full", [](auto& s, auto&) { s.screenMode = 0; }},
        {"bgm-volume", "0", "", "0", [](auto& s, auto&) { s.bgmVolume = 0; }},
        {"se-volume", "100", "", "100", [](auto& s, auto&) { s.seVolume = 100; }},
        {"hud-option", "on", "", "on", [](auto& s, auto&) { s.hudOption = 1; }},
        {"attribute-marks", "on", "", "on", [](auto& s, auto&) { s.attributeMarks = 1; }},
        {"posting", "off", "", "off", [](auto& s, auto&) { s.postingEnabled = 0; }},
        {"posting-auth", "basic", "", "basic", [](auto& s, auto&) { s.postUseOAuth = 0; }},
        // From standard input, with a CR LF line end that must not be kept.
        {"posting-verifier", "-", "ABCDEFGHIJKLMNOP\r\n", "ABCDEFGHIJKLMNOP",
         [](auto& s, auto&) { std::strcpy(s.postVerifier, "ABCDEFGHIJKLMNOP"); }},
        // 48 bytes as UTF-8 but 32 in CP932: the field's width counts CP932 bytes.
        {"posting-user", utf8(u8"村の外れに住む魔法使いの弟子です"), "", utf8(u8"村の外れに住む魔法使いの弟子です"),
         [](auto& s, auto&) { std::strcpy(s.postUser, "村の外れに住む魔法使いの弟子です"); }},
        {"posting-password", postPassword, "", "(set)",
         [&](auto& s, auto&) { std::strcpy(s.postPassword, postPassword.c_str()); }},
        {"post-on-defeat", "off", "", "off", [](auto& s, auto&) { s.postOnDefeat = 0; }},
        {"post-on-return", "off", "", "off", [](auto& s, auto&) { s.postOnReturn = 0; }},
        {"post-on-start", "off", "", "off", [](auto& s, auto&) { s.postOnStart = 0; }},
        {"post-on-exit", "off", "", "off", [](auto& s, auto&) { s.postOnExit = 0; }},
        {"ranking-id", "player01", "", "player01", [](auto&, auto& a) { std::strcpy(a.id, "player01"); }},
        {"ranking-password", "-", rankingPassword + "\n", "(set)",
         [&](auto&, auto& a) { std::strcpy(a.password, rankingPassword.c_str()); }},
    };
    // Guards that the literals really sit at the field limits. The second line counts CP932 bytes,
    // because plain literals here are CP932.
    ASSERT_EQ(postPassword.size(), 32u);
    ASSERT_EQ(std::string("村の外れに住む魔法使いの弟子です").size(), 32u);

    // Both expected structs start at their defaults, and each step adds one change on top of the
    // earlier ones. A set that resets an earlier value therefore fails at that step.
    GameSettings expectedSettings;
    RankingAccount expectedAccount;
    std::string expectedListing;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        // SCOPED_TRACE above puts the key in any failure message from this step.
        ToolRun set = run({"set", step.key, step.value}, step.input);
        ASSERT_EQ(set.code, 0) << set.err;
        step.expect(expectedSettings, expectedAccount);
        EXPECT_EQ(fieldsOf(storedSettings()), fieldsOf(expectedSettings));
        EXPECT_EQ(fieldsOf(storedAccount()), fieldsOf(expectedAccount));
        expectedListing += step.key + " = " + step.shown + "\n";
    }
    // Both files must have their fixed full size after all the writes, not a shorter or partial
    // form.
    EXPECT_EQ(bytesOf("vesk.cfg").size(), kSettingsFileBytes);
    EXPECT_EQ(bytesOf("ir.cfg").size(), kRankingFileBytes);

    ToolRun shown = run({"show"});
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_EQ(shown.out, folderLine() + expectedListing + kOnlineDefaultListing + kKeyboardDefaultListing);
    // Both secrets show only as "(set)", so neither password's text may appear anywhere in the
    // output.
    EXPECT_EQ(shown.out.find(postPassword), std::string::npos);
    EXPECT_EQ(shown.out.find(rankingPassword), std::string::npos);

    // A secret is cleared with an empty value.
    ASSERT_EQ(run({"set", "ranking-password", ""}).code, 0);
    EXPECT_STREQ(storedAccount().password, "");
    EXPECT_STREQ(storedAccount().id, "player01");
    EXPECT_NE(run({"show"}).out.find("ranking-password = (not set)\n"), std::string::npos);
}

TEST_F(VeskConfig, ScreenModesAreTheNumbersTheGameReads) {
    // Pairs each name the tool accepts with the number stored in the file. Show must map the
    // number back to the same name.
    const std::vector<std::pair<std::string, int>> modes = {{"full", 0}, {"window", 1}, {"ask", 2}};
    for (const auto& [name, stored] : modes) {
        ASSERT_EQ(run({"set", "screen-mode", name}).code, 0);
        EXPECT_EQ(storedSettings().screenMode, stored) << name;
        EXPECT_NE(run({"show"}).out.find("screen-mode = " + name + "\n"), std::string::npos);
    }
}

TEST_F(VeskConfig, BadKeysAndValuesExitTwoAndChangeNothing) {
    // Creates both files first, so the byte snapshots are real file contents the bad runs must
    // leave untouched.
    ASSERT_EQ(run({"set", "posting-user", "someone"}).code, 0);
    ASSERT_EQ(run({"set", "ranking-id", "someone"}).code, 0);
    const auto settingsBefore = bytesOf("vesk.cfg");
    const auto accountBefore = bytesOf("ir.cfg");

    struct Bad {
        std::vector<std::string> args;
        std::string input;
        // Text that must never be echoed: an unknown key could be a password typed in the wrong
        // place.
        std::string secret; // must not appear in any output
    };
    // Refused cases: an unknown key; volumes out of 0..100, non-numeric, empty or with a trailing
    // space; unknown mode and auth names; a 17-character verifier; user names too long in CP932,
    // with no CP932 form, not valid UTF-8, or spanning two lines; a 9-character ranking id; a
    // 33-character password; overlong or empty standard input; missing or extra arguments; an
    // unknown command.
    const std::vector<Bad> cases = {
        {{"set", "hunter2-typed-as-key", "x"}, "", "hunter2-typed-as-key"},
        {{"set", "bgm-volume", "101"}, "", ""},
        {{"set", "se-volume", "-1"}, "", ""},
        {{"set", "se-volume", "ten"}, "", ""},
        {{"set", "bgm-volume", ""}, "", ""},
        {{"set", "bgm-volume", "50 "}, "", ""},
        {{"set", "screen-mode", "fullscreen"}, "", ""},
        {{"set", "hud-option", "yes"}, "", ""},
        {{"set", "posting-auth", "token"}, "", ""},
        {{"set", "posting-verifier", "ABCDEFGHIJKLMNOPQ"}, "", ""},
        // 17 characters, 34 bytes in CP932.
        {{"set", "posting-user", utf8(u8"村の外れに住む魔法使いの弟子ですよ")}, "", ""},
        {{"set", "posting-user", utf8(u8"한국어")}, "", ""}, // no CP932 form
        {{"set", "posting-user", "bad\xff\xfe"}, "", ""},    // not UTF-8
        {{"set", "posting-user", "two\nlines"}, "", ""},
        {{"set", "ranking-id", "player012"}, "", ""},
        {{"set", "posting-password", "Pw-0123456789abcdefghijklmnopqrst"}, "", "Pw-0123456789abcdefghijklmnopqrst"},
        {{"set", "ranking-password", "-"}, "toolong99\n", "toolong99"},
        {{"set", "ranking-password", "-"}, "", ""}, // nothing on standard input
        {{"set", "bgm-volume"}, "", ""},
        {{"set", "bgm-volume", "5", "6"}, "", ""},
        {{"list"}, "", ""},
    };
    for (const Bad& bad : cases) {
        std::string name;
        // The trace label joins the arguments with spaces; it serves only as the failure message.
        for (const std::string& arg : bad.args) name += arg + " ";
        SCOPED_TRACE(name);
        ToolRun result = run(bad.args, bad.input);
        // Exit code 2 means refused input, as opposed to 1 for a failed write.
        EXPECT_EQ(result.code, 2);
        EXPECT_FALSE(result.err.empty()) << "says why";
        EXPECT_EQ(bytesOf("vesk.cfg"), settingsBefore);
        EXPECT_EQ(bytesOf("ir.cfg"), accountBefore);
        if (!bad.secret.empty()) {
            EXPECT_EQ(result.err.find(bad.secret), std::string::npos);
            EXPECT_EQ(result.out.find(bad.secret), std::string::npos);
        }
    }
    // After every refused run, root must hold exactly the two settings files, with no temporary
    // copy left behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ir.cfg", "vesk.cfg"})) << "no temporary file left behind";
}

TEST_F(VeskConfig, AFolderInPlaceOfTheFileIsAnErrorNotACrash) {
    // A directory named vesk.cfg cannot be read as settings, so show still lists the defaults.
    std::filesystem::create_directory(root.path() / "vesk.cfg");
    EXPECT_EQ(run({"show"}).out, folderLine() + kDefaultListing + kOnlineDefaultListing + kKeyboardDefaultListing);
    ToolRun result = run({"set", "bgm-volume", "10"});
    // The write fails with code 1, which is kept apart from 2 for refused input, and names the
    // file it could not write.
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("cannot write vesk.cfg"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / "vesk.cfg"));
    // The failed write neither replaces the directory nor leaves its temporary file.
    EXPECT_FALSE(std::filesystem::exists(root.path() / "vesk.cfg.tmp"));
}

// A link planted where the temporary file would go is never written through:
// the file it points at keeps its bytes and its mode, and the settings file
// is the tool's own, private one.
TEST_F(VeskConfig, APlantedLinkIsNotFollowed) {
    namespace fs = std::filesystem;
    fs::path victim = io.path() / "victim";
    // A file outside root standing for somebody else's, with mode 0644 to be checked afterwards.
    std::ofstream(victim) << "someone else's file";
    fs::permissions(victim, fs::perms(0644));
    // The link sits at the temporary path the tool writes before it renames into vesk.cfg.
    fs::create_symlink(victim, root.path() / "vesk.cfg.tmp");
    ASSERT_EQ(run({"set", "posting-password", "-"}, "hunter2\n").code, 0);
    EXPECT_EQ(slurp(victim), "someone else's file");
    // The mode is checked as well as the contents, because writing through the link or changing
    // its target's mode would show here.
    EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all, fs::perms(0644));
    EXPECT_FALSE(fs::is_symlink(root.path() / "vesk.cfg"));
    // The file written in the link's place is a regular file, readable by its owner only.
    EXPECT_EQ(fs::status(root.path() / "vesk.cfg").permissions() & fs::perms::all, fs::perms(0600));
    EXPECT_STREQ(storedSettings().postPassword, "hunter2");
}

// What a file holds reaches the terminal escaped: control bytes (which set
// refuses) and bytes that are no CP932 character show as \xNN, a backslash as
// \\, so that a forged line or an escape sequence never reaches the screen.
TEST_F(VeskConfig, ShowEscapesWhatCannotBeShown) {
    GameSettings s;
    // set would refuse these values, so they are written with the game's own builder to make show
    // meet escape sequences, a newline and bytes it cannot display.
    std::strcpy(s.postUser, "a\x1b[2Jb\nranking-id = x");
    std::strcpy(s.postVerifier, "c:\\d\x7f\x81");
    RankingAccount a;
    std::strcpy(a.id, "\x80x\x85\x78"); // 0x80 is no character (or a C1 control); 0x85 0x78 is unassigned
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(root.path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("vesk.cfg", buildSettingsFile(s, scramblerKeys().config));
    write("ir.cfg", buildRankingFile(a, scramblerKeys().config));
    ToolRun shown = run({"show"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("posting-user = a\\x1b[2Jb\\x0aranking-id = x\n"), std::string::npos) << shown.out;
    // The backslash doubles and the bytes 0x7f and 0x81 become \x7f \x81. Since the line still
    // ends in one real newline, the stored newline in posting-user is escaped rather than printed.
    EXPECT_NE(shown.out.find("posting-verifier = c:\\\\d\\x7f\\x81\n"), std::string::npos) << shown.out;
    // 39 = folder line + 16 settings + 12 online + 10 keys. The escaped newline inside
    // posting-user adds none, so a forged "ranking-id" line cannot be created.
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), 39)
        << "the folder, then one line a key, the ten buttons' keys last";
    EXPECT_NE(shown.out.find("ranking-id = \\x80x\\x85\\x78\n"), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.find('\x1b'), std::string::npos);
}

TEST_F(VeskConfig, UsageAndTheSettingsFolder) {
    // --help exits 0, prints usage on standard output and names the keys.
    ToolRun help = run({"--help"}, "", false);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage:"), std::string::npos);
    EXPECT_NE(help.out.find("ranking-password"), std::string::npos) << "lists the keys";

    // With no arguments the tool exits 2, prints usage on standard error only and leaves standard
    // output empty.
    ToolRun bare = run({}, "", false);
    EXPECT_EQ(bare.code, 2);
    EXPECT_TRUE(bare.out.empty());
    EXPECT_NE(bare.err.find("usage:"), std::string::npos);

    // --root without a folder, or with a folder that does not exist, is refused with 2.
    EXPECT_EQ(run({"--root"}, "", false).code, 2);
    EXPECT_EQ(run({"--root", (root.path() / "missing").string(), "show"}, "", false).code, 2);

    // Without --root the tool works on the user's settings folder, made for
    // its owner alone, where the game reads them; the current folder is left alone.
    const std::filesystem::path settings = root.path() / "conf" / "vesk";
    // Both HOME and XDG_CONFIG_HOME point into root. XDG_CONFIG_HOME wins, so the settings land in
    // conf/vesk and home is never created.
    environment = "HOME=" + (root.path() / "home").string() + " XDG_CONFIG_HOME=" + (root.path() / "conf").string();
    // Runs from inside io, so a write to the current folder would be caught by the check further
    // down.
    test::ScopedCurrentPath inIo(io.path());
    ASSERT_EQ(run({"set", "se-volume", "55"}, "", false).code, 0);
    auto s = parseSettingsFile(bytesOf("conf/vesk/vesk.cfg"), scramblerKeys().config);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->seVolume, 55);
    // The folder the tool makes gets mode 0700.
    EXPECT_EQ(std::filesystem::status(settings).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    ToolRun shown = run({"show"}, "", false);
    // Show's first line names the XDG folder it used.
    EXPECT_EQ(shown.out.substr(0, shown.out.find('\n') + 1), "folder = " + settings.string() + "\n");
    EXPECT_NE(shown.out.find("se-volume = 55\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(io.path() / "vesk.cfg"));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "home"));

    // With no XDG setting, the folder is under the home folder.
    environment = "-u XDG_CONFIG_HOME HOME=" + (root.path() / "home").string();
    ASSERT_EQ(run({"set", "se-volume", "44"}, "", false).code, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(root.path() / "home" / ".config" / "vesk" / "vesk.cfg"));
}

} // namespace

// The online settings go to their own readable file, private to its owner;
// the password and the consumer secret are never shown, nor echoed when refused.
TEST_F(VeskConfig, OnlineSettingsAreSetInTheirOwnFileAndSecretsStayHidden) {
    const std::string ftpPassword = "ftp-S3cret", consumerSecret = "consumer-S3cret";
    // Each triple is key, value and standard input. The two passwords arrive through "-", with CR
    // LF and LF endings that the comparison below expects to be dropped.
    const std::vector<std::tuple<std::string, std::string, std::string>> steps = {
        {"ranking-host", "rank.example.org", ""},
        {"ranking-port", "8443", ""},
        {"ranking-scheme", "https", ""},
        {"ftp-host", "ftp.example.org", ""},
        {"ftp-port", "2121", ""},
        {"ftp-scheme", "ftps", ""},
        {"ftp-user", "uploader", ""},
        {"ftp-password", "-", ftpPassword + "\r\n"},
        {"posting-host", "post.example.org", ""},
        {"posting-scheme", "https", ""},
        {"consumer-key", "key22", ""},
        {"consumer-secret", "-", consumerSecret + "\n"},
    };
    for (const auto& [key, value, input] : steps) {
        ToolRun set = run({"set", key, value}, input);
        EXPECT_EQ(set.code, 0) << key << ": " << set.err;
    }
    // online.cfg is plain text and is parsed without the scrambler key, unlike vesk.cfg and
    // ir.cfg.
    OnlineSettings stored = parseOnlineFile(slurp(root.path() / "online.cfg"));
    EXPECT_EQ(std::tuple(stored.rankingHost, stored.rankingPort, stored.rankingScheme, stored.ftpHost, stored.ftpPort,
                         stored.ftpScheme, stored.ftpUser, stored.ftpPassword, stored.postingHost, stored.postingScheme,
                         stored.consumerKey, stored.consumerSecret),
              std::tuple(std::string("rank.example.org"), 8443, std::string("https"), std::string("ftp.example.org"),
                         2121, std::string("ftps"), std::string("uploader"), ftpPassword,
                         std::string("post.example.org"), std::string("https"), std::string("key22"), consumerSecret));
    namespace fs = std::filesystem;
    // 0600, because the file holds the FTP password and the consumer secret.
    EXPECT_EQ(fs::status(root.path() / "online.cfg").permissions() & fs::perms::all, fs::perms(0600));
    // Online keys touch only online.cfg; vesk.cfg is never created.
    EXPECT_FALSE(fs::exists(root.path() / "vesk.cfg")) << "the other files are left alone";

    ToolRun shown = run({"show"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("ranking-port = 8443\nranking-scheme = https\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("ftp-password = (set)\n"), std::string::npos);
    EXPECT_NE(shown.out.find("consumer-secret = (set)\n"), std::string::npos);
    EXPECT_EQ(shown.out.find(ftpPassword), std::string::npos);
    EXPECT_EQ(shown.out.find(consumerSecret), std::string::npos);

    const std::string before = slurp(root.path() / "online.cfg");
    // Refused values: ports 0 and 65536 fall outside 1..65535; each server takes only its own
    // schemes; hosts may not carry a path, query or user part; a user or password may not hold
    // line breaks.
    const std::vector<std::vector<std::string>> refused = {
        {"set", "ranking-port", "0"},           {"set", "ftp-port", "65536"},
        {"set", "ranking-scheme", "ftp"},       {"set", "ftp-scheme", "https"},
        {"set", "ranking-host", "a.org/x?y=1"}, {"set", "ftp-host", "user@host"},
        {"set", "ftp-user", "a\r\nDELE x"},     {"set", "ftp-password", "new\nS3cret-line"},
    };
    for (const auto& args : refused) {
        ToolRun result = run(args);
        EXPECT_EQ(result.code, 2) << args[1];
        // Only the shared "S3cret" part is checked, so no refused value that contains a secret is
        // echoed, not even in part.
        EXPECT_EQ(result.err.find("S3cret"), std::string::npos);
    }
    // None of the refused runs changes a byte of the file.
    EXPECT_EQ(slurp(root.path() / "online.cfg"), before);

    ASSERT_EQ(run({"set", "ftp-password", ""}).code, 0);
    EXPECT_NE(run({"show"}).out.find("ftp-password = (not set)\n"), std::string::npos);
}

// The buttons' keys go to "keyboard.cfg", which the game reads back; two
// buttons never share a key, and the keys the window keeps are refused.
TEST_F(VeskConfig, ButtonKeysRoundTripThroughTheKeyboardFile) {
    // Reads keyboard.cfg with the game's parser. gtest streams the message only when the check
    // fails, so front() is called only when problems is not empty.
    auto storedKeys = [&] {
        std::string text = slurp(root.path() / "keyboard.cfg");
        std::vector<std::string> problems;
        KeyboardLayout keys = parseKeyboardFile(text, problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        return keys;
    };
    ASSERT_EQ(run({"set", "key-decide", "a"}).code, 0);
    // Names are accepted in SDL's form, such as "Left Alt"; show prints them lower-cased and
    // hyphenated.
    ASSERT_EQ(run({"set", "key-menu", "Left Alt"}).code, 0) << "SDL's names are taken";
    KeyboardLayout keys = storedKeys();
    // KeyboardLayout indexes follow the listing order (down, left, right, up, decide, cancel,
    // turn, menu, ...), so 4 is decide, 5 cancel and 7 menu.
    EXPECT_EQ(keys[4], 0x1e) << "A's scan code";
    EXPECT_EQ(keys[7], 0x38) << "left Alt's scan code";
    EXPECT_EQ(keys[5], 0x2d) << "cancel keeps X";
    std::string listing = run({"show"}).out;
    EXPECT_NE(listing.find("key-decide = a\nkey-cancel = x\nkey-turn = c\nkey-menu = left-alt\n"), std::string::npos)
        << listing;

    struct Refused {
        const char* key;
        const char* value;
        const char* says;
    };
    // A key already held by another button is refused, as are keys the window keeps for itself and
    // names that are no key. Each error must contain the quoted reason.
    const Refused refused[] = {
        {"key-cancel", "a", "already the key of decide"},
        {"key-turn", "escape", "asks whether to quit"},
        {"key-turn", "f11", "full screen"},
        {"key-turn", "p", "snapshot"},
        {"key-turn", "jump", "expects a key name"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(std::string(r.key) + " " + r.value);
        ToolRun result = run({"set", r.key, r.value});
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find(r.says), std::string::npos) << result.err;
    }
    // Cancel still has its default after the refusals, so a refused set leaves the file as it was.
    EXPECT_EQ(storedKeys()[5], 0x2d) << "a refused key leaves the file as it was";

    // Z is free once decide has A; then decide cannot have it back until up lets it go.
    ASSERT_EQ(run({"set", "key-up", "z"}).code, 0);
    ToolRun back = run({"set", "key-decide", "default"});
    // "default" is checked for clashes like any other key, so decide cannot get Z back while up
    // holds it.
    EXPECT_EQ(back.code, 2);
    EXPECT_NE(back.err.find("z is already the key of up"), std::string::npos) << back.err;
    ASSERT_EQ(run({"set", "key-up", "default"}).code, 0);
    // Once up returns to its arrow, decide's default Z is free again, and both go back to their
    // own keys.
    ASSERT_EQ(run({"set", "key-decide", "default"}).code, 0);
    keys = storedKeys();
    EXPECT_EQ(keys[3], 0xc8) << "up's own arrow";
    EXPECT_EQ(keys[4], 0x2c) << "decide's own Z";
}
