#pragma once
#include <string>

namespace vesk {

// Where and as whom the game posts: the service's address and the game's own
// client credentials. The key and secret come from the settings; without them
// posting with OAuth says nothing and does nothing.
struct PostingService {
    std::string scheme = "https"; // "http" only for a service that knows nothing else
    std::string host = "api.twitter.com";
    std::string consumerKey;
    std::string consumerSecret;

    std::string url(const char* path) const { return scheme + "://" + host + path; }
};

} // namespace vesk
