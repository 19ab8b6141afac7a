#pragma once
// ISaveStorage and the four storages: each keeps one record in memory under one preference key,
// loads it (replacing the record object) and writes it back whole.
//
// A stored value that is not a valid record (broken text, or a value of the other type) loads as
// the default record: the error is logged and the stored value is kept aside with its type under
// "<key>.corrupt" (earlier copies move on to "<key>.corrupt.1", ...), so nothing the player had is
// silently thrown away.
#include <memory>
#include <optional>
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
// The text stored under `key`; none when there is no record yet or the stored value is not a text
// (that one is kept aside, and logged).
std::optional<std::string> ReadStored(const std::string& key);
void WriteStored(const std::string& key, const std::string& json);
// Logs why the record under `key` is unusable and keeps its stored value aside.
void KeepCorrupt(const std::string& key, const std::string& error);
} // namespace detail

template <class TRecord> class RecordStorage : public ISaveStorage {
public:
    void Save() override {
        if (!_record) _record = std::make_shared<TRecord>();
        detail::WriteStored(Key(), DataExtensions::ToJson(*_record));
    }
    void Load() override {
        auto record = std::make_shared<TRecord>();
        if (auto text = detail::ReadStored(Key())) {
            auto parsed = DataExtensions::ToDeserialized<TRecord>(*text);
            if (parsed)
                *record = parsed.Value();
            else
                detail::KeepCorrupt(Key(), parsed.Error());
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
