#pragma once
// SaveLoadService: owns the four storages; loads them all as the first loading operation (all of
// them before its first wait) and writes them all when the scene is torn down. The array order
// is the order of every load and save.
#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "game/core/ILoadingOperation.h"
#include "game/core/SaveStorages.h"

namespace ZorvikGames::Save {

class ISaveLoadService : public virtual game::ILoadingOperation {
public:
    // The first storage that is a T, in array order.
    template <class T> T& GetStorage() {
        for (ISaveStorage* s : Storages())
            if (auto* t = dynamic_cast<T*>(s)) return *t;
        throw engine::InvalidOperationError("");
    }
    virtual void SaveAll() = 0;

protected:
    virtual std::vector<ISaveStorage*> Storages() const = 0;
};

class SaveLoadService : public ISaveLoadService, public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<ISaveLoadService, game::ILoadingOperation, engine::di::IDisposable>;
    explicit SaveLoadService(std::vector<std::shared_ptr<ISaveStorage>> saveStorages);

    engine::Task<> LoadAsync() override;
    void SaveAll() override;
    // At teardown: every record is written again before the next scene reads them.
    void Dispose() override { SaveAll(); }

protected:
    std::vector<ISaveStorage*> Storages() const override;

private:
    std::vector<std::shared_ptr<ISaveStorage>> _saveStorages;
};

} // namespace ZorvikGames::Save
