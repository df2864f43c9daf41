/*
 * Stands in for the network client in tests: a test sets `answer` before the game acts, and every
 * later get, post or FTP upload returns a copy of it, while `requests` lists the calls in the
 * order they were made for the test to check afterwards.
 */
#pragma once
#include "platform/net.h"

#include <string>
#include <vector>

namespace vesk::test {

// A network that answers every exchange with one prepared answer and keeps
// what the game sent.
class OneAnswerNet : public NetClient {
public:
    // Only a POST fills headers and body; GET and FTP entries keep just the method and URL, and
    // the FTP user, password and data are not stored.
    struct Request {
        std::string method, url;
        std::vector<std::string> headers;
        std::string body;
    };

    NetAnswer get(const std::string& url, const NetLimits&) override {
        requests.push_back({"GET", url, {}, {}});
        return answer;
    }
    NetAnswer post(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
                   const NetLimits&) override {
        requests.push_back({"POST", url, headers, body});
        return answer;
    }
    NetAnswer ftpPut(const std::string& url, const std::string&, const std::string&, const std::vector<uint8_t>&,
                     const NetLimits&) override {
        requests.push_back({"FTP", url, {}, {}});
        return answer;
    }

    // By default every exchange succeeds with status 200 and an empty body.
    NetAnswer answer{.ok = true, .status = 200, .body = {}, .error = {}};
    std::vector<Request> requests;
};

} // namespace vesk::test
