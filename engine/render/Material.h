#pragma once
// Material: how a surface looks: a base colour (its alpha is the material's opacity), an emission
// colour added after lighting, and whether it is lit. Materials are assets shared between
// renderers (std::shared_ptr<Material>): changing one changes every renderer that holds it, so
// code that wants a private variant copies it first (Clone). Alpha below 1 draws the surface in
// the blended pass, sorted back to front, without casting shadows.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color(1, 1, 1, 1), Color emission = Color(0, 0, 0, 1))
        : Name(std::move(name)), BaseColor(color), Emission(emission) {}

    std::string Name;
    Color BaseColor{1, 1, 1, 1};
    // Added to the lit colour; its alpha is ignored.
    Color Emission{0, 0, 0, 1};
    // Unlit materials show their base colour (plus emission) regardless of light and shadow.
    bool Lit = true;

    float Alpha() const { return BaseColor.A; }
    void SetAlpha(float alpha) { BaseColor.A = math::Clamp01(alpha); }
    bool IsTransparent() const { return BaseColor.A < 1.0f; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // The white lit material drawn where a renderer has none; never change it.
    static const std::shared_ptr<Material>& Default();
};

} // namespace engine
