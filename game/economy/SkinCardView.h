#pragma once
// SkinCardView: the face of a skin card lying where a boss fell: the skin's picture over the
// background of its rarity (common, rare, legendary), and the shake that draws the eye to it until
// the commander picks it up. The picture and background are images of the card's in-world canvas;
// the backgrounds are sprite names. All parts are required (checked when content loads).
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace game {

class Shaker;
class SkinCardContent;

class SkinCardView : public engine::Component {
public:
    // Content fields: "_shaker", "_icon", "_background", "_commonBackgroun", "_rareBackground",
    // "_epicBackground".
    static void Reflect(engine::TypeBuilder<SkinCardView>& t);

    // Shows the content's picture on the icon and its rarity's background.
    void Init(const SkinCardContent& item);
    // The endless shake, and its end (the card's scale back at 1).
    void StartShake();
    void StopShake();

    const engine::Image& Icon() const;
    const engine::Image& Background() const;

private:
    void CheckLoaded();

    engine::Ref<Shaker> _shaker;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _background;
    std::string _commonBackgroun;
    std::string _rareBackground;
    std::string _epicBackground;
};

} // namespace game
