#pragma once
// DamageBlinkEffect: a unit flashes when it is hit. Every hit (any amount) puts the blink
// material on each of its renderers and (re)starts a short timer on the effect's frame clock, so
// the blink lasts _blinkDuration after the last hit; the timer's end gives each renderer back the
// materials it wore when the effect woke, slot by slot. Renderers added to the unit later (parts
// mounted after the effect woke) are not touched. ChangeMaterial replaces the remembered
// materials only, so a blink running during a skin change ends on the new look.
//
// The renderers and the health belong to the unit; the health is required when the effect is
// enabled (NullReferenceError naming the object).
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/core/TimedComponent.h"

namespace game {

class Health;

class DamageBlinkEffect : public TimedComponent {
public:
    static void Reflect(engine::TypeBuilder<DamageBlinkEffect>& t);

    // Every remembered material of every renderer becomes `material`.
    void ChangeMaterial(engine::Material* material);
    // The remembered materials of `renderer` become `materials` (nothing when it is not one of
    // the effect's renderers).
    void ChangeMaterials(const engine::MeshRenderer& renderer,
                         std::vector<engine::Ref<engine::Material>> materials);
    // The materials `renderer` gets back when a blink ends; null when it is not one of the
    // effect's renderers.
    const std::vector<engine::Ref<engine::Material>>*
    OwnMaterials(const engine::MeshRenderer& renderer) const;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTimerEnded() override;

private:
    void ValidateLoaded();
    void OnDamaged(float value);
    // The renderer's place in _renderers, or the list's size when it is not there.
    size_t IndexOf(const engine::MeshRenderer& renderer) const;

    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    engine::Ref<Health> _health;
    engine::Ref<engine::Material> _blink;
    float _blinkDuration = 0.15f;
    // Per renderer, in renderer order: the materials of its slots.
    std::vector<std::vector<engine::Ref<engine::Material>>> _defaultMaterials;
};

} // namespace game
