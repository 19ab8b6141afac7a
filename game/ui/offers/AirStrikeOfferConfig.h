#pragma once
// AirStrikeOfferConfig: the air-strike offer's tunables, read by the offer and its pop-up. The
// values are read-write for the content and the defaults are those of a new asset; the segment
// list starts empty, so an asset that names no segment never offers the strike.
#include <algorithm>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Math.h"

namespace game {

class AirStrikeOfferConfig : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<AirStrikeOfferConfig>& t) {
        t.Field("EnvironmentsIdsWhereCanUse", &AirStrikeOfferConfig::EnvironmentsIdsWhereCanUse)
            .Field("Price", &AirStrikeOfferConfig::Price, engine::AtLeast(0))
            .Field("ShowOfferButtonTime", &AirStrikeOfferConfig::ShowOfferButtonTime, engine::AtLeast(0))
            .Field("MinHealthToShow", &AirStrikeOfferConfig::MinHealthToShow)
            .Field("DelayBeforeShowAfterBarrierOpen", &AirStrikeOfferConfig::DelayBeforeShowAfterBarrierOpen,
                   engine::AtLeast(0))
            .Field("RocketStartOffset", &AirStrikeOfferConfig::RocketStartOffset)
            .Field("RocketStartRotation", &AirStrikeOfferConfig::RocketStartRotation);
    }

    bool CanUseOnThisEnvironment(int environmentId) const {
        return std::find(EnvironmentsIdsWhereCanUse.begin(), EnvironmentsIdsWhereCanUse.end(),
                         environmentId) != EnvironmentsIdsWhereCanUse.end();
    }

    // Template ids of the segments in which the offer runs.
    std::vector<int> EnvironmentsIdsWhereCanUse;
    // In silver tokens.
    int Price = 20;
    // Seconds of the offer button's countdown.
    float ShowOfferButtonTime = 30;
    // The offer comes up at or below this many hit points of the watched health.
    float MinHealthToShow = 50;
    // Seconds after the checkpoint barrier opens before the offer may come up again.
    float DelayBeforeShowAfterBarrierOpen = 10;
    // The rocket's start point relative to its aim point, and its start rotation (Euler degrees).
    engine::Vector3 RocketStartOffset{0, 120, -120};
    engine::Vector3 RocketStartRotation{-70, 0, 0};
};

} // namespace game
