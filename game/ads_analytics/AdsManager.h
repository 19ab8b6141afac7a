#pragma once
// Pelmar::AdsManager: the ad package's own banner manager, as far as its demo needs it. A scene
// component that, while it is placed and awake, is the package's instance (Exist), and shows or
// hides its banner unit at a position through the ad network, creating the banner on first show.
// The game itself uses the advertising service, never this.
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdTypes.h"
#include "engine/scene/Component.h"

namespace Pelmar {

class AdsManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AdsManager>& t) {
        t.Field("_bannerUnitId", &AdsManager::_bannerUnitId);
    }

    // An instance is present (placed in the loaded scene and awake).
    static bool Exist() { return Instance() != nullptr; }
    static AdsManager* Instance() { return _instance.Get(); }

    void ToggleBanner(bool show, engine::platform::BannerPosition position);

protected:
    void OnWake() override;

private:
    std::string _bannerUnitId = "demo-banner";
    static inline engine::Ref<AdsManager> _instance;
};

} // namespace Pelmar
