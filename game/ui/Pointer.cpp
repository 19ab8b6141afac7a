/*
 * Binds the image and rectangle to content fields and checks at load the image, which ChangeSprite
 * uses without a null test.
 */
#include "game/ui/Pointer.h"

#include "game/world/LoadChecks.h"

namespace game {

void Pointer::Reflect(engine::TypeBuilder<Pointer>& t) {
    t.Field("_image", &Pointer::_image)
        .Field("_rectTransform", &Pointer::_rectTransform)
        .OnLoaded(&Pointer::ValidateLoaded);
}

void Pointer::ValidateLoaded() {
    RequireSet(*this, bool(_image), "_image");
}

} // namespace game
