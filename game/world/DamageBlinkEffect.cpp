/*
 * Shows a blink material on a set of renderers when damage arrives, and puts their saved materials
 * back when the timer ends. _defaultMaterials is filled on wake and runs parallel to _renderers,
 * so one index names the same renderer in both. ChangeMaterial and ChangeMaterials edit only the
 * saved lists, so a new look reaches the renderers when a blink next ends.
 */
#include "game/world/DamageBlinkEffect.h"

#include "game/units/Health.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void DamageBlinkEffect::Reflect(engine::TypeBuilder<DamageBlinkEffect>& t) {
    t.Field("_renderers", &DamageBlinkEffect::_renderers)
        .Field("_health", &DamageBlinkEffect::_health)
        .Field("_blink", &DamageBlinkEffect::_blink)
        .Field("_blinkDuration", &DamageBlinkEffect::_blinkDuration, engine::AtLeast(0))
        .OnLoaded(&DamageBlinkEffect::ValidateLoaded);
}

void DamageBlinkEffect::ValidateLoaded() {
    RequireSet(*this, bool(_health), "_health");
    RequireSet(*this, bool(_blink), "_blink");
}

void DamageBlinkEffect::OnWake() {
    _defaultMaterials.clear();
    // An unset renderer still adds an empty list to keep the indices aligned: with A, unset, B,
    // the materials of B stay at index 2.
    for (const engine::Ref<engine::MeshRenderer>& renderer : _renderers)
        _defaultMaterials.push_back(renderer ? renderer->Materials()
                                             : std::vector<engine::Ref<engine::Material>>{});
}

void DamageBlinkEffect::OnEnable() {
    TimedComponent::OnEnable();
    RequiredPart(_health, *this, "DamageBlinkEffect", "_health")
        .Damaged.Add(this, &DamageBlinkEffect::OnDamaged);
}

void DamageBlinkEffect::OnDisable() {
    TimedComponent::OnDisable();
    if (Health* health = _health.Get()) health->Damaged.Remove(this, &DamageBlinkEffect::OnDamaged);
}

void DamageBlinkEffect::OnDamaged(float) {
    // The originals were saved on wake, not here, so a second hit during a blink cannot record the
    // blink material as a default.
    for (const engine::Ref<engine::MeshRenderer>& renderer : _renderers)
        if (engine::MeshRenderer* r = renderer.Get()) r->SetMaterial(_blink.Get());
    StartTimer(_blinkDuration);
}

void DamageBlinkEffect::OnTimerEnded() {
    for (size_t i = 0; i < _renderers.size() && i < _defaultMaterials.size(); ++i)
        if (engine::MeshRenderer* r = _renderers[i].Get()) r->SetMaterials(_defaultMaterials[i]);
}

void DamageBlinkEffect::ChangeMaterial(engine::Material* material) {
    for (std::vector<engine::Ref<engine::Material>>& slots : _defaultMaterials)
        for (engine::Ref<engine::Material>& slot : slots)
            slot = material;
}

size_t DamageBlinkEffect::IndexOf(const engine::MeshRenderer& renderer) const {
    for (size_t i = 0; i < _renderers.size() && i < _defaultMaterials.size(); ++i)
        if (_renderers[i].Get() == &renderer) return i;
    // Means not found. With three renderers it returns 3, which fails the callers' test against
    // three saved lists; before wake the saved lists are empty and every index fails.
    return _renderers.size();
}

const std::vector<engine::Ref<engine::Material>>*
DamageBlinkEffect::OwnMaterials(const engine::MeshRenderer& renderer) const {
    const size_t i = IndexOf(renderer);
    // Points into the saved lists, so a later ChangeMaterials for this renderer changes what the
    // caller sees.
    return i < _defaultMaterials.size() ? &_defaultMaterials[i] : nullptr;
}

void DamageBlinkEffect::ChangeMaterials(const engine::MeshRenderer& renderer,
                                        std::vector<engine::Ref<engine::Material>> materials) {
    if (const size_t i = IndexOf(renderer); i < _defaultMaterials.size())
        _defaultMaterials[i] = std::move(materials);
}

} // namespace game
