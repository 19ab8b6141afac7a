#pragma once
// Material: how a surface looks: a base colour (its alpha is the material's opacity), an emission
// colour added after lighting, and whether it is lit. A material is an asset shared by every
// renderer that holds it (renderers hold Ref<Material>): changing it changes all of them, so code
// that wants a private variant clones it. Alpha below 1 draws the surface in the blended pass,
// sorted back to front, and it casts no shadow.
//
// Ownership: content materials belong to the ContentStore; materials made in code belong to
// their maker, and renderers that still name a freed one draw Material::Default().
//
// Content: {"type": "Material", "Color": [r,g,b,a], "Emission": [r,g,b], "Lit": true}.
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/core/Math.h"

namespace engine {

template <class T> class TypeBuilder;

class Material : public Asset {
public:
    Material() = default;
    explicit Material(Color color, Color emission = Color(0, 0, 0, 1)) : BaseColor(color), Emission(emission) {}

    static void Reflect(TypeBuilder<Material>& t);

    Color BaseColor{1, 1, 1, 1};
    // Added to the lit colour; its alpha is ignored.
    Color Emission{0, 0, 0, 1};
    // Unlit materials show their base colour (plus emission) regardless of light and shadow.
    bool Lit = true;

    float Alpha() const { return BaseColor.A; }
    void SetAlpha(float alpha) { BaseColor.A = math::Clamp01(alpha); }
    bool IsTransparent() const { return BaseColor.A < 1.0f; }

    // A new material with the same settings (and a new identity), owned by the caller.
    std::unique_ptr<Material> Clone() const;

    // The white lit material drawn where a renderer has none; never change it.
    static Material& Default();

private:
    void ClampLoaded();
};

} // namespace engine
