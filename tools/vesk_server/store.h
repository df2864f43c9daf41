#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace vesk::server {

// One published custom dungeon as the game's list shows it.
struct PublishedDungeon {
    long long number = 0;
    std::string title, author, comment; // Shift-JIS bytes, as given
    int difficulty = 0, floors = 0;
    bool carryIn = false, herbsKnown = false, grimoiresKnown = false, rodsKnown = false;
};

struct RankedScore {
    std::string id;
    long long score = 0;
};

// The server's one database file: accounts, the current phase, the scores of
// every period and the published dungeons. Every call is serialised; SQLite
// itself is opened for one process.
class Store {
public:
    // Opens (creating when missing) the database; none with `error` set when it cannot.
    static std::optional<Store> open(const std::string& path, std::string& error);
    Store(Store&& other) noexcept;
    Store& operator=(Store&&) = delete;
    Store(const Store&) = delete;
    ~Store();

    // False when the id is already taken (add) or unknown (remove).
    bool addAccount(const std::string& id, const std::string& password);
    bool removeAccount(const std::string& id);
    bool checkAccount(const std::string& id, const std::string& password);

    long long phase();
    void setPhase(long long phase);

    // False when this replay, by its name or by its bytes' digest, was entered before.
    bool addScore(int period, const std::string& id, long long score, const std::string& replay,
                  const std::vector<uint8_t>& digest);
    // The best score of each account in the period, best first, at most `count`.
    std::vector<RankedScore> best(int period, int count);

    // The new entry's number.
    long long publish(const PublishedDungeon& listing, const std::vector<uint8_t>& bytes);
    std::vector<PublishedDungeon> published();
    std::optional<std::vector<uint8_t>> dungeonFile(long long number);

private:
    explicit Store(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
    std::unique_ptr<std::mutex> lock_ = std::make_unique<std::mutex>();
};

} // namespace vesk::server
