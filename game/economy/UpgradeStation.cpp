/*
 * Runs the open and close sequence shared by upgrade stations and brings saved levels into range.
 * A derived station supplies the panel and the services, calls ShowPanel to open, and must also
 * call SetOpened, because ShowPanel leaves the flag alone and Close does nothing without it. Input
 * is disabled on opening and enabled again only by the callback of the return flight.
 */
#include "game/economy/UpgradeStation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/ads_analytics/AdPlacements.h"
#include "game/economy/UpgradePanel.h"
#include "game/economy/Upgrader.h"
#include "game/world/LoadChecks.h"

namespace game {

void UpgradeStation::Reflect(engine::TypeBuilder<UpgradeStation>& t) {
    t.Field("_views", &UpgradeStation::_views)
        .Field("_inputService", &UpgradeStation::_inputService)
        .Field("_cameraMoveDuration", &UpgradeStation::_cameraMoveDuration, engine::AtLeast(0));
}

// Reflect registers no load hook here, so this check runs only where a derived station calls it.
void UpgradeStation::CheckStation() const {
    for (const auto& view : _views)
        RequireSet(*this, bool(view), "_views");
    RequireSet(*this, bool(_inputService), "_inputService");
}

void UpgradeStation::ConstructStation(IAdvertisingService* advertising, ICamera* camera,
                                      ICommander* commander) {
    _advertising = advertising;
    _camera = camera;
    _commander = commander;
}

void UpgradeStation::UpdateButtonsView() {
    for (const auto& view : _views)
        view->UpdateButtonsView();
}

void UpgradeStation::ShowPanel(engine::Transform& viewPoint) {
    Panel().Open();
    _inputService->Disable();
    _camera->MoveToPosition(viewPoint, _cameraMoveDuration, nullptr);
}

void UpgradeStation::Close() {
    if (!_isOpened) return;
    Panel().Close();
    // The callback may run after the station is destroyed, so it holds a Ref and looks the station
    // up instead of capturing this.
    engine::Ref<UpgradeStation> self = this;
    _camera->MoveToTempPosition(_cameraMoveDuration, [self] {
        if (UpgradeStation* station = self.Get()) {
            station->_inputService->Enable();
            station->Closed.Raise();
        }
    });
    // Cleared as soon as the flight is requested, not on arrival, so that a second Close during
    // the flight stops at the first line.
    _isOpened = false;
    IInterstitialAd& interstitial = _advertising->Interstitial();
    if (interstitial.IsCanShow()) interstitial.Show(AdPlacements::UpgraderClosed.Type, AdPlacements::UpgraderClosed.Placement);
}

int UpgradeStation::ReplayableLevel(int& level, const Upgrader& line, const std::string& recordKey,
                                    const char* field) {
    // With a cap of 15, a saved 18 becomes 15 and a saved -2 becomes 0; a saved 7 is returned
    // unchanged and without a warning.
    const int replayable = std::clamp(level, 0, line.MaxLevels());
    if (replayable == level) return level;
    std::string kept;
    // One record can hold several bad levels. Only the first correction of a replay copies the
    // record; for later ones kept stays empty and the warning leaves out where the copy is.
    if (!_keptAside) {
        kept = engine::Prefs::KeepAside(recordKey);
        _keptAside = true;
    }
    engine::Log::Warning("saved record '{0}': {1} is {2}, outside 0 to {3}; replayed as {4}{5}", recordKey,
                         field, level, line.MaxLevels(), replayable,
                         kept.empty() ? std::string() : "; the stored record is kept under '" + kept + "'");
    level = replayable;
    return replayable;
}

} // namespace game
