#pragma once
// Indicator: one off-screen arrow, a picture tinted with its marker's colour and a label with the
// distance in whole metres. The 510 label texts are built once, when the arrow is made: "0 m" to
// "499 m", then "500+ m"; a value is shown as the text at min(value, 501), a negative one (no
// distance, or closer than the labels count from) as the empty text. The label is rewritten only
// when the value changes, so a fresh arrow first told 0 keeps its template's text, and nothing is
// allocated while the arrows are drawn.
//
// A marker holds the arrow from the pool until it is disabled (Holder), so two markers never
// share one; Activate switches the arrow and its object on or off.
#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace game {

class TargetPointer;

class Indicator : public engine::Component {
public:
    static constexpr int LabelCount = 510;
    static constexpr int FirstOpenEnded = 500;
    // The value that stands for no distance label.
    static constexpr int NoDistance = -1;
    static inline const std::string Space;

    Indicator();

    // Content fields: "indicatorImage", "distanceText".
    static void Reflect(engine::TypeBuilder<Indicator>& t);

    bool IsActive() const { return _isActive; }
    void Activate(bool value);
    void SetImageColor(engine::Color color);
    void SetDistanceText(int value);

    // The marker that holds this arrow, or null while the pool may hand it out.
    TargetPointer* Holder() const { return _holder.Get(); }
    void SetHolder(TargetPointer* holder);

    engine::Image& Image() const;
    engine::Text& Label() const;

private:
    void CheckLoaded();
    void BuildLabels();

    engine::Ref<engine::Image> indicatorImage;
    engine::Ref<engine::Text> distanceText;
    std::vector<std::string> _stringFrom0To999;
    bool _isActive = false;
    int _tempDistanceValue = 0;
    engine::Ref<TargetPointer> _holder;
};

} // namespace game
