#pragma once

namespace game {

// The banner unit. Both flags stay false: the unit sets neither and nothing in the game reads them.
class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual bool IsLoaded() const = 0;
    virtual bool IsShown() const = 0;
};

} // namespace game
