#pragma once
// PrefsStore: ints and strings by key in one SQLite file, the table
//   prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','string')), value NOT NULL)
//
// Rules:
// - Every set and delete is durable when it returns: autocommit (one transaction per call), WAL
//   journal, synchronous FULL. A process killed at any moment leaves every completed write and
//   a readable file.
// - A key holds one type: setting it under the other type replaces it; reading it as the other
//   type gives the caller's default.
// - Opening a file that is not a valid store (not SQLite, damaged, or some other database) moves
//   it aside as "<file>.corrupt-<UTC timestamp>", logs an error naming both paths, and starts a
//   fresh store; nothing good is lost, since the old file is kept.
// - Keys and values only ever reach SQLite as bound parameters of statements prepared once.
// - A failed write (disk full, read-only file) is logged with the key; the call returns normally.
//   A file that can be read but not opened for writing (a read-only folder, a full disk) is
//   copied into memory: this run reads the saved values and keeps its own writes, but saves
//   nothing (one error says so and why). If the file cannot even be read the store starts empty
//   in memory for this run (also logged).
// - A bad value a reader found is kept aside by KeepAside, never dropped: copies pile up under
//   "<key>.corrupt", "<key>.corrupt.1", ... and the store itself deletes none of them.
// - Writes that belong together go in a PrefsTransaction (PrefsTransaction.h): durable together
//   at its Commit, or not at all.
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
public:
    // Opens (or creates) the store at `path`; ":memory:" makes one that nothing persists.
    explicit PrefsStore(std::string path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    const std::string& Path() const { return _path; }
    // False when the file could not be opened for writing and the store lives in memory.
    bool IsPersistent() const { return _persistent; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    // The stored type of `key`: "int" or "string", or "" when the key is absent.
    std::string TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Keeps the value stored under `key`, with its stored type, as "<key>.corrupt", for a reader
    // that found it unusable. An earlier copy there moves on to "<key>.corrupt.1", that one to
    // ".2", and so on up to the first free name, so the newest is always "<key>.corrupt" and no
    // copy is overwritten. `key` itself is left as it is (the caller writes the replacement).
    // One transaction: either the whole chain moves or nothing changes. Returns the name the
    // value was kept under, or "" when `key` is absent or the store could not be written (logged).
    std::string KeepAside(const std::string& key);
    // The name of the n-th kept copy of `key`: "<key>.corrupt" for 0, "<key>.corrupt.<n>" after.
    static std::string KeptName(const std::string& key, int n);

    // The name a file at `path` is moved aside to, for a given UTC time in seconds since 1970.
    static std::string CorruptName(const std::string& path, int64_t unixSeconds);

    // Transactions open on this store (0 when every write commits on its own).
    int TransactionDepth() const { return _transactionDepth; }

private:
    friend class PrefsTransaction;
    // The steps of PrefsTransaction: the outermost transaction is BEGIN IMMEDIATE ... COMMIT,
    // an inner one a savepoint released into it. Each returns whether the store took the step.
    bool BeginTransaction();
    bool CommitTransaction();
    void RollbackTransaction();
    bool Step(sqlite3_stmt* statement, const char* what);
    bool Exec(const std::string& sql, const char* what);

    // Opens and checks the file; returns false (with the reason) when it is not a valid store.
    bool TryOpen(const std::string& path, std::string& reason);
    // Copies the store at `path` into a fresh in-memory store, writing nothing beside the file.
    bool TryOpenCopy(const std::string& path, std::string& reason);
    bool Validate(std::string& reason);
    bool Prepare(std::string& reason);
    void CloseDatabase();
    void MoveAside(const std::string& reason);
    bool Run(sqlite3_stmt* statement, const std::string& key, const char* what) const;
    bool Rename(const std::string& from, const std::string& to);

    std::string _path;
    bool _persistent = false;
    bool _notAStore = false; // the last TryOpen failed on the file's content, not on access
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _has = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _rename = nullptr;
    sqlite3_stmt* _copy = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _rollback = nullptr;
    int _transactionDepth = 0;
};

} // namespace engine
