/*
 * Stores int and string preferences as typed rows of one SQLite table. The constructor opens the
 * file, checks its schema and pages, and prepares the statements that the accessors reuse. If that
 * fails, _notAStore picks the fallback: a file that is no store is renamed and replaced, while one
 * that cannot be opened for writing is copied into memory. An empty in-memory database is the last
 * resort. Each write stands alone unless a transaction groups it; _transactionDepth tracks the
 * nesting.
 */
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"

namespace engine {
namespace {

// Validate compares the stored columns and looks for the word CHECK, so a change here needs a
// matching change there. The value column has no declared type, which lets SQLite keep integers
// and text as they were bound.
constexpr const char* CreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','string')), "
    "value NOT NULL)";

enum class OpenResult { Ok, CannotOpen, NotAStore };

bool Damaged(int rc) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Text(sqlite3_stmt* s, int column) {
    // The text is fetched before its byte count because fetching may convert the value. Using the
    // count keeps embedded zero bytes, and a NULL column becomes an empty string.
    const unsigned char* p = sqlite3_column_text(s, column);
    return p ? std::string(reinterpret_cast<const char*>(p), size_t(sqlite3_column_bytes(s, column)))
             : std::string();
}

// Resets a statement and drops its bindings when the call using it ends, whatever the path.
struct StatementUse {
    sqlite3_stmt* Statement;
    ~StatementUse() {
        sqlite3_reset(Statement);
        sqlite3_clear_bindings(Statement);
    }
};

void BindKey(sqlite3_stmt* s, const std::string& key) {
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the key must live until
    // the binding is cleared, which StatementUse does before the caller returns.
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
}

} // namespace

PrefsStore::PrefsStore(std::string path) : _path(std::move(path)) {
    const bool memory = _path == ":memory:";
    std::string reason;
    if (TryOpen(_path, reason)) {
        _persistent = !memory;
        return;
    }
    std::error_code ec;
    // Only damage or a foreign schema moves the file. A lock or a permission problem says nothing
    // against its contents, so such a file stays where it is.
    if (!memory && _notAStore && std::filesystem::exists(_path, ec)) {
        MoveAside(reason);
        // If the move failed, the bad file is still in place; when this attempt fails too, control
        // drops to the in-memory fallback below.
        if (TryOpen(_path, reason)) {
            _persistent = true;
            return;
        }
    } else if (!memory && std::filesystem::exists(_path, ec)) {
        // A store that can be read but not written (a read-only folder, a full disk): the player
        // plays on with his progress, and is told once that this run saves nothing.
        std::string copyReason;
        if (TryOpenCopy(_path, copyReason)) {
            Log::Error(
                "preference store '{0}' cannot be written ({1}); the saved progress is loaded, but nothing "
                "will be saved this run",
                _path, reason);
            return;
        }
        reason += "; reading it: " + copyReason;
    }
    Log::Error("preference store '{0}' cannot be opened ({1}); this run keeps its preferences in memory only",
               _path, reason);
    TryOpen(":memory:", reason);
}

PrefsStore::~PrefsStore() {
    CloseDatabase();
}

// Ends with either a checked database and all statements prepared, or no open handle. On failure,
// reason holds the message and _notAStore tells whether the file itself is to blame.
bool PrefsStore::TryOpen(const std::string& path, std::string& reason) {
    CloseDatabase();
    _notAStore = false;
    int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; it carries the message and
        // still has to be closed.
        reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        CloseDatabase();
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Waits up to 2000 ms for another connection's lock before a call gives up as busy.
    sqlite3_busy_timeout(_db, 2000);
    // The journal mode is read from the file header, so a file that is not SQLite fails here.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        rc = sqlite3_exec(_db, pragma, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(_db);
            _notAStore = Damaged(rc);
            CloseDatabase();
            return false;
        }
    }
    if (!Validate(reason) || !Prepare(reason)) {
        CloseDatabase();
        return false;
    }
    return true;
}

namespace {
// `path` as an SQLite URI filename: the characters a URI gives a meaning to, percent-encoded.
std::string FileUri(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Unsigned bytes keep non-ASCII characters from turning into negative values for isalnum and
    // the shifts. A '?' (0x3F) becomes %3F, so it cannot begin the query part that the caller
    // appends.
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c))
            uri += char(c);
        else
            uri += {'%', hex[c >> 4], hex[c & 15]};
    }
    return uri;
}
} // namespace

