// The network client against real servers on this machine: a small HTTP
// server that can echo, answer late, answer long or answer with an error, and
// an FTP server taking uploads. Each runs in its own process for one test and
// ends on its own after a minute should the test not stop it.
#include "platform/net.h"
#include "support/game_dir.h"
#include "support/local_server.h"

#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vesk;
using vesk::test::FreeLocalPort;
using vesk::test::LocalServer;

namespace {

// Debian's interpreter: the one that has the FTP server package.
const char kPython[] = "/usr/bin/python3";

// The script takes its port as its first argument and routes on the path prefix. /slow answers
// after 6 s, /big sends 1 MiB with a length, and /stream sends 256 × 4096 = 1 MiB with no length
// and then closes. /error gives 500 and /moved gives 302. Any other path echoes the request line,
// the headers and then "BODY:" with the body, so tests look for what was sent inside the echo. The
// timer ends the process after 60 s.
const char kHttpServer[] = R"(
import http.server, os, sys, threading, time
threading.Timer(60, os._exit, [0]).start()
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *args): pass
    def answer(self, status, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers: self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)
    def route(self, body):
        if self.path.startswith("/slow"):
            time.sleep(6)
            self.answer(200, b"late")
        elif self.path.startswith("/big"):
            self.answer(200, b"x" * (1 << 20))
        elif self.path.startswith("/stream"):
            # No length announced: the client only learns the size as it reads.
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            for _ in range(256): self.wfile.write(b"y" * 4096)
            self.close_connection = True
        elif self.path.startswith("/error"):
            self.answer(500, b"broken")
        elif self.path.startswith("/moved"):
            self.answer(302, b"", [("Location", "/echo")])
        else:
            head = (self.command + " " + self.path + "\n" + str(self.headers)).encode("latin-1")
            self.answer(200, head + b"BODY:" + body)
    def do_GET(self): self.route(b"")
    def do_POST(self):
        self.route(self.rfile.read(int(self.headers.get("Content-Length", "0"))))
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler).serve_forever()
)";

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The test's own clock (<chrono> does not build with the game's character set).
double now() {
    // A monotonic clock, so a change to the wall clock cannot skew the timing checks.
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    // Seconds as a double: 5 s and 250000000 ns give 5.25.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double secondsSince(double start) { return now() - start; }

class NetHttp : public ::testing::Test {
protected:
    // If the interpreter is missing, the test is skipped. Otherwise the script is written into the
    // temporary folder and started on a free port. The server must report ready before any client
    // call can reach it.
    void SetUp() override {
        if (::access(kPython, X_OK) != 0) GTEST_SKIP() << kPython << " is missing";
        std::ofstream(folder.path() / "server.py") << kHttpServer;
        int port = FreeLocalPort();
        server = std::make_unique<LocalServer>(
            std::vector<std::string>{kPython, (folder.path() / "server.py").string(), std::to_string(port)}, port);
        ASSERT_TRUE(server->ready()) << "the test's HTTP server did not start";
        client = MakeNetClient();
        ASSERT_NE(client, nullptr);
    }

    // Builds a URL on the server's port; path carries its own leading slash and query.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server->port()) + path;
    }

    // Declared first so it is destroyed last, after client and server, which are destroyed in
    // reverse order of declaration.
    test::TempFolder folder{"net-http"};
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<NetClient> client;
    // 64 KiB and 5 s, enough for every echo answer these tests expect.
    const NetLimits big{.maxBytes = 64 * 1024, .timeoutSeconds = 5};
};

// http_proxy is pointed at a free port where nothing listens, so the get could only succeed by
// ignoring it.
TEST_F(NetHttp, GetArrivesAsSentWithoutCachesOrTheEnvironmentsProxy) {
    // A proxy named by the environment is not used: it does not exist.
    const char* saved = std::getenv("http_proxy");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string savedProxy = saved ? saved : "";
    ::setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(FreeLocalPort())).c_str(), 1);
    NetAnswer answer = client->get(url("/re/checkidpass.cgi?id=a%26b&pass=p%3Dq"), big);
    // The environment is restored right after the call and before any assertion, so a failing
    // ASSERT cannot leave the proxy set for later tests.
    if (saved)
        ::setenv("http_proxy", savedProxy.c_str(), 1);
    else
        ::unsetenv("http_proxy");

    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.status, 200);
    // rfind at position 0 tests for a prefix: the request line arrives with %26 and %3D still
    // escaped.
    EXPECT_EQ(answer.body.rfind("GET /re/checkidpass.cgi?id=a%26b&pass=p%3Dq\n", 0), 0u) << answer.body;
    EXPECT_NE(answer.body.find("User-Agent: vesk\n"), std::string::npos) << answer.body;
    EXPECT_NE(answer.body.find("Cache-Control: no-cache\n"), std::string::npos) << answer.body;
    EXPECT_TRUE(answer.error.empty());
}

