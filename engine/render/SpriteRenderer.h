#pragma once
// SpriteRenderer: a world sprite, a flat mesh lying on the ground (its object placed just above
// it), drawn with a private copy of its material: recolouring one sprite never touches another
// sprite or the shared material asset. The copy is made from the material the sprite holds when
// it wakes, and again from a material given to it later (SetMaterial) at the next recolouring; a
// copy made by Instantiate takes a copy of its source's current material at once. It casts no
// shadow unless told to. Otherwise a MeshRenderer (mesh or primitive, the enabled switch).
//
// Content: as a MeshRenderer ("Mesh" or "Primitive", "Materials", "CastShadows",
// "ReceiveShadows"); only the first material is used.
#include <memory>

#include "engine/render/MeshRenderer.h"

namespace engine {

class SpriteRenderer : public MeshRenderer {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);
    ~SpriteRenderer() override;

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

    // The sprite's own colour (its private material's base colour).
    Color GetColor() const;
    void SetColor(const Color& color);
    // The private material (made now if the sprite holds none of its own).
    Material& OwnMaterial();

protected:
    void OnWake() override;

private:
    std::unique_ptr<Material> _own;
};

} // namespace engine