// Copies the whole file into an in-memory database with SQLite's backup calls, then puts the copy
// through the same checks as a file. Later writes succeed but change only the copy.
bool PrefsStore::TryOpenCopy(const std::string& path, std::string& reason) {
    CloseDatabase();
    sqlite3_open_v2(":memory:", &_db, SQLITE_OPEN_READWRITE, nullptr);
    // Read-only first; a WAL store whose shared-memory index cannot be made beside it (a
    // read-only folder) is then read from its main file alone, as from read-only media.
    bool copied = false;
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3* source = nullptr;
        int rc = sqlite3_open_v2((FileUri(path) + mode).c_str(), &source,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(_db, "main", source, "main");
            // A step of -1 copies all remaining pages in one call. Completion is reported as
            // SQLITE_DONE; SQLITE_OK would mean pages are left.
            rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(_db);
            if (backup) sqlite3_backup_finish(backup);
        }
        reason = rc == SQLITE_DONE ? "" : source ? sqlite3_errmsg(source) : sqlite3_errstr(rc);
        sqlite3_close_v2(source);
        if ((copied = rc == SQLITE_DONE)) break;
    }
    if (copied && Validate(reason) && Prepare(reason)) return true;
    CloseDatabase();
    return false;
}

// Goes from cheap to costly: the list of schema objects, the columns, then the pages. The
// _notAStore flag matters as much as the result, since it lets the constructor move the file.
bool PrefsStore::Validate(std::string& reason) {
    // Exactly one table of our own, `prefs`, with our columns; or an empty file, made a store here.
    sqlite3_stmt* s = nullptr;
    // Names starting with sqlite_ are SQLite's own, such as the automatic index behind the text
    // primary key, and must not count as foreign objects.
    int rc = sqlite3_prepare_v2(
        _db, "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'", -1, &s, nullptr);
    int objects = 0;
    bool ours = false;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            ++objects;
            // Holds the verdict on the latest row only, which is enough because more than one
            // object is refused below.
            ours = Text(s, 0) == "table" && Text(s, 1) == "prefs" &&
                   Text(s, 2).find("CHECK") != std::string::npos;
        }
    }
    sqlite3_finalize(s);
    // Running out of rows gives SQLITE_DONE. A failed prepare skips the loop and arrives here with
    // its own error code.
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(_db);
        _notAStore = Damaged(rc);
        return false;
    }
    if (objects == 0) {
        rc = sqlite3_exec(_db, CreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) reason = sqlite3_errmsg(_db);
        _notAStore = Damaged(rc);
        return rc == SQLITE_OK;
    }
    if (objects != 1 || !ours) {
        reason = "it holds another database, not the prefs table";
        _notAStore = true;
        return false;
    }
    struct Column {
        const char* Name;
        const char* Type;
        int NotNull;
        int Key;
    };
    // In the order table_info lists them. The fields compared are 1 name, 2 declared type, 3
    // not-null flag and 5 place in the primary key, which is 0 for columns outside it.
    const Column expected[] = {{"key", "TEXT", 1, 1}, {"type", "TEXT", 1, 0}, {"value", "", 1, 0}};
    sqlite3_prepare_v2(_db, "PRAGMA table_info(prefs)", -1, &s, nullptr);
    size_t matched = 0;
    bool same = true;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Rows past the third are counted but not compared, so an extra column fails the count
        // without reading beyond the array.
        if (matched < 3) {
            const Column& c = expected[matched];
            same = same && Text(s, 1) == c.Name && Text(s, 2) == c.Type &&
                   sqlite3_column_int(s, 3) == c.NotNull && sqlite3_column_int(s, 5) == c.Key;
        }
        ++matched;
    }
    sqlite3_finalize(s);
    if (!same || matched != 3) {
        reason = "its prefs table has other columns";
        _notAStore = true;
        return false;
    }
    // A damaged page further in would otherwise surface only when some key happens to land on it.
    sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &s, nullptr);
    rc = sqlite3_step(s);
    // A sound database answers with the single row "ok"; otherwise the first row already describes
    // a problem.
    std::string check = rc == SQLITE_ROW ? Text(s, 0) : sqlite3_errmsg(_db);
    sqlite3_finalize(s);
    if (check != "ok") {
        reason = "damaged: " + check;
        _notAStore = true;
        return false;
    }
    return true;
}

// Needs the prefs table to exist, because SQLite compiles statements against the schema; both
// callers therefore run Validate first.
bool PrefsStore::Prepare(std::string& reason) {
    struct Item {
        sqlite3_stmt** Target;
        const char* Sql;
    };
    // Writing a key replaces its type along with its value, so an int may become a string. Rename
    // and copy have no conflict clause: an occupied target name makes them fail rather than
    // overwrite.
    const Item items[] = {
        {&_get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&_set, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&_has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM prefs"},
        {&_rename, "UPDATE prefs SET key = ?2 WHERE key = ?1"},
        {&_copy, "INSERT INTO prefs(key, type, value) SELECT ?2, type, value FROM prefs WHERE key = ?1"},
        {&_begin, "BEGIN IMMEDIATE"},
        {&_commit, "COMMIT"},
        {&_rollback, "ROLLBACK"},
    };
    for (const Item& item : items) {
        int rc = sqlite3_prepare_v3(_db, item.Sql, -1, SQLITE_PREPARE_PERSISTENT, item.Target, nullptr);
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(_db);
            _notAStore = Damaged(rc);
            // Statements prepared before the failing one remain set; the callers close the
            // database, which finalizes them.
            return false;
        }
    }
    return true;
}