TEST_F(NetHttp, PostHeadersAndBodyArriveAsSent) {
    // The length 38 is given so the zero byte and the "\r\nend" after it are kept. The
    // 32-character form text plus the zero byte, CR, LF and "end" adds up to 38.
    const std::string body("oauth_token=abc&status=%E3%81%82\0\r\nend", 38);
    NetAnswer answer =
        client->post(url("/statuses/update.xml"), {"Authorization: OAuth", "X-Extra: one two"}, body, big);
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.body.rfind("POST /statuses/update.xml\n", 0), 0u) << answer.body;
    EXPECT_NE(answer.body.find("Authorization: OAuth\n"), std::string::npos) << answer.body;
    EXPECT_NE(answer.body.find("X-Extra: one two\n"), std::string::npos) << answer.body;
    // The client announces the full length, including the bytes after the zero byte.
    EXPECT_NE(answer.body.find("Content-Length: 38\n"), std::string::npos) << answer.body;
    ASSERT_GE(answer.body.size(), body.size());
    // The echo ends with the body, so its last 38 bytes must equal what was sent.
    EXPECT_EQ(answer.body.substr(answer.body.size() - body.size()), body);
}

// Each request must fail: a CR LF inside a header or URL, a space in a URL, and any scheme other
// than http.
TEST_F(NetHttp, LinesThatWouldSmuggleARequestAreRefusedUnsent) {
    EXPECT_FALSE(client->post(url("/echo"), {"X-A: 1\r\nX-Injected: 2"}, "", big).ok);
    EXPECT_FALSE(client->get(url("/echo?id=a\r\nHost: elsewhere"), big).ok);
    EXPECT_FALSE(client->get(url("/echo?id=a b"), big).ok);
    EXPECT_FALSE(client->get("file:///etc/passwd", big).ok);
    EXPECT_FALSE(client->get("ftp://127.0.0.1/x", big).ok);
}

// A 500 is not ok but still reports its status and an error message.
TEST_F(NetHttp, AnErrorStatusOrARedirectIsAFailure) {
    NetAnswer error = client->get(url("/error"), big);
    EXPECT_FALSE(error.ok);
    EXPECT_EQ(error.status, 500);
    EXPECT_FALSE(error.error.empty());

    // The 302 is returned as it is, not followed, and the error text leaves out the query that
    // carried the password.
    NetAnswer moved = client->get(url("/moved?pass=secret"), big);
    EXPECT_FALSE(moved.ok);
    EXPECT_EQ(moved.status, 302) << "not followed";
    EXPECT_EQ(moved.error.find("secret"), std::string::npos);
}

// Both the answer with an announced length (/big) and the one without (/stream) must fail at 1024
// bytes and keep no more than the limit.
TEST_F(NetHttp, AnAnswerOverTheLimitFailsAndKeepsNothingOver) {
    const NetLimits small{.maxBytes = 1024, .timeoutSeconds = 5};
    for (const char* path : {"/big", "/stream"}) {
        SCOPED_TRACE(path);
        NetAnswer answer = client->get(url(path), small);
        EXPECT_FALSE(answer.ok);
        EXPECT_LE(answer.body.size(), 1024u);
        EXPECT_FALSE(answer.error.empty());
    }
    // The same answer within a limit that holds it.
    NetAnswer whole = client->get(url("/big"), {.maxBytes = 1 << 20, .timeoutSeconds = 5});
    EXPECT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.body.size(), 1u << 20);
}

// The timeout is 2 s and the server waits 6 s; the 3.5 s bound allows 1.5 s of slack for the
// exchange to end.
TEST_F(NetHttp, ALateAnswerEndsTheExchangeAtItsTimeout) {
    double start = now();
    NetAnswer answer = client->get(url("/slow?pass=hunter2"), {.maxBytes = 1024, .timeoutSeconds = 2});
    double took = secondsSince(start);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, "the host did not answer in time");
    EXPECT_LT(took, 3.5) << "the server answers after 6 seconds";
}

