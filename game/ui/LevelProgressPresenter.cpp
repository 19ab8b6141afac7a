/*
 * Turns the model's events and a per-frame reading of its progress into calls on the view. The
 * constructor subscribes three handlers and Dispose removes the same three, while Tick pulls the
 * progress itself, since no event carries it. Tick and the segment-change handler share the
 * highest value shown so far.
 */
#include "game/ui/LevelProgressPresenter.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "game/units/BlueArmyTank.h"
#include "game/units/RedArmySquad.h"

namespace game {

LevelProgressPresenter::LevelProgressPresenter(LevelProgressView* view, LevelProgressModel* model)
    : _view(view), _model(model) {
    _model->EnvironmentChanged.Add(this, &LevelProgressPresenter::OnEnvironmentChanged);
    _model->FlagRaised.Add(this, &LevelProgressPresenter::OnFlagRaised);
    _model->SquadDestroyed.Add(this, &LevelProgressPresenter::OnSquadDestroyed);
}

void LevelProgressPresenter::Dispose() {
    _model->EnvironmentChanged.Remove(this, &LevelProgressPresenter::OnEnvironmentChanged);
    _model->FlagRaised.Remove(this, &LevelProgressPresenter::OnFlagRaised);
    _model->SquadDestroyed.Remove(this, &LevelProgressPresenter::OnSquadDestroyed);
}

void LevelProgressPresenter::Tick() {
    // A whole multiple of 2 s: in practice a frame on which the game clock stood still.
    if (std::fmod(engine::Time::DeltaTime(), 2.0f) == 0.0f) return;
    if (!_model->CurrentEnvironment() || !_model->BlueArmyTank().Movement().IsMoving()) return;
    const float progress = _model->ProgressPercentage();
    // Progress below the stored peak is dropped: after 0.6, a retreat to 0.5 leaves the bar at
    // 0.6. Negative progress fails too, as the peak starts at 0.
    if (progress < _percentageOfCapturedTerritory) return;
    _percentageOfCapturedTerritory = progress;
    _view->ChangeValue(progress);
}

void LevelProgressPresenter::OnEnvironmentChanged() {
    for (const auto& icon : _view->SquadIcons())
        icon->Show();
    _view->FinishIcon().Show();
    // Without this reset a peak of 0.9 from the previous segment would hold the new bar at 0 until
    // progress reached 0.9 again.
    _percentageOfCapturedTerritory = 0;
    _view->ChangeValue(0);
}

void LevelProgressPresenter::OnSquadDestroyed(RedArmySquad* squad) {
    for (const auto& icon : _view->SquadIcons())
        if (icon->Id() == squad->Id()) icon->Hide();
}

void LevelProgressPresenter::OnFlagRaised() {
    _view->FinishIcon().Hide();
}

} // namespace game
