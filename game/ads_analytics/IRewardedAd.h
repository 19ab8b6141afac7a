#pragma once
#include <string>

#include "engine/core/Event.h"

namespace game {

// The rewarded unit as callers see it. The protocol: test CanShow, call Show, then subscribe
// Watched and Hidden; grant the reward on Watched (it carries the placement of the ad being shown,
// so callers that share the unit can tell theirs), and remove both handlers at the latest on
// Hidden. Watched, when it comes, comes before Hidden of the same show. Every show that was
// accepted (not refused as "not_available") ends with Hidden on a later frame than Show, also
// when the ad failed to display or the show call failed; those raise no Watched.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual bool CanShow() = 0;
    virtual engine::Event<const std::string&>& Watched() = 0;
    virtual engine::Event<>& Hidden() = 0;
    virtual void Show(const std::string& typeAd, const std::string& placement) = 0;
};

} // namespace game
