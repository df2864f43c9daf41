/*
 * Keeps the server's state in one SQLite file opened in serialised mode. Store::open creates the
 * tables when missing, then each method takes the shared mutex, prepares a Statement, binds its
 * values and steps it. Strings are bound as blobs so their bytes come back exactly as given. The
 * UNIQUE and PRIMARY KEY columns let INSERT OR IGNORE drop a duplicate account, replay name or
 * replay digest, and the methods report that as false by checking sqlite3_changes.
 */
#include "store.h"

#include "passwords.h"

#include <sqlite3.h>

#include <utility>

namespace vesk::server {

namespace {

// IF NOT EXISTS lets open run this on every start without touching existing rows; the UNIQUE
// replay and digest columns are what make a second entry of the same run, by name or by bytes, be
// ignored.
const char kSchema[] = R"(
PRAGMA journal_mode = WAL;
CREATE TABLE IF NOT EXISTS accounts (
    id TEXT PRIMARY KEY NOT NULL,
    salt BLOB NOT NULL,
    digest BLOB NOT NULL,
    iterations INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS scores (
    number INTEGER PRIMARY KEY,
    period INTEGER NOT NULL,
    id TEXT NOT NULL,
    score INTEGER NOT NULL,
    replay TEXT NOT NULL UNIQUE,
    digest BLOB NOT NULL UNIQUE,
    entered INTEGER NOT NULL DEFAULT (strftime('%s', 'now')));
CREATE TABLE IF NOT EXISTS dungeons (
    number INTEGER PRIMARY KEY,
    title BLOB NOT NULL, author BLOB NOT NULL, comment BLOB NOT NULL,
    difficulty INTEGER NOT NULL, floors INTEGER NOT NULL,
    carry_in INTEGER NOT NULL, herbs INTEGER NOT NULL, grimoires INTEGER NOT NULL, rods INTEGER NOT NULL,
    file BLOB NOT NULL);
)";

// A prepared statement, finalised when it goes out of scope.
class Statement {
public:
    // When preparing fails s_ stays null, and row and done then return false without stepping.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& text(int i, const std::string& v) {
        // Blobs, not texts: the bytes (Shift-JIS or anything else) are kept exactly.
        sqlite3_bind_blob(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& blob(int i, const std::vector<uint8_t>& v) {
        sqlite3_bind_blob(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& number(int i, long long v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    // Each call steps once, so looping on row walks the result rows; done is for statements
    // without rows, where a returned row counts as failure.
    bool row() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
    bool done() { return s_ && sqlite3_step(s_) == SQLITE_DONE; }
    long long number(int column) const { return sqlite3_column_int64(s_, column); }
    std::vector<uint8_t> bytes(int column) const {
        auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s_, column));
        // A NULL or empty column gives a null pointer, read as an empty vector.
        return p ? std::vector<uint8_t>(p, p + sqlite3_column_bytes(s_, column)) : std::vector<uint8_t>{};
    }
    std::string text(int column) const {
        std::vector<uint8_t> b = bytes(column);
        return std::string(b.begin(), b.end());
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

} // namespace

std::optional<Store> Store::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // The handle can be set even when opening fails and is closed either way.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return std::nullopt;
    }
    // Waits up to 5 seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    char* message = nullptr;
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "the tables could not be made";
        sqlite3_free(message);
        sqlite3_close(db);
        return std::nullopt;
    }
    return Store(db);
}

// The moved-from Store keeps a null handle, so its destructor closes nothing; its lock_ is null
// too, so it must not be used again.
Store::Store(Store&& other) noexcept : db_(std::exchange(other.db_, nullptr)), lock_(std::move(other.lock_)) {}

Store::~Store() { sqlite3_close(db_); }

bool Store::addAccount(const std::string& id, const std::string& password) {
    // The digest is made before taking the lock, so its cost does not hold up other calls.
    std::optional<PasswordDigest> d = DigestPassword(password);
    if (!d) return false;
    std::lock_guard hold(*lock_);
    // A taken id leaves 0 rows changed, so the call returns false.
    return Statement(db_, "INSERT OR IGNORE INTO accounts (id, salt, digest, iterations) VALUES (?, ?, ?, ?)")
               .text(1, id)
               .blob(2, d->salt)
               .blob(3, d->digest)
               .number(4, d->iterations)
               .done() &&
           sqlite3_changes(db_) == 1;
}

bool Store::removeAccount(const std::string& id) {
    std::lock_guard hold(*lock_);
    return Statement(db_, "DELETE FROM accounts WHERE id = ?").text(1, id).done() && sqlite3_changes(db_) == 1;
}

bool Store::checkAccount(const std::string& id, const std::string& password) {
    PasswordDigest stored;
    {
        std::lock_guard hold(*lock_);
        Statement s(db_, "SELECT salt, digest, iterations FROM accounts WHERE id = ?");
        s.text(1, id);
        if (!s.row()) {
            // An unknown id costs the same work as a known one.
            PasswordMatches(PasswordDigest{std::vector<uint8_t>(16), std::vector<uint8_t>(32), 60'000}, password);
            return false;
        }
        // Copied out so the lock is released before the comparison below.
        stored = {s.bytes(0), s.bytes(1), static_cast<int>(s.number(2))};
    }
    return PasswordMatches(stored, password);
}

long long Store::phase() {
    std::lock_guard hold(*lock_);
    Statement s(db_, "SELECT value FROM settings WHERE name = 'phase'");
    // 0 when no phase was ever set, which lies outside every period.
    return s.row() ? s.number(0) : 0;
}

void Store::setPhase(long long phase) {
    std::lock_guard hold(*lock_);
    // The upsert keeps a single 'phase' row however often the phase is set.
    Statement(db_, "INSERT INTO settings (name, value) VALUES ('phase', ?) "
                   "ON CONFLICT(name) DO UPDATE SET value = excluded.value")
        .number(1, phase)
        .done();
}

bool Store::addScore(int period, const std::string& id, long long score, const std::string& replay,
                     const std::vector<uint8_t>& digest) {
    std::lock_guard hold(*lock_);
    // False both for a duplicate name or digest and for any other failed insert.
    return Statement(db_, "INSERT OR IGNORE INTO scores (period, id, score, replay, digest) VALUES (?, ?, ?, ?, ?)")
               .number(1, period)
               .text(2, id)
               .number(3, score)
               .text(4, replay)
               .blob(5, digest)
               .done() &&
           sqlite3_changes(db_) == 1;
}

std::vector<RankedScore> Store::best(int period, int count) {
    std::lock_guard hold(*lock_);
    // Each account once, with its best score; ties go to the earlier entry.
    Statement s(db_, "SELECT id, MAX(score) AS best, MIN(number) FROM scores WHERE period = ? "
                     "GROUP BY id ORDER BY best DESC, MIN(number) ASC LIMIT ?");
    // count is bound as the LIMIT.
    s.number(1, period).number(2, count);
    std::vector<RankedScore> out;
    while (s.row()) out.push_back({s.text(0), s.number(1)});
    return out;
}

long long Store::publish(const PublishedDungeon& d, const std::vector<uint8_t>& bytes) {
    std::lock_guard hold(*lock_);
    // number is the INTEGER PRIMARY KEY, hence the rowid, so sqlite3_last_insert_rowid gives the
    // new entry's number.
    Statement s(db_, "INSERT INTO dungeons (title, author, comment, difficulty, floors, carry_in, herbs, grimoires, "
                     "rods, file) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.text(1, d.title).text(2, d.author).text(3, d.comment).number(4, d.difficulty).number(5, d.floors);
    s.number(6, d.carryIn).number(7, d.herbsKnown).number(8, d.grimoiresKnown).number(9, d.rodsKnown).blob(10, bytes);
    // -1 when the insert failed.
    return s.done() ? sqlite3_last_insert_rowid(db_) : -1;
}

std::vector<PublishedDungeon> Store::published() {
    std::lock_guard hold(*lock_);
    Statement s(db_, "SELECT number, title, author, comment, difficulty, floors, carry_in, herbs, grimoires, rods "
                     "FROM dungeons ORDER BY number");
    std::vector<PublishedDungeon> out;
    while (s.row()) {
        PublishedDungeon d;
        d.number = s.number(0);
        d.title = s.text(1);
        d.author = s.text(2);
        d.comment = s.text(3);
        d.difficulty = static_cast<int>(s.number(4));
        d.floors = static_cast<int>(s.number(5));
        // The flags are stored as 0 or 1 through number(), which takes the bool as a long long.
        d.carryIn = s.number(6) != 0;
        d.herbsKnown = s.number(7) != 0;
        d.grimoiresKnown = s.number(8) != 0;
        d.rodsKnown = s.number(9) != 0;
        out.push_back(std::move(d));
    }
    return out;
}

std::optional<std::vector<uint8_t>> Store::dungeonFile(long long number) {
    std::lock_guard hold(*lock_);
    Statement s(db_, "SELECT file FROM dungeons WHERE number = ?");
    s.number(1, number);
    // None when no dungeon has this number; a stored empty file comes back as an empty vector.
    if (!s.row()) return std::nullopt;
    return s.bytes(0);
}

} // namespace vesk::server
