#pragma once
// Pointer: a scene-placed image whose sprite can be swapped (bound to a UI event where a scene
// places it; nothing in the game calls it).
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace game {

class Pointer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Pointer>& t);
    // Puts the sprite of that name on the image.
    void ChangeSprite(const std::string& sprite) { _image->Sprite = sprite; }

private:
    void ValidateLoaded();

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::UiRect> _rectTransform;
};

} // namespace game
