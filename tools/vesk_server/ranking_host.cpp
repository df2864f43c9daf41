#include "ranking_host.h"

#include "publishing.h"
#include "ranking_rules.h"

#include <httplib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace vesk::server {

namespace {

constexpr std::size_t kMaxBody = 512 * 1024; // a dungeon file is at most 256,000 bytes
constexpr const char* kText = "text/plain; charset=Shift_JIS";
// A refused entry: short, and never "1", which the game reads as a lock problem;
// the error status makes the game report the entry as failed.
constexpr const char* kRefusedEntry = "NG\n";
// The period whose score is the time a run took by the host's clock.
constexpr int kTimedPeriod = 2;

std::mutex logLock;

void log(const char* format, const std::string& a, const std::string& b = {}) {
    std::lock_guard hold(logLock);
    std::fprintf(stderr, format, a.c_str(), b.c_str());
    std::fflush(stderr);
}

// One value of a query or form field, present exactly once; none otherwise.
std::optional<std::string> single(const httplib::Request& req, const char* name) {
    if (req.get_param_value_count(name) != 1) return std::nullopt;
    return req.get_param_value(name);
}

void answer(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, kText);
}

void checkIdPass(HostSetup& host, const httplib::Request& req, httplib::Response& res) {
    auto id = single(req, "id"), pass = single(req, "pass");
    if (!id || !pass) return answer(res, 400, "0");
    bool ok = ValidAccountId(*id) && host.store->checkAccount(*id, *pass);
    answer(res, 200, ok ? "1" : "0");
}

void enterScore(HostSetup& host, const httplib::Request& req, httplib::Response& res) {
    auto id = single(req, "id"), pass = single(req, "pass"), scoreText = single(req, "score"),
         replay = single(req, "replay");
    // A plain number (GCC 12 sees an optional's value as maybe unset here).
    std::optional<long long> claimed = scoreText ? StrictNumber(*scoreText) : std::nullopt;
    if (!id || !pass || !claimed || !replay) return answer(res, 400, kRefusedEntry);
    const long long score = claimed.value_or(0);
    auto refuse = [&](const std::string& why) {
        log("entry refused: %s (%s)\n", ValidAccountId(*id) ? *id : std::string("an invalid id"), why);
        answer(res, 403, kRefusedEntry);
    };
    if (!ValidAccountId(*id) || !host.store->checkAccount(*id, *pass)) return refuse("account refused");
    std::optional<int> period = EntryPeriod(host.store->phase());
    if (!period) return refuse("no entry period");
    // The name comes from outside: only the game's own form ever reaches a path.
    if (!ValidReplayName(*replay, *id)) return refuse("not a replay name of this id");

    Resimulation r;
    {
        // One run played back at a time: each is a whole game.
        static std::mutex playing;
        std::lock_guard hold(playing);
        r = Resimulate(host.game, (std::filesystem::path(host.uploads) / *replay).string());
    }
    switch (r.outcome) {
    case Resimulation::Missing:
        return refuse("the replay " + *replay + " was not uploaded");
    case Resimulation::Refused:
        return refuse("the replay " + *replay + ": " + r.why);
    case Resimulation::Failed:
        log("entry not judged: %s (%s)\n", *id, r.why);
        return answer(res, 503, kRefusedEntry);
    case Resimulation::Played:
        break;
    }
    if (r.startEntry != PeriodDungeonEntry(*period))
        return refuse("the run began with action " + std::to_string(r.startEntry) + ", not in this period's dungeon");
    if (!r.scoreEntered) return refuse("the run never reaches the score entry");
    // The second period's score is the host's time, which the played-back run cannot know.
    bool timed = *period == kTimedPeriod;
    if (timed ? *r.scoreEntered != 0 || !PlausibleTimeScore(score, r.frames) : *r.scoreEntered != score)
        return refuse("claimed " + std::to_string(score) + ", the run enters " + std::to_string(*r.scoreEntered) +
                      (timed ? " in " + std::to_string(r.frames) + " frames" : std::string()));
    // The phase may have moved on while the run played.
    if (EntryPeriod(host.store->phase()) != period) return refuse("the period ended");
    if (!host.store->addScore(*period, *id, score, *replay, r.digest)) return refuse("this replay was entered before");
    log("entry accepted: %s %s\n", *id, std::to_string(score));
    answer(res, 200, "0");
}

