#pragma once
// TankSkin: the player tank's visual model, on the tank's model object. It mounts part templates
// under one of its two attachment points (_baseContainer for the hull, _towerContainer for the
// turret, as the part's PlaceInTank says), grown in, or, for a part the model already contains
// (an entry of _inModelUprades), toggles that part's pieces instead of creating anything: a
// piece active in the hierarchy is hidden, any other shown, so a second mount hides them again.
// It lists the mounted armor plates and weapons in mounting order: a created instance, or the
// template itself for an in-model part. A weapon is looked up and placed by its Skin.
//
// AddDrone makes a new drone at (0, 30, 0) of the model's frame, detached to the scene at once
// (it does not follow the tank), and hands it the tank's patrol points and the attack zone.
//
// ChangeMainMaterial gives every mesh renderer under the model, inactive ones included, one
// material and tells the hit blink, so a blink ends on the new look. ResetMaterial gives each
// renderer back the materials it wore before the first change (slot by slot; _defaultMaterial
// for a renderer mounted meanwhile), and the blink again ends on each renderer's own look: the
// model is built of parts in several materials, and one default material would leave it one flat
// colour for good after the first change.
//
// Mounted parts belong to the model (children of an attachment point); a removed part is
// destroyed, a removed in-model part hidden. A drone belongs to the scene. Every reference field
// is required when the content loads; an in-model key named twice is a load error.
#include <map>
#include <utility>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ITankSkin.h"
#include "game/economy/UpgradeContainer.h"

namespace game {

class DamageBlinkEffect;
class DronePatrolWaypath;

class TankSkin : public engine::Component, public ITankSkin {
public:
    // Content fields: "_baseContainer", "_towerContainer", "_defaultMaterial", "_blinkEffect",
    // "_droneWaypath", "_inModelUprades" (UpgradeContainer entries, each key at most once).
    static void Reflect(engine::TypeBuilder<TankSkin>& t);

    const std::vector<TankWeapon*>& Weapons() const override { return _weapons; }
    const std::vector<TankArmorSkin*>& Armors() const override { return _armors; }
    // Reads the authored entries, so it answers from the moment the content has loaded.
    bool HoldsInModel(const UpgradableSkin& part) const override;
    // A null template or a weapon without a Skin is an ArgumentNullError naming it.
    TankArmorSkin* AddArmor(TankArmorSkin* armorTemplate) override;
    void RemoveArmor(TankArmorSkin* armor) override;
    BlueArmyDrone* AddDrone(BlueArmyDrone* droneTemplate, AttackZone* attackZone) override;
    TankSpeedSkin* AddSpeed(TankSpeedSkin* speedTemplate) override;
    TankWeapon* AddWeapon(TankWeapon* weaponTemplate) override;
    void RemoveWeapon(TankWeapon* weapon) override;
    void ChangeMainMaterial(engine::Material* material) override;
    void ResetMaterial() override;

protected:
    void OnEnable() override;

private:
    void ValidateLoaded();
    // Mounts `part`, whose model is skinOf(part) (the part itself but for a weapon); see the
    // class comment. Returns the mounted copy of `part`, or `part` for an in-model part.
    template <class T, class SkinOf> T* Mount(T& part, SkinOf skinOf);
    // Toggles the pieces of `skin` when it is an in-model part; returns whether it is one.
    bool ToggleInModel(const UpgradableSkin& skin);
    engine::Transform& Container(TankContainerType place) const;
    std::vector<engine::MeshRenderer*> Renderers() const;

    engine::Ref<engine::SceneObject> _baseContainer;
    engine::Ref<engine::SceneObject> _towerContainer;
    engine::Ref<engine::Material> _defaultMaterial;
    engine::Ref<DamageBlinkEffect> _blinkEffect;
    engine::Ref<DronePatrolWaypath> _droneWaypath;
    std::vector<UpgradeContainer> _inModelUprades;

    std::vector<TankArmorSkin*> _armors;
    std::vector<TankWeapon*> _weapons;
    // _inModelUprades by key, rebuilt at every enable.
    std::map<const UpgradableSkin*, std::vector<engine::Ref<engine::SceneObject>>> _modelUpgrades;
    // The materials each renderer wore before the first ChangeMainMaterial since the last reset.
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, std::vector<engine::Ref<engine::Material>>>>
        _ownMaterials;
};

} // namespace game
