#include "game/devtools/FPSDisplay.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Format.h"
#include "engine/loop/Time.h"
#include "game/world/LoadChecks.h"

namespace game {

void FPSDisplay::Reflect(engine::TypeBuilder<FPSDisplay>& t) {
    t.Field("_fpsText", &FPSDisplay::_fpsText)
        .Field("_aprLength", &FPSDisplay::_aprLength)
        .OnLoaded(&FPSDisplay::CheckLoaded);
}

void FPSDisplay::CheckLoaded() {
    RequireSet(*this, bool(_fpsText), "_fpsText");
    if (_aprLength < 1)
        FailLoadCheck(*this, "_aprLength",
                      engine::Format("the average needs at least 1 frame (got {0})", _aprLength));
}

void FPSDisplay::OnUpdate() {
    _frames.push_back(engine::Time::DeltaTime());
    if (int(_frames.size()) > _aprLength) _frames.pop_front();
    const double average = std::accumulate(_frames.begin(), _frames.end(), 0.0) / double(_frames.size());
    if (average <= 0.0) {
        _fpsText->SetText("0");
        return;
    }
    // A frame of 1/60 s kept as a float reads back as 59.99999 frames a second: that is no
    // dropped frame, so the rate's last thousandth is not allowed to cost a whole one.
    // (Capped so that a vanishing time scale cannot overflow the conversion.)
    const double rate = std::min(1.0 / average + 1e-3, 1e9);
    _fpsText->SetText(std::to_string(int64_t(std::floor(rate))));
}

} // namespace game