void ranking(HostSetup& host, const httplib::Request& req, httplib::Response& res) {
    std::optional<std::string> mode = single(req, "mode");
    if (mode == "entry") return enterScore(host, req, res);
    if (mode != "view") return answer(res, 400, "unknown mode\n");
    std::optional<int> period = ViewablePeriod(host.store->phase());
    // Outside a viewing phase nothing is shown: the game then empties its rows.
    answer(res, 200, period ? RankingView(host.store->best(*period, 10)) : std::string());
}

void publish(HostSetup& host, const httplib::Request& req, httplib::Response& res) {
    auto field = [&](const char* name) -> std::optional<std::string> {
        if (req.is_multipart_form_data()) {
            if (req.files.count(name) != 1) return std::nullopt;
            return req.get_file_value(name).content;
        }
        return single(req, name);
    };
    std::optional<std::string> id = field("id"), pass = field("pass"), dun = field("dun");
    if (!id || !pass || !dun) return answer(res, 400, "id, pass and dun are needed\n");
    if (!ValidAccountId(*id) || !host.store->checkAccount(*id, *pass)) {
        log("publishing refused: %s (%s)\n", ValidAccountId(*id) ? *id : std::string("an invalid id"),
            "account refused");
        return answer(res, 403, "account refused\n");
    }
    PublishRequest request;
    request.file.assign(dun->begin(), dun->end());
    request.title = field("title");
    request.comment = field("comment");
    request.author = field("author");
    PublishOutcome out = PublishDungeon(*host.store, request);
    if (out.number < 0) {
        log("publishing refused: %s (%s)\n", *id, out.problem);
        return answer(res, 422, out.problem + "\n");
    }
    log("published: %s as %s\n", *id, std::to_string(out.number));
    answer(res, 200, std::to_string(out.number) + "\n");
}

} // namespace

void InstallRoutes(httplib::Server& server, HostSetup& host) {
    server.set_payload_max_length(kMaxBody);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    server.set_keep_alive_max_count(20);
    // The path and the status only: a query may hold a password.
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        log("%s %s", req.remote_addr, req.method + " " + req.path + " " + std::to_string(res.status) + "\n");
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        answer(res, 500, "server error\n");
    });

    server.Get("/re/checkidpass.cgi", [&host](const auto& req, auto& res) { checkIdPass(host, req, res); });
    server.Get("/re/getphase.cgi",
               [&host](const auto&, auto& res) { answer(res, 200, std::to_string(host.store->phase())); });
    server.Get("/re/ranking.cgi", [&host](const auto& req, auto& res) { ranking(host, req, res); });
    server.Get("/re/time.cgi", [](const auto&, auto& res) {
        answer(res, 200, std::to_string(static_cast<long long>(std::time(nullptr))));
    });
    server.Get("/re/log.dat",
               [&host](const auto&, auto& res) { answer(res, 200, PublishedList(host.store->published())); });
    server.Get(R"(/re/cd/cd_(\d{1,9})\.dun)", [&host](const httplib::Request& req, httplib::Response& res) {
        std::optional<long long> number = StrictNumber(req.matches[1].str());
        std::optional<std::vector<uint8_t>> file = number ? host.store->dungeonFile(*number) : std::nullopt;
        if (!file) return answer(res, 404, "no such dungeon\n");
        res.set_content(std::string(file->begin(), file->end()), "application/octet-stream");
    });
    server.Post("/re/publish", [&host](const auto& req, auto& res) { publish(host, req, res); });
}

} // namespace vesk::server
