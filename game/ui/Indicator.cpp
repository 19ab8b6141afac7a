/*
 * Builds the label texts in the constructor and afterwards only picks among them, so showing a
 * distance formats nothing. Colour and text go through Image and Label, which check the part on
 * each use, while Activate keeps the flag and the scene object in step.
 */
#include "game/ui/Indicator.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/ui/TargetPointer.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

Indicator::Indicator() {
    BuildLabels();
}

void Indicator::BuildLabels() {
    _stringFrom0To999.reserve(LabelCount);
    // Index equals metres up to 499; entries 500 to 509 all hold the open-ended text.
    for (int i = 0; i < LabelCount; ++i)
        _stringFrom0To999.push_back(i < FirstOpenEnded ? std::to_string(i) + " m" : "500+ m");
}

void Indicator::Reflect(engine::TypeBuilder<Indicator>& t) {
    t.Field("indicatorImage", &Indicator::indicatorImage)
        .Field("distanceText", &Indicator::distanceText)
        .OnLoaded(&Indicator::CheckLoaded);
}

void Indicator::CheckLoaded() {
    RequireSet(*this, bool(indicatorImage), "indicatorImage");
    RequireSet(*this, bool(distanceText), "distanceText");
}

engine::Image& Indicator::Image() const {
    return RequiredPart(indicatorImage, *this, "Indicator", "indicatorImage");
}
engine::Text& Indicator::Label() const {
    return RequiredPart(distanceText, *this, "Indicator", "distanceText");
}

void Indicator::Activate(bool value) {
    _isActive = value;
    GetSceneObject().SetActive(value);
}

void Indicator::SetHolder(TargetPointer* holder) {
    _holder = holder;
}

void Indicator::SetImageColor(engine::Color color) {
    Image().Color = color;
}

// For example, 42 shows "42 m", and 750 is cut to index 501, which reads "500+ m". The cut keeps
// the index below LabelCount however large the distance is.
void Indicator::SetDistanceText(int value) {
    if (value == _tempDistanceValue) return;
    _tempDistanceValue = value;
    // Assigned into the label's own buffer: short texts, no allocation.
    Label().Value = value < 0 ? Space : _stringFrom0To999[size_t(std::min(value, FirstOpenEnded + 1))];
}

} // namespace game
