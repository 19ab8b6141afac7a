#pragma once
// Asset: the base of typed configuration assets loaded from content/assets/**.json (tables,
// configs, animator controllers, materials, the mixer, ...). An asset type derives from Asset,
// is default-constructible, declares its serialized fields with a static Reflect (see
// TypeRegistry.h) and is registered with TypeRegistry::RegisterAsset<T>().
//
// Ownership: the ContentStore loads each asset file once and owns the object for as long as the
// store lives (across scene reloads); fields that name it hold Ref<T>.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    Asset() = default;
    ~Asset() override = default;

    // The content path it was loaded from, relative to content/assets/ and without ".json"
    // ("tables/UpgradePrices"); empty for assets made in code.
    const std::string& AssetPath() const { return _assetPath; }
    // The last segment of the path ("UpgradePrices").
    std::string Name() const;
    // The file it was read from, as load errors name it; empty for assets made in code. For a
    // check made later, elsewhere, that must still point at the asset's own field.
    const std::string& SourceFile() const { return _sourceFile; }

private:
    friend class ObjectBuilder;
    std::string _assetPath;
    std::string _sourceFile;
};

} // namespace engine
