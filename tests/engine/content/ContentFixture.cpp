/*
 * Maps JSON field names to members of the test types and keeps a folder on disk for the files the
 * tests write. Each Reflect lists fields, some with bounds, and RegisterTestTypes must hand the
 * types to a registry before a load names them. Health adds a check that corrects its values after
 * they are read.
 */
#include "ContentFixture.h"

#include <atomic>
#include <unistd.h>

namespace contenttest {

void PriceTable::Reflect(engine::TypeBuilder<PriceTable>& t) {
    t.Field("Prices", &PriceTable::Prices).Field("Next", &PriceTable::Next);
}

void Health::Reflect(engine::TypeBuilder<Health>& t) {
    t.Field("Max", &Health::Max, engine::Above(0))
        .Field("Current", &Health::Current)
        .Field("Resistance", &Health::Resistance)
        .OnLoaded(&Health::ValidateLoaded);
}

// What an editor would enforce on the inspector values.
void Health::ValidateLoaded() {
    // Counts runs so a test can tell one call from two. With Max 5, Current 8 ends at 5;
    // Resistance 0 or -3 ends at 1.
    ++LoadedCalls;
    if (Resistance <= 0) Resistance = 1;
    if (Current > Max) Current = Max;
}

void Gun::Reflect(engine::TypeBuilder<Gun>& t) {
    t.Field("Armed", &Gun::Armed)
        .Field("Damage", &Gun::Damage, engine::AtMost(1000))
        .Field("Spread", &Gun::Spread)
        .Field("Label", &Gun::Label)
        .Field("Mode", &Gun::Mode)
        .Field("Size", &Gun::Size, engine::AtLeast(0))
        .Field("Offset", &Gun::Offset)
        .Field("Extra", &Gun::Extra)
        .Field("Aim", &Gun::Aim)
        .Field("Tint", &Gun::Tint)
        .Field("Reload", &Gun::Reload, engine::AtLeast(0))
        .Field("Stages", &Gun::Stages)
        .Field("Weights", &Gun::Weights, engine::Between(0, 1))
        .Field("Tags", &Gun::Tags)
        .Field("Table", &Gun::Table)
        .Field("Target", &Gun::Target)
        .Field("Muzzle", &Gun::Muzzle)
        .Field("Points", &Gun::Points)
        .Field("Projectile", &Gun::Projectile);
}

void HeavyGun::Reflect(engine::TypeBuilder<HeavyGun>& t) {
    t.Base<Gun>();
    t.Field("Weight", &HeavyGun::Weight);
}

// FloatSetting is not registered, because Gun's fields reach it through its own Reflect.
void RegisterTestTypes(engine::TypeRegistry& r) {
    r.RegisterComponent<Health>()
        .RegisterComponent<Gun>()
        .RegisterComponent<HeavyGun>()
        .RegisterAsset<PriceTable>()
        .RegisterAsset<OtherAsset>()
        .RegisterEnum<FireMode>({{"Single", FireMode::Single}, {"Burst", FireMode::Burst}});
}

TempContent::TempContent() {
    static std::atomic<int> counter{0};
    // The process id separates programs running at once, the counter separates folders within one
    // process.
    _dir = (std::filesystem::temp_directory_path() /
            ("ironescort-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
               .string();
    // Process ids are reused, so an earlier run may have left files under this name.
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
}

TempContent::~TempContent() {
    // The error_code overload does not throw; an exception leaving a destructor would end the
    // program.
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}

void TempContent::Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = std::filesystem::path(_dir) / relative;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes when this statement ends, so a load can read the file at once.
    std::ofstream(p) << text;
}

} // namespace contenttest
