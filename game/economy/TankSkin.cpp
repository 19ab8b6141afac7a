/*
 * Mounts and removes the parts of the tank's model and swaps its materials. A mount first asks
 * ToggleInModel whether the model already holds the part; if not, Mount copies the template under
 * the hull or turret container. The table behind that test is filled in OnEnable, so the object
 * must have been enabled before parts are mounted. The material methods share a list of remembered
 * looks: ChangeMainMaterial fills it, ResetMaterial reads and empties it, and both keep the blink
 * effect in step.
 */
#include "game/economy/TankSkin.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/scene/Instantiate.h"
#include "game/core/Required.h"
#include "game/economy/TankArmorSkin.h"
#include "game/economy/TankSpeedSkin.h"
#include "game/economy/WeaponSkin.h"
#include "game/units/BlueArmyDrone.h"
#include "game/units/TankWeapon.h"
#include "game/world/DamageBlinkEffect.h"
#include "game/world/LoadChecks.h"

namespace game {

namespace {

// Where a drone is made in the model's frame before it is detached.
const engine::Vector3 DroneSpawnPoint{0, 30, 0};

template <class T> T& Given(T* value, const char* what) {
    if (!value) throw engine::ArgumentNullError(std::string("TankSkin: ") + what + " is null");
    return *value;
}

// Unlists one mounting of `part` (an in-model part mounted twice stands twice).
template <class T> void UnlistOnce(std::vector<T*>& list, T* part) {
    // Erases the first match alone and leaves the list as it is if there is none. It compares
    // addresses and does not read the part, so it can run after Destroy.
    if (const auto it = std::ranges::find(list, part); it != list.end()) list.erase(it);
}

// A plate's or a speed part's model is the part itself.
UpgradableSkin* ItsOwnModel(UpgradableSkin& part) {
    return &part;
}

} // namespace

void TankSkin::Reflect(engine::TypeBuilder<TankSkin>& t) {
    t.Field("_baseContainer", &TankSkin::_baseContainer)
        .Field("_towerContainer", &TankSkin::_towerContainer)
        .Field("_defaultMaterial", &TankSkin::_defaultMaterial)
        .Field("_blinkEffect", &TankSkin::_blinkEffect)
        .Field("_droneWaypath", &TankSkin::_droneWaypath)
        .Field("_inModelUprades", &TankSkin::_inModelUprades)
        .OnLoaded(&TankSkin::ValidateLoaded);
}

void TankSkin::ValidateLoaded() {
    RequireSet(*this, bool(_baseContainer), "_baseContainer");
    RequireSet(*this, bool(_towerContainer), "_towerContainer");
    RequireSet(*this, bool(_defaultMaterial), "_defaultMaterial");
    RequireSet(*this, bool(_blinkEffect), "_blinkEffect");
    RequireSet(*this, bool(_droneWaypath), "_droneWaypath");
    for (size_t i = 0; i < _inModelUprades.size(); ++i) {
        const std::string field = "_inModelUprades[" + std::to_string(i) + "].UpgradeKey";
        const UpgradableSkin* key = _inModelUprades[i].UpgradeKey.Get();
        RequireSet(*this, key != nullptr, field);
        // Entry 2 is compared with entries 0 and 1, so a repeat is reported at the later one.
        // Without the check, emplace in OnEnable would silently keep the first entry's pieces and
        // drop the second's.
        for (size_t j = 0; j < i; ++j)
            if (_inModelUprades[j].UpgradeKey.Get() == key)
                FailLoadCheck(*this, field, "the part is already entry " + std::to_string(j));
    }
}

void TankSkin::OnEnable() {
    std::map<const UpgradableSkin*, std::vector<engine::Ref<engine::SceneObject>>> table;
    for (const UpgradeContainer& entry : _inModelUprades)
        table.emplace(entry.UpgradeKey.Get(), entry.UpgradeVisuals);
    // The new table replaces the old one whole, so a repeated enable leaves no stale entry.
    _modelUpgrades = std::move(table);
}

bool TankSkin::HoldsInModel(const UpgradableSkin& part) const {
    return std::ranges::any_of(
        _inModelUprades, [&](const UpgradeContainer& entry) { return entry.UpgradeKey.Get() == &part; });
}

engine::Transform& TankSkin::Container(TankContainerType place) const {
    return place == TankContainerType::Tower
               ? Required(_towerContainer, *this, "_towerContainer").GetTransform()
               : Required(_baseContainer, *this, "_baseContainer").GetTransform();
}

// Flips the pieces one by one and does not set them all to one state: of two separate pieces, one
// shown and one hidden, a call hides the first and shows the second. Pieces that are gone are
// skipped.
bool TankSkin::ToggleInModel(const UpgradableSkin& skin) {
    const auto entry = _modelUpgrades.find(&skin);
    if (entry == _modelUpgrades.end()) return false;
    for (const engine::Ref<engine::SceneObject>& piece : entry->second)
        if (engine::SceneObject* object = piece.Get()) object->SetActive(!object->ActiveInHierarchy());
    return true;
}

template <class T, class SkinOf> T* TankSkin::Mount(T& part, SkinOf skinOf) {
    if (ToggleInModel(Given(skinOf(part), "the part's model"))) return &part;
    // The container is picked from the template's own model, since the copy does not exist yet.
    engine::SceneObject& copy =
        engine::Instantiate(part.GetSceneObject(), &Container(skinOf(part)->PlaceInTank()));
    // The copy's references point into the copy, so its model is the copied one.
    T* mounted = copy.GetComponent<T>();
    skinOf(*mounted)->Show(true);
    return mounted;
}

TankArmorSkin* TankSkin::AddArmor(TankArmorSkin* armorTemplate) {
    TankArmorSkin& part = Given(armorTemplate, "the armor template");
    TankArmorSkin* mounted = Mount(part, ItsOwnModel);
    _armors.push_back(mounted);
    return mounted;
}

void TankSkin::RemoveArmor(TankArmorSkin* armor) {
    TankArmorSkin& part = Given(armor, "the armor");
    // The toggle comes first because an in-model part is listed as the template itself, which must
    // be hidden and not destroyed.
    if (!ToggleInModel(part)) part.Destroy();
    UnlistOnce(_armors, armor);
}

TankSpeedSkin* TankSkin::AddSpeed(TankSpeedSkin* speedTemplate) {
    TankSpeedSkin& part = Given(speedTemplate, "the speed part template");
    return Mount(part, ItsOwnModel);
}

TankWeapon* TankSkin::AddWeapon(TankWeapon* weaponTemplate) {
    TankWeapon& weapon = Given(weaponTemplate, "the weapon template");
    TankWeapon* mounted = Mount(weapon, [](TankWeapon& w) -> UpgradableSkin* { return w.Skin(); });
    _weapons.push_back(mounted);
    return mounted;
}

void TankSkin::RemoveWeapon(TankWeapon* weapon) {
    TankWeapon& mounted = Given(weapon, "the weapon");
    // The in-model key is the weapon's Skin, as in Mount; a lookup that missed the entry would end
    // in destroying the template.
    if (!ToggleInModel(Given(mounted.Skin(), "the weapon's Skin"))) mounted.Destroy();
    UnlistOnce(_weapons, weapon);
}

BlueArmyDrone* TankSkin::AddDrone(BlueArmyDrone* droneTemplate, AttackZone* attackZone) {
    engine::SceneObject& copy =
        engine::Instantiate(Given(droneTemplate, "the drone template").GetSceneObject(), &GetTransform());
    // While the copy is still a child, this sets a point in the model's frame: with the model
    // unrotated and unscaled at (10, 0, 5), the drone starts at (10, 30, 5). Detached first, it
    // would land at (0, 30, 0) of the world.
    copy.GetTransform().SetLocalPosition(DroneSpawnPoint);
    copy.GetTransform().SetParent(nullptr, true);
    copy.SetActive(true);
    BlueArmyDrone* drone = copy.GetComponent<BlueArmyDrone>();
    drone->Init(_droneWaypath.Get(), attackZone);
    return drone;
}

std::vector<engine::MeshRenderer*> TankSkin::Renderers() const {
    return GetSceneObject().GetComponentsInChildren<engine::MeshRenderer>(true);
}

void TankSkin::ChangeMainMaterial(engine::Material* material) {
    DamageBlinkEffect& blink = Required(_blinkEffect, *this, "_blinkEffect");
    for (engine::MeshRenderer* renderer : Renderers()) {
        // A second change before a reset finds the renderer listed and keeps the first record;
        // recording again would save the earlier override as the renderer's own look.
        const bool remembered =
            std::ranges::any_of(_ownMaterials, [&](const auto& own) { return own.first.Get() == renderer; });
        // A renderer caught mid-blink wears the blink: its own look is what the blink returns to.
        if (!remembered) {
            const auto* blinkOwn = blink.OwnMaterials(*renderer);
            _ownMaterials.emplace_back(renderer, blinkOwn ? *blinkOwn : renderer->Materials());
        }
        renderer->SetMaterial(material);
    }
    blink.ChangeMaterial(material);
}

void TankSkin::ResetMaterial() {
    DamageBlinkEffect& blink = Required(_blinkEffect, *this, "_blinkEffect");
    for (engine::MeshRenderer* renderer : Renderers()) {
        const auto own =
            std::ranges::find_if(_ownMaterials, [&](const auto& o) { return o.first.Get() == renderer; });
        std::vector<engine::Ref<engine::Material>> materials =
            own != _ownMaterials.end() ? own->second
                                       : std::vector<engine::Ref<engine::Material>>{_defaultMaterial};
        renderer->SetMaterials(materials);
        // The list is moved away here, so the renderer must be given it first.
        blink.ChangeMaterials(*renderer, std::move(materials));
    }
    // With the list emptied, the next change records the looks worn at that time.
    _ownMaterials.clear();
}

} // namespace game
