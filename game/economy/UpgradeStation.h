#pragma once
// UpgradeStation: what the tank's and the commander's upgrade stations share. An open station
// holds the screen: its panel is shown, the joystick is off and the camera has flown to the
// station's view point. Close hides the panel at once and flies the camera back; input comes back
// and Closed is raised only when the camera has arrived, whatever switched input off meanwhile
// (an interstitial shown at close holds the flight on game time). Closing a closed station does
// nothing, so a second Close (the tank's death during the flight back) brings no second flight,
// Closed or interstitial.
//
// At start-up a station replays the saved levels of its lines. A saved level outside what the
// line can replay (below 0 or above its cap: an edited record, or a cap lowered since) is
// replayed as the nearest bound, with a warning naming the record and the field; the stored
// record is kept aside first, once, and the in-memory record holds the corrected level, written
// at the next save moment. While replaying, the station writes nothing: the record as loaded
// already holds every level.
//
// The views, the scene's input service and the camera's view point are configuration; the ad
// facade, the camera and the commander come from the container.
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "game/ads_analytics/IAdvertisingService.h"
#include "game/core/InputService.h"
#include "game/economy/UpgraderView.h"
#include "game/units/ICommander.h"
#include "game/world/ICamera.h"

namespace game {

class UpgradePanel;
class Upgrader;

class UpgradeStation : public engine::Behaviour {
public:
    // Content fields: "_views", "_inputService", "_cameraMoveDuration" (seconds, at least 0,
    // default 1).
    static void Reflect(engine::TypeBuilder<UpgradeStation>& t);

    bool IsOpened() const { return _isOpened; }
    // UpdateButtonsView of every view.
    void UpdateButtonsView();
    // See the class comment; called by the panel's close button.
    void Close();

    // The panel has opened.
    engine::Event<> Opened;
    // The camera is back and input is enabled again.
    engine::Event<> Closed;

protected:
    UpgradeStation() = default;
    void ConstructStation(IAdvertisingService* advertising, ICamera* camera, ICommander* commander);
    virtual UpgradePanel& Panel() const = 0;
    // The panel shown, input off, the camera on its way to `viewPoint`.
    void ShowPanel(engine::Transform& viewPoint);
    void SetOpened() { _isOpened = true; }
    ICommander& Commander() const { return *_commander; }
    engine::Transform& CommanderTransform() const { return _commander->GetTransform(); }

    // Replays: call BeginReplay, then ReplayableLevel for each saved level, then each line's
    // SetLevel, then EndReplay.
    void BeginReplay() { _replaying = true, _keptAside = false; }
    void EndReplay() { _replaying = false; }
    bool IsReplaying() const { return _replaying; }
    // `saved` as `line` can replay it (see the class comment); `level` in the record is corrected.
    int ReplayableLevel(int& level, const Upgrader& line, const std::string& recordKey, const char* field);

    void CheckStation() const;

private:
    std::vector<engine::Ref<UpgraderView>> _views;
    engine::Ref<InputService> _inputService;
    float _cameraMoveDuration = 1.0f;
    IAdvertisingService* _advertising = nullptr;
    ICamera* _camera = nullptr;
    ICommander* _commander = nullptr;
    bool _isOpened = false;
    bool _replaying = false;
    bool _keptAside = false;
};

} // namespace game
