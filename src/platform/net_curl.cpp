/*
 * Wraps libcurl's easy interface behind NetClient, one fresh easy handle per exchange with no
 * connection kept between them. Each exchange first checks its URL, headers and account for
 * control bytes, then openExchange sets the options all exchanges share, and either runHttp or
 * ftpPut adds its own and performs the transfer. Answers gather through the Sink and collect pair
 * up to the exchange's byte limit; uploads are fed from a Source through supply. MakeNetClient
 * runs libcurl's global setup once per process and must come before any exchange. Errors are
 * reduced to short fixed phrases by describe.
 */
#include "platform/net.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace vesk {

namespace {

// Lets an Easy release its handle on every return path, including the early refusals.
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
// Frees the whole header list at once, whichever append it ended on.
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// Collects the answer up to the exchange's limit; one byte more ends the
// transfer (the callback refuses it) and the exchange fails.
struct Sink {
    // Points into the NetAnswer being built, so collected bytes land directly in its body.
    std::string* body;
    std::size_t maxBytes;
    // Set only by collect, and checked by describe ahead of the curl code.
    bool overflowed = false;
};

// Called by libcurl for each chunk of the answer. Appends only a chunk that fits whole: with
// maxBytes 1024 and 1000 bytes already held, a 30-byte chunk is refused entirely, not cut to 24.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    std::size_t bytes = size * count;
    // Cannot wrap below zero, since the body only ever grows by chunks that fit.
    std::size_t room = sink->maxBytes - sink->body->size();
    if (bytes > room) {
        sink->overflowed = true;
        // Returning less than was offered makes libcurl abort the transfer with a write error;
        // overflowed lets describe report the real reason.
        return 0;
    }
    sink->body->append(data, bytes);
    return bytes;
}

// The upload's bytes and how many of them libcurl has already taken.
struct Source {
    const std::vector<uint8_t>* data;
    std::size_t sent = 0;
};

// Called by libcurl whenever it wants more upload data; once every byte has been sent it copies
// nothing and returns 0, which libcurl takes as the end of the upload.
size_t supply(char* buffer, size_t size, size_t count, void* user) {
    auto* source = static_cast<Source*>(user);
    std::size_t bytes = std::min(size * count, source->data->size() - source->sent);
    std::memcpy(buffer, source->data->data() + source->sent, bytes);
    source->sent += bytes;
    return bytes;
}

// A URL or a header with a control byte or a space could smuggle in another
// request line or header: refused before anything is sent.
bool plainLine(std::string_view text, bool spacesAllowed) {
    // Tabs, CR and LF are all below 0x20, so any of them refuses the line.
    return std::none_of(text.begin(), text.end(), [&](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || (!spacesAllowed && byte == ' ');
    });
}

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Keeps a timeout between 1 and 10 seconds: 0 or a negative value becomes 1, and 30 becomes 10.
long seconds(const NetLimits& limits) { return std::clamp(limits.timeoutSeconds, 1, NetLimits::kLongestSeconds); }

// A few words for the player's message box and the log. They never quote the
// URL, its query, a header or the account: any of them may hold a secret.
std::string describe(CURLcode code, const Sink* sink) {
    // An overflow comes back as a write error, so the sink is asked first to name the true cause.
    if (sink && sink->overflowed) return "the answer was longer than allowed";
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return "the host name is unknown";
    case CURLE_COULDNT_CONNECT:
        return "the host could not be reached";
    case CURLE_OPERATION_TIMEDOUT:
        return "the host did not answer in time";
    case CURLE_LOGIN_DENIED:
        return "the server refused the user name or password";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
        return "the secure connection failed";
    case CURLE_FILESIZE_EXCEEDED:
        return "the answer was longer than allowed";
    case CURLE_UPLOAD_FAILED:
        return "the server refused the upload";
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return "the address is not valid";
    default:
        // Any code not listed gets libcurl's own generic text.
        return curl_easy_strerror(code); // libcurl's fixed texts name no URL
    }
}

// A refusal before any transfer: ok stays false and status stays 0.
NetAnswer refused(std::string why) {
    NetAnswer answer;
    answer.error = std::move(why);
    return answer;
}

// What every exchange shares: the agent name, a direct connection whatever
// the environment's proxy variables say, no redirects, certificate checks on
// for TLS, and the whole exchange bounded in time.
Easy openExchange(const std::string& url, const char* protocols, const NetLimits& limits) {
    // Null when libcurl cannot make a handle; each caller turns that into "the network is not
    // available".
    Easy easy(curl_easy_init());
    if (!easy) return easy;
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Limits the schemes libcurl will use for this exchange to the list given, whatever the URL
    // says.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "vesk");
    // An empty proxy string makes libcurl ignore the proxy environment variables.
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Stops libcurl from using signals for its timeouts, which would otherwise disturb the rest of
    // the process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, seconds(limits));
    curl_easy_setopt(e, CURLOPT_TIMEOUT, seconds(limits));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // The connection is closed once the exchange ends, never left open for reuse.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    return easy;
}

NetAnswer runHttp(CURL* e, curl_slist* headers, const NetLimits& limits) {
    NetAnswer answer;
    Sink sink{&answer.body, limits.maxBytes};
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    // Lets libcurl refuse early when the server declares a body larger than the limit; a body sent
    // without a declared size is still cut off by collect.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    CURLcode code = curl_easy_perform(e);
    // Stays 0 when no response arrived, such as when the connection failed.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &answer.status);
    if (code != CURLE_OK) {
        answer.error = describe(code, &sink);
        return answer;
    }
    // A redirect is not followed, and not the answer asked for either.
    if (answer.status < 200 || answer.status >= 300) {
        answer.error = "the server answered with status " + std::to_string(answer.status);
        return answer;
    }
    answer.ok = true;
    return answer;
}

