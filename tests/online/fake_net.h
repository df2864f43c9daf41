#pragma once
#include "platform/net.h"

#include <functional>
#include <string>
#include <vector>

namespace vesk::test {

// A network that records every request and answers as the test tells it:
// by the first rule whose text the URL contains, else as an unreachable host.
// Like the real client it refuses an answer longer than the exchange allows.
class FakeNet : public NetClient {
public:
    struct Request {
        std::string kind, url, user, password;
        std::vector<uint8_t> data;
    };
    struct Rule {
        std::string contains;
        NetAnswer answer;
    };

    std::vector<Request> requests;
    std::vector<Rule> rules;
    NetAnswer ftpAnswer{true, 226, {}, {}};

    void answer(std::string contains, std::string body) {
        rules.push_back({std::move(contains), {true, 200, std::move(body), {}}});
    }

    NetAnswer get(const std::string& url, const NetLimits& limits) override {
        requests.push_back({"GET", url, {}, {}, {}});
        for (const Rule& r : rules)
            if (url.find(r.contains) != std::string::npos) {
                NetAnswer a = r.answer;
                if (a.body.size() > limits.maxBytes) return {false, 0, {}, "answer too long"};
                return a;
            }
        return {false, 0, {}, "host unreachable"};
    }
    NetAnswer post(const std::string& url, const std::vector<std::string>&, const std::string&,
                   const NetLimits&) override {
        requests.push_back({"POST", url, {}, {}, {}});
        return {false, 0, {}, "host unreachable"};
    }
    NetAnswer ftpPut(const std::string& url, const std::string& user, const std::string& password,
                     const std::vector<uint8_t>& data, const NetLimits&) override {
        requests.push_back({"FTP", url, user, password, data});
        return ftpAnswer;
    }

    // The requests whose URL contains this text.
    std::vector<Request> matching(const std::string& text) const {
        std::vector<Request> out;
        for (const Request& r : requests)
            if (r.url.find(text) != std::string::npos) out.push_back(r);
        return out;
    }
    int count(const std::string& kind) const {
        int n = 0;
        for (const Request& r : requests) n += r.kind == kind;
        return n;
    }
};

} // namespace vesk::test
