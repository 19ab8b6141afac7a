/*
 * Declares components and assets whose members are filled from JSON, so each initial value here is
 * what a test sees when a file omits that field. The Ref members link to assets, components and
 * scene objects. TempContent owns its folder for its own lifetime, so code that reads from Dir()
 * has to finish before it is destroyed.
 */
#pragma once
// Test types covering every field kind, and a temporary content folder to write files into.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentStore.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace contenttest {

// JSON gives these by name; a new value also needs its name in RegisterTestTypes.
enum class FireMode { Single, Burst };

struct FloatSetting {
    bool Enabled = false;
    float Value = 0;
    static void Reflect(engine::TypeBuilder<FloatSetting>& t) {
        t.Field("Enabled", &FloatSetting::Enabled).Field("Value", &FloatSetting::Value);
    }
};

class PriceTable : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<PriceTable>& t);
    std::vector<int> Prices;
    // Can lead back to this table through another one, which lets the tests build a cycle.
    engine::Ref<PriceTable> Next;
};

class OtherAsset : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<OtherAsset>& t) { t.Field("Value", &OtherAsset::Value); }
    int Value = 0;
};

class Health : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Health>& t);
    float Max = 10;
    float Current = 10;
    float Resistance = 1;
    // Not listed in Reflect, so it counts only calls of ValidateLoaded.
    int LoadedCalls = 0;

private:
    void ValidateLoaded();
};

class Gun : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Gun>& t);
    bool Armed = false;
    int Damage = 1;
    double Spread = 0;
    std::string Label;
    FireMode Mode = FireMode::Single;
    engine::Vector2 Size{0, 0};
    engine::Vector3 Offset{0, 0, 0};
    engine::Vector4 Extra{0, 0, 0, 0};
    // Held as a quaternion, though the JSON gives three angles in degrees.
    engine::Quaternion Aim{1, 0, 0, 0};
    engine::Color Tint;
    FloatSetting Reload;
    std::vector<FloatSetting> Stages;
    std::vector<float> Weights;
    std::vector<std::string> Tags;
    engine::Ref<PriceTable> Table;
    engine::Ref<Health> Target;
    engine::Ref<engine::SceneObject> Muzzle;
    std::vector<engine::Ref<engine::SceneObject>> Points;
    // The tests point this at a Gun in a scene or at one in a template.
    engine::Ref<Gun> Projectile;
};

// A derived type that takes its base's fields with Base<Gun>().
class HeavyGun : public Gun {
public:
    static void Reflect(engine::TypeBuilder<HeavyGun>& t);
    int Weight = 100;
};

void RegisterTestTypes(engine::TypeRegistry& r);

// A fresh content folder under the system temp dir, removed afterwards.
class TempContent {
public:
    TempContent();
    ~TempContent();
    const std::string& Dir() const { return _dir; }
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::string _dir;
};

} // namespace contenttest
