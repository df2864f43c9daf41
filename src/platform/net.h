#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// What one exchange with a server gave. `ok` is false when the host could not
// be reached, did not answer in time, answered with an HTTP error status, or
// sent more than the exchange allows; `error` then says why in a few words
// (never with a password or a secret in it).
struct NetAnswer {
    bool ok = false;
    long status = 0;  // the HTTP status, or the FTP reply code
    std::string body; // what came back, at most the exchange's limit
    std::string error;
};

// How long an exchange may take and how much it may bring back. No exchange
// may hold the game longer than ten seconds.
struct NetLimits {
    static constexpr int kLongestSeconds = 10;
    std::size_t maxBytes = 1024;
    int timeoutSeconds = kLongestSeconds;
};

// The game's way to the ranking host and the posting service: HTTP(S) GET
// and POST, and a binary FTP(S) upload. Every value put into a URL is
// percent-encoded by the caller with PercentEncode. One exchange at a time;
// each blocks until it ends, at most its timeout.
class NetClient {
public:
    virtual ~NetClient() = default;
    virtual NetAnswer get(const std::string& url, const NetLimits& limits = {}) = 0;
    // headers: whole lines such as "Authorization: OAuth ..."; body sent as it is.
    virtual NetAnswer post(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
                           const NetLimits& limits = {}) = 0;
    // url: "ftp://host:port/name" (or ftps://); the data goes in binary.
    virtual NetAnswer ftpPut(const std::string& url, const std::string& user, const std::string& password,
                             const std::vector<uint8_t>& data, const NetLimits& limits = {}) = 0;
};

// The client that really talks to servers.
std::unique_ptr<NetClient> MakeNetClient();

// RFC 3986 percent-encoding: everything but A-Z a-z 0-9 - . _ ~ becomes %XX
// (upper-case hex), byte by byte, so a value can never change what a URL,
// a query or a signature means.
std::string PercentEncode(std::string_view bytes);

} // namespace vesk