// Nothing listens on a fresh free port, so the connection is refused and the call must end well
// before its 3 s timeout.
TEST(NetClient, ADeadPortFailsAtOnceWithAMessage) {
    auto client = MakeNetClient();
    ASSERT_NE(client, nullptr);
    std::string url = "http://127.0.0.1:" + std::to_string(FreeLocalPort()) + "/re/getphase.cgi?pass=hunter2";
    double start = now();
    NetAnswer answer = client->get(url, {.maxBytes = 1024, .timeoutSeconds = 3});
    EXPECT_LT(secondsSince(start), 4.0);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, "the host could not be reached");
    // A failed upload's error text must not contain the password that was passed in.
    NetAnswer upload = client->ftpPut("ftp://127.0.0.1:" + std::to_string(FreeLocalPort()) + "/a.rpy", "user",
                                      "hunter2", {1, 2, 3}, {.maxBytes = 1024, .timeoutSeconds = 3});
    EXPECT_FALSE(upload.ok);
    EXPECT_EQ(upload.error.find("hunter2"), std::string::npos);
}

class NetFtp : public ::testing::Test {
protected:
    // The "up" folder is made before the server starts because it is the served root. The flags
    // give the interface, the port, the folder, the single user and its password, and -w allows
    // writes.
    void SetUp() override {
        if (::access(kPython, X_OK) != 0) GTEST_SKIP() << kPython << " is missing";
        std::filesystem::create_directory(folder.path() / "up");
        int port = FreeLocalPort();
        server = std::make_unique<LocalServer>(
            std::vector<std::string>{kPython, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", std::to_string(port), "-d",
                                     (folder.path() / "up").string(), "-u", "uploader", "-P", "Rb3-pass", "-w"},
            port);
        ASSERT_TRUE(server->ready()) << "the test's FTP server did not start (python3-pyftpdlib)";
        client = MakeNetClient();
        ASSERT_NE(client, nullptr);
    }

    std::string url(const std::string& name) const {
        return "ftp://127.0.0.1:" + std::to_string(server->port()) + "/" + name;
    }

    test::TempFolder folder{"net-ftp"};
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<NetClient> client;
    // 1024 bytes is enough for the 269-byte replay uploaded below.
    const NetLimits limits{.maxBytes = 1024, .timeoutSeconds = 5};
};

TEST_F(NetFtp, AnUploadArrivesByteForByte) {
    // Line ends of both kinds, zero bytes and every other byte value: a text
    // transfer would rewrite some of them.
    std::vector<uint8_t> replay = {'R', 'P', 'Y', 0x0D, 0x0A, 0x00, 0x0A, 0x0D, 0x00, 0x00, 0x0D, 0x0D, 0x0A};
    // 13 fixed bytes plus all 256 byte values give 269 bytes.
    for (int i = 0; i < 256; ++i) replay.push_back(static_cast<uint8_t>(i));
    NetAnswer answer = client->ftpPut(url("abc03090507.rpy"), "uploader", "Rb3-pass", replay, limits);
    ASSERT_TRUE(answer.ok) << answer.error;
    std::string stored = slurp(folder.path() / "up" / "abc03090507.rpy");
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()), replay);
}

// The wrong password must fail, keep the password out of the error text and leave no file on the
// server.
TEST_F(NetFtp, AWrongPasswordUploadsNothingAndIsNotRepeated) {
    NetAnswer answer = client->ftpPut(url("abc.rpy"), "uploader", "wrong-secret", {1, 2, 3}, limits);
    EXPECT_FALSE(answer.ok);
    EXPECT_FALSE(answer.error.empty());
    EXPECT_EQ(answer.error.find("wrong-secret"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "up" / "abc.rpy"));
}

// RFC 3986: only A-Z a-z 0-9 - . _ ~ stay; every other byte becomes %XX in
// upper-case hex, one byte at a time.
TEST(PercentEncode, EncodesAllButTheUnreservedSet) {
    // "%41" becomes "%2541": the percent sign itself is encoded, so an already-encoded value is
    // never passed through as is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a&b", "a%26b"},
        {"k=v", "k%3Dv"},
        {"#frag", "%23frag"},
        {"a b", "a%20b"},
        {"+", "%2B"},
        {"../up", "..%2Fup"},
        {"\\x", "%5Cx"},
        {"line\r\nnext", "line%0D%0Anext"},
        {std::string("a\0b", 3), "a%00b"},
        {"%41", "%2541"},
        {"\x82\xa0\x88\x9f", "%82%A0%88%9F"}, // Shift-JIS bytes, upper-case hex
        {"\xff", "%FF"},
        {"?", "%3F"},
    };
    // Prints the raw input on failure, since the table has no other label.
    for (const auto& [raw, encoded] : cases) EXPECT_EQ(PercentEncode(raw), encoded) << raw;
}

} // namespace
