#pragma once
// LevelProgressPresenter: moves the level progress bar, ticked every frame by the container. The
// bar only rises within a segment: a frame updates it only while the game clock runs (a frame of
// zero game-time delta does nothing), while the tank moves and when the progress is at least the
// highest shown so far. At each segment change every icon shows again and the bar returns to 0; a
// destroyed squad hides every icon of its id, the raised flag hides the finish icon.
#include "engine/core/Ref.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "game/ui/LevelProgressModel.h"
#include "game/ui/LevelProgressView.h"

namespace game {

class LevelProgressPresenter : public engine::di::ITickable, public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<engine::di::ITickable, engine::di::IDisposable>;
    using Inject = engine::di::Inject<LevelProgressView*, LevelProgressModel*>;
    LevelProgressPresenter(LevelProgressView* view, LevelProgressModel* model);

    void Tick() override;
    void Dispose() override;

private:
    void OnEnvironmentChanged();
    void OnSquadDestroyed(RedArmySquad* squad);
    void OnFlagRaised();

    engine::Ref<LevelProgressView> _view;
    LevelProgressModel* _model;
    float _percentageOfCapturedTerritory = 0;
};

} // namespace game
