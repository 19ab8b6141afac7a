/*
 * Moves saved records between the preference store and the storages, and turns an unreadable value
 * into a logged fallback rather than a failed start. The service walks its storages in one fixed
 * order for loading, saving and lookup.
 */
#include "game/core/SaveLoadService.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace ZorvikGames::Save {

namespace detail {
std::optional<std::string> ReadStored(const std::string& key) {
    // An empty type gives nullopt silently; a type other than "string" also gives nullopt, but
    // KeepCorrupt first sets the value aside and logs it.
    const std::string type = engine::Prefs::TypeOf(key);
    if (type.empty()) return std::nullopt;
    if (type == "string") return engine::Prefs::GetString(key, "");
    KeepCorrupt(key, "stored as " + type + ", not as a record text");
    return std::nullopt;
}

void WriteStored(const std::string& key, const std::string& json) {
    engine::Prefs::SetString(key, json);
}

void KeepCorrupt(const std::string& key, const std::string& error) {
    const std::string kept = engine::Prefs::KeepAside(key);
    engine::Log::Error("saved record '{0}' is not readable ({1}); starting from the default record, {2}", key,
                       error,
                       kept.empty() ? std::string("the stored value could not be kept aside")
                                    : "the stored value is kept under '" + kept + "'");
}
} // namespace detail

SaveLoadService::SaveLoadService(std::vector<std::shared_ptr<ISaveStorage>> saveStorages)
    : _saveStorages(std::move(saveStorages)) {
}

engine::Task<> SaveLoadService::LoadAsync() {
    // Synchronously, before the first wait: every record is in memory when this call returns.
    for (auto& s : _saveStorages)
        s->Load();
    co_await engine::Delay(1);
}

void SaveLoadService::SaveAll() {
    for (auto& s : _saveStorages)
        s->Save();
}

// The pointers are borrowed: the service keeps ownership, so they must not be deleted.
std::vector<ISaveStorage*> SaveLoadService::Storages() const {
    std::vector<ISaveStorage*> out;
    out.reserve(_saveStorages.size());
    for (auto& s : _saveStorages)
        out.push_back(s.get());
    return out;
}

} // namespace ZorvikGames::Save
