#pragma once
// Prefs: the game's preference store, reached through static accessors
// (engine::Prefs::GetInt("Tutorial", 0)). They act on the current store, which the Application
// opens at start in its data directory (<data-dir>/prefs.sqlite3) and closes at exit. Until a
// store is opened (unit tests, tools) they act on an in-memory store that nothing persists.
// The rules of the store itself are in PrefsStore.h. Main thread only.
#include <memory>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class Prefs {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    // Makes <dataDir>/prefs.sqlite3 the current store (creating it, or replacing an invalid one).
    static void Open(const std::string& dataDir);
    // Makes the store at exactly `path` current.
    static void OpenFile(const std::string& path);
    // Back to a fresh in-memory store.
    static void Close();
    static PrefsStore& Current();

    static int GetInt(const std::string& key, int defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static void SetInt(const std::string& key, int value) { Current().SetInt(key, value); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Current().GetString(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) {
        Current().SetString(key, value);
    }
    static bool HasKey(const std::string& key) { return Current().HasKey(key); }
    static std::string TypeOf(const std::string& key) { return Current().TypeOf(key); }
    static void DeleteKey(const std::string& key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    // See PrefsStore::KeepAside.
    static std::string KeepAside(const std::string& key) { return Current().KeepAside(key); }
};

} // namespace engine
