#include "game/core/SaveLoadService.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace ZorvikGames::Save {

namespace detail {
std::string ReadStored(const std::string& key, bool& present) {
    present = engine::Prefs::HasKey(key);
    return present ? engine::Prefs::GetString(key, "") : std::string();
}

void WriteStored(const std::string& key, const std::string& json) { engine::Prefs::SetString(key, json); }

void KeepCorrupt(const std::string& key, const std::string& text, const std::string& error) {
    engine::Log::Error("saved record '{0}' is not readable ({1}); starting from the default record, "
                       "the stored text is kept under '{0}.corrupt'",
                       key, error);
    engine::Prefs::SetString(key + ".corrupt", text);
}
} // namespace detail

SaveLoadService::SaveLoadService(std::vector<std::shared_ptr<ISaveStorage>> saveStorages)
    : _saveStorages(std::move(saveStorages)) {}

engine::Task<> SaveLoadService::LoadAsync() {
    // Synchronously, before the first wait: every record is in memory when this call returns.
    for (auto& s : _saveStorages) s->Load();
    co_await engine::Delay(1);
}

void SaveLoadService::SaveAll() {
    for (auto& s : _saveStorages) s->Save();
}

std::vector<ISaveStorage*> SaveLoadService::Storages() const {
    std::vector<ISaveStorage*> out;
    out.reserve(_saveStorages.size());
    for (auto& s : _saveStorages) out.push_back(s.get());
    return out;
}

} // namespace ZorvikGames::Save
