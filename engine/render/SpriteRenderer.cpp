#include "engine/render/SpriteRenderer.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    CastShadows = false;
}

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other) : MeshRenderer(other) {
    // The source's private material stays the source's: the copy draws its own.
    if (other._own) {
        _own = other._own->Clone();
        SetMaterial(_own.get());
    }
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Base<MeshRenderer>();
}

void SpriteRenderer::OnWake() {
    OwnMaterial();
}

Material& SpriteRenderer::OwnMaterial() {
    // A material given since the copy was made takes the copy's place: copy that one instead.
    if (!_own || GetMaterial().Get() != _own.get()) {
        _own = MaterialForSlot(0).Clone();
        SetMaterial(_own.get());
    }
    return *_own;
}

Color SpriteRenderer::GetColor() const {
    return MaterialForSlot(0).BaseColor;
}

void SpriteRenderer::SetColor(const Color& color) {
    OwnMaterial().BaseColor = color;
}

} // namespace engine
