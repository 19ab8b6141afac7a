#pragma once
// ISaveStorage and the four storages: each keeps one record in memory under one preference key,
// loads it (replacing the record object) and writes it back whole.
//
// A stored text that is not a valid record loads as the default record: the error is logged and
// the bad text is kept under "<key>.corrupt", so nothing the player had is silently thrown away.
#include <memory>
#include <string>

#include "game/core/DataExtensions.h"
#include "game/core/SaveModels.h"

namespace ZorvikGames::Save {

class ISaveStorage {
public:
    virtual ~ISaveStorage() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

namespace detail {
// The text under `key`; `present` says whether the key exists.
std::string ReadStored(const std::string& key, bool& present);
void WriteStored(const std::string& key, const std::string& json);
void KeepCorrupt(const std::string& key, const std::string& text, const std::string& error);
} // namespace detail

template <class TRecord> class RecordStorage : public ISaveStorage {
public:
    void Save() override {
        if (!_record) _record = std::make_shared<TRecord>();
        detail::WriteStored(Key(), DataExtensions::ToJson(*_record));
    }
    void Load() override {
        bool present = false;
        std::string text = detail::ReadStored(Key(), present);
        auto record = std::make_shared<TRecord>();
        if (present) {
            auto parsed = DataExtensions::ToDeserialized<TRecord>(text);
            if (parsed) *record = parsed.Value();
            else detail::KeepCorrupt(Key(), text, parsed.Error());
        }
        _record = std::move(record);
    }

protected:
    virtual const std::string& Key() const = 0;
    TRecord& Record() {
        // Read before the first load: the default record (never a null one).
        if (!_record) _record = std::make_shared<TRecord>();
        return *_record;
    }
    void Replace(const TRecord& value) { _record = std::make_shared<TRecord>(value); }
    // None until the first Load; a Load replaces the object, so callers read through the storage.
    std::shared_ptr<TRecord> _record;
};

class CommanderStorage : public RecordStorage<SaveModels::CommanderData> {
public:
    static inline const std::string SaveKey = "Commander";
    SaveModels::CommanderData& CommanderData() { return Record(); }
    void SetCommanderData(const SaveModels::CommanderData& value) { Replace(value); }

protected:
    const std::string& Key() const override { return SaveKey; }
};

class TankUpgradeStorage : public RecordStorage<SaveModels::TankUpgrade> {
public:
    static inline const std::string SaveKey = "TankUpgrades";
    SaveModels::TankUpgrade& Upgrades() { return Record(); }
    void SetUpgrades(const SaveModels::TankUpgrade& value) { Replace(value); }

protected:
    const std::string& Key() const override { return SaveKey; }
};

class EnvironmentStorage : public RecordStorage<SaveModels::EnvironmentData> {
public:
    static inline const std::string SaveKey = "EnvironmentData";
    SaveModels::EnvironmentData& EnvironmentData() { return Record(); }
    void SetEnvironmentData(const SaveModels::EnvironmentData& value) { Replace(value); }

protected:
    const std::string& Key() const override { return SaveKey; }
};

class SettingsStorage : public RecordStorage<SaveModels::SettingsData> {
public:
    static inline const std::string SaveKey = "Settings";
    SaveModels::SettingsData& SettingsData() { return Record(); }
    void SetSettingsData(const SaveModels::SettingsData& value) { Replace(value); }

protected:
    const std::string& Key() const override { return SaveKey; }
};

} // namespace ZorvikGames::Save