// Every answer comes from the server itself, never from a cache on the way.
HeaderList httpHeaders(const std::vector<std::string>& extra) {
    // Builds the header list one line at a time; the first append that fails makes the whole
    // result null, so a half-built list is never used.
    curl_slist* list = nullptr;
    auto add = [&](const char* line) {
        curl_slist* grown = curl_slist_append(list, line);
        if (!grown) return false;
        list = grown;
        return true;
    };
    // An empty "Expect:" line stops libcurl from asking for 100-continue before it sends a POST
    // body.
    bool added = add("Cache-Control: no-cache") && add("Pragma: no-cache") && add("Expect:");
    for (const std::string& line : extra) added = added && add(line.c_str());
    HeaderList headers(list);
    // Frees whatever part of the list was already built.
    if (!added) headers.reset();
    return headers;
}

class CurlClient final : public NetClient {
public:
    NetAnswer get(const std::string& url, const NetLimits& limits) override {
        // No spaces are allowed in a URL, so every value in it has to be percent-encoded first.
        if (!plainLine(url, false) || !isHttp(url)) return refused("the address is not valid");
        Easy easy = openExchange(url, "http,https", limits);
        HeaderList headers = httpHeaders({});
        if (!easy || !headers) return refused("the network is not available");
        curl_easy_setopt(easy.get(), CURLOPT_HTTPGET, 1L);
        return runHttp(easy.get(), headers.get(), limits);
    }

    NetAnswer post(const std::string& url, const std::vector<std::string>& headerLines, const std::string& body,
                   const NetLimits& limits) override {
        if (!plainLine(url, false) || !isHttp(url)) return refused("the address is not valid");
        // Header lines may hold spaces ("Authorization: OAuth ...") but no control bytes.
        for (const std::string& line : headerLines)
            if (!plainLine(line, true)) return refused("a header is not valid");
        Easy easy = openExchange(url, "http,https", limits);
        HeaderList headers = httpHeaders(headerLines);
        if (!easy || !headers) return refused("the network is not available");
        curl_easy_setopt(easy.get(), CURLOPT_POST, 1L);
        // The size is set before COPYPOSTFIELDS so libcurl copies exactly that many bytes, even
        // ones that are zero; since libcurl keeps its own copy, body need not outlive this call.
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy.get(), CURLOPT_COPYPOSTFIELDS, body.c_str());
        return runHttp(easy.get(), headers.get(), limits);
    }

    NetAnswer ftpPut(const std::string& url, const std::string& user, const std::string& password,
                     const std::vector<uint8_t>& data, const NetLimits& limits) override {
        // The user name and password go to the server on the control connection, so they are
        // checked for control bytes as well.
        if (!plainLine(url, false) || !plainLine(user, true) || !plainLine(password, true))
            return refused("the address is not valid");
        // "ftps://" asks for TLS on the ordinary control port (AUTH TLS), and
        // the upload fails rather than going on in clear.
        std::string address;
        bool secure = startsWith(url, "ftps://");
        if (secure)
            address = "ftp://" + url.substr(6);
        else if (startsWith(url, "ftp://"))
            address = url;
        else
            return refused("the address is not valid");
        // Only the ftp scheme is allowed for this handle.
        Easy easy = openExchange(address, "ftp", limits);
        if (!easy) return refused("the network is not available");
        CURL* e = easy.get();
        Source source{&data};
        // CURLUSESSL_ALL makes libcurl fail the exchange when the server will not switch to TLS,
        // rather than carry on in clear.
        curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(secure ? CURLUSESSL_ALL : CURLUSESSL_NONE));
        curl_easy_setopt(e, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, password.c_str());
        curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(e, CURLOPT_TRANSFERTEXT, 0L); // binary: the replay's bytes arrive as they are
        curl_easy_setopt(e, CURLOPT_READFUNCTION, supply);
        curl_easy_setopt(e, CURLOPT_READDATA, &source);
        // Declares the upload's size ahead of the transfer; supply then reports its end by
        // returning 0.
        curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(data.size()));
        NetAnswer answer;
        CURLcode code = curl_easy_perform(e);
        // For FTP this gives the server's last reply code.
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &answer.status);
        if (code != CURLE_OK) {
            // Uploads have no sink, so an overflow is never the reason here.
            answer.error = describe(code, nullptr);
            return answer;
        }
        answer.ok = true;
        return answer;
    }

private:
    // Only these two schemes are allowed for get and post.
    static bool isHttp(const std::string& url) { return startsWith(url, "http://") || startsWith(url, "https://"); }
};

} // namespace

std::unique_ptr<NetClient> MakeNetClient() {
    // Setup runs once per process even when several threads ask at once; a failed setup is never
    // tried again, and every later call returns null.
    static std::once_flag started;
    static bool ready = false;
    std::call_once(started, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (!ready) return nullptr;
    return std::make_unique<CurlClient>();
}

// Example: "a b" becomes "a%20b", and the two UTF-8 bytes of "é" become "%C3%A9".
std::string PercentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Three characters per byte is the most any input can need.
    encoded.reserve(bytes.size() * 3);
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace vesk