// Works from any partly opened state, since finalizing a null statement does nothing, and the
// nulled pointers allow repeated calls. Statements go first because the connection would otherwise
// linger until they were finalized.
void PrefsStore::CloseDatabase() {
    for (sqlite3_stmt** s :
         {&_get, &_set, &_has, &_delete, &_deleteAll, &_rename, &_copy, &_begin, &_commit, &_rollback}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

// The stamp is in UTC, so it does not depend on the device's time zone: second 0 gives the suffix
// ".corrupt-19700101-000000".
std::string PrefsStore::CorruptName(const std::string& path, int64_t unixSeconds) {
    std::time_t t = std::time_t(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return path + ".corrupt-" + stamp;
}

void PrefsStore::MoveAside(const std::string& reason) {
    // The connection has to let go of the file before it is renamed.
    CloseDatabase();
    namespace fs = std::filesystem;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::string aside = CorruptName(_path, std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::error_code ec;
    // Two bad files within one second must not overwrite each other.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = CorruptName(_path, std::chrono::duration_cast<std::chrono::seconds>(now).count()) + "-" +
                std::to_string(n);
    fs::rename(_path, aside, ec);
    if (ec) {
        Log::Error("preference store '{0}' is not a valid store ({1}) and cannot be moved aside: {2}", _path,
                   reason, ec.message());
        return;
    }
    // Its journal belongs to it: kept beside it, never replayed into the fresh store.
    std::error_code ignored;
    if (fs::exists(_path + "-wal", ignored)) fs::rename(_path + "-wal", aside + "-wal", ignored);
    // The shared-memory index can be rebuilt from the journal, so it is dropped rather than kept.
    fs::remove(_path + "-shm", ignored);
    Log::Error(
        "preference store '{0}' is not a valid store ({1}); moved aside as '{2}', starting a fresh store",
        _path, reason, aside);
}

// Failure is logged and returned, not thrown. A statement that matches no row still finishes as
// done, so deleting a missing key counts as success. Resetting is left to the caller's
// StatementUse.
bool PrefsStore::Run(sqlite3_stmt* statement, const std::string& key, const char* what) const {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    Log::Error("preference store '{0}': {1} of '{2}' failed: {3}", _path, what, key, sqlite3_errmsg(_db));
    return false;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    StatementUse use{_get};
    BindKey(_get, key);
    // The type tag is not trusted alone, because the table does not force the value's storage
    // class to agree with it.
    if (sqlite3_step(_get) != SQLITE_ROW || Text(_get, 0) != "int" ||
        sqlite3_column_type(_get, 1) != SQLITE_INTEGER)
        return defaultValue;
    sqlite3_int64 v = sqlite3_column_int64(_get, 1);
    // A stored 2147483648, one above INT_MAX, yields the default instead of wrapping to a negative
    // number.
    return v < INT_MIN || v > INT_MAX ? defaultValue : int(v);
}

void PrefsStore::SetInt(const std::string& key, int value) {
    StatementUse use{_set};
    BindKey(_set, key);
    sqlite3_bind_text(_set, 2, "int", 3, SQLITE_STATIC);
    sqlite3_bind_int64(_set, 3, value);
    Run(_set, key, "writing");
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    StatementUse use{_get};
    BindKey(_get, key);
    // An int under this key is not converted but gives the default; a stored empty string is
    // returned as it is.
    if (sqlite3_step(_get) != SQLITE_ROW || Text(_get, 0) != "string") return defaultValue;
    return Text(_get, 1);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    StatementUse use{_set};
    BindKey(_set, key);
    sqlite3_bind_text(_set, 2, "string", 6, SQLITE_STATIC);
    // The data pointer of a std::string is not null even when it is empty, so an empty value binds
    // as empty text and not as NULL, which the column refuses.
    sqlite3_bind_text(_set, 3, value.data(), int(value.size()), SQLITE_STATIC);
    Run(_set, key, "writing");
}

bool PrefsStore::HasKey(const std::string& key) const {
    StatementUse use{_has};
    BindKey(_has, key);
    return sqlite3_step(_has) == SQLITE_ROW;
}

std::string PrefsStore::TypeOf(const std::string& key) const {
    StatementUse use{_get};
    BindKey(_get, key);
    return sqlite3_step(_get) == SQLITE_ROW ? Text(_get, 0) : std::string();
}

void PrefsStore::DeleteKey(const std::string& key) {
    StatementUse use{_delete};
    BindKey(_delete, key);
    Run(_delete, key, "deleting");
}

void PrefsStore::DeleteAll() {
    StatementUse use{_deleteAll};
    Run(_deleteAll, "*", "deleting");
}

// For the key "save", 0 gives "save.corrupt" and 2 gives "save.corrupt.2"; the lowest number is
// the newest copy.
std::string PrefsStore::KeptName(const std::string& key, int n) {
    return n == 0 ? key + ".corrupt" : key + ".corrupt." + std::to_string(n);
}

// Changes the row's primary key in place, so type and value travel with it.
bool PrefsStore::Rename(const std::string& from, const std::string& to) {
    StatementUse use{_rename};
    BindKey(_rename, from);
    sqlite3_bind_text(_rename, 2, to.data(), int(to.size()), SQLITE_STATIC);
    return Run(_rename, from, "keeping aside");
}

// Copies the current value to the newest kept name and leaves the original row alone. The result
// is that name, or empty if the key is missing or a step failed.
std::string PrefsStore::KeepAside(const std::string& key) {
    if (!HasKey(key)) return {};
    PrefsTransaction keep(*this);
    if (!keep.IsOpen()) return {};
    // The chain shifts up to its first gap only: a copy beyond a gap is already safe where it is.
    int free = 0;
    while (HasKey(KeptName(key, free)))
        ++free;
    bool ok = true;
    // With "save.corrupt" and "save.corrupt.1" taken, free is 2: number 1 moves to 2, then 0 to 1.
    // Working down from the gap keeps each target vacant; going up would collide with the next
    // copy.
    for (int n = free; ok && n > 0; --n)
        ok = Rename(KeptName(key, n - 1), KeptName(key, n));
    const std::string kept = KeptName(key, 0);
    if (ok) {
        StatementUse use{_copy};
        BindKey(_copy, key);
        sqlite3_bind_text(_copy, 2, kept.data(), int(kept.size()), SQLITE_STATIC);
        ok = Run(_copy, key, "keeping aside");
    }
    // Not committed, the transaction rolls back as it ends: nothing moved.
    return ok && keep.Commit() ? kept : std::string();
}

bool PrefsStore::Step(sqlite3_stmt* statement, const char* what) {
    StatementUse use{statement};
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Log::Error("preference store '{0}': {1} failed: {2}", _path, what, sqlite3_errmsg(_db));
    return false;
}

bool PrefsStore::Exec(const std::string& sql, const char* what) {
    int rc = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error("preference store '{0}': {1} failed: {2}", _path, what, sqlite3_errmsg(_db));
    return false;
}

// Savepoint names are made here from the depth alone, never from a key or value.
bool PrefsStore::BeginTransaction() {
    bool begun;
    // The outermost level takes the write lock at once, so a busy store fails here and not at a
    // later write. A second begin at depth 1 makes the savepoint "nested1" and raises the depth to
    // 2.
    if (_transactionDepth == 0) {
        begun = Step(_begin, "beginning a transaction");
    } else {
        begun = Exec("SAVEPOINT nested" + std::to_string(_transactionDepth), "beginning a transaction");
    }
    if (begun) ++_transactionDepth;
    return begun;
}

bool PrefsStore::CommitTransaction() {
    bool committed;
    if (_transactionDepth == 1) {
        committed = Step(_commit, "committing a transaction");
    } else {
        // Begin raised the depth after naming the savepoint, hence the minus one: depth 2 releases
        // "nested1". Its changes join the enclosing level and become permanent only with the
        // outermost COMMIT.
        committed =
            Exec("RELEASE nested" + std::to_string(_transactionDepth - 1), "committing a transaction");
    }
    if (!committed) {
        // The rollback also lowers the depth, so after a false result this level is finished and
        // must not be rolled back again.
        RollbackTransaction();
        return false;
    }
    --_transactionDepth;
    return true;
}

// Requires a begin that succeeded and has not been ended. The depth drops even if SQLite reports
// an error, which keeps it in step with the callers.
void PrefsStore::RollbackTransaction() {
    if (_transactionDepth == 1) {
        StatementUse use{_rollback};
        sqlite3_step(_rollback); // a failed COMMIT may already have rolled back; nothing landed either way
    } else {
        const std::string name = "nested" + std::to_string(_transactionDepth - 1);
        Exec("ROLLBACK TO " + name, "rolling back a transaction");
        // Rolling back to a savepoint undoes its changes but leaves it on SQLite's stack; the
        // release removes it, so the name can be used again.
        Exec("RELEASE " + name, "rolling back a transaction");
    }
    --_transactionDepth;
}

} // namespace engine
