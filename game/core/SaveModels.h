#pragma once
// The four persisted records. Fields are written in this order, by name, as compact JSON.
#include "engine/content/TypeBuilder.h"

namespace ZorvikGames::SaveModels {

struct CommanderUpgrade {
    int ArmorLevel = 0;
    int AttackLevel = 0;
    int SpeedLevel = 0;
    static void Reflect(engine::TypeBuilder<CommanderUpgrade>& t) {
        t.Field("ArmorLevel", &CommanderUpgrade::ArmorLevel)
            .Field("AttackLevel", &CommanderUpgrade::AttackLevel)
            .Field("SpeedLevel", &CommanderUpgrade::SpeedLevel);
    }
};

struct CommanderData {
    // Silver tokens on the commander's stack at the last save.
    int TokensInStorage = 0;
    CommanderUpgrade Upgrades;
    static void Reflect(engine::TypeBuilder<CommanderData>& t) {
        t.Field("TokensInStorage", &CommanderData::TokensInStorage).Field("Upgrades", &CommanderData::Upgrades);
    }
};

struct TankUpgrade {
    int ArmorLevel = 0;
    int AttackLevel = 0;
    int SpeedLevel = 0;
    static void Reflect(engine::TypeBuilder<TankUpgrade>& t) {
        t.Field("ArmorLevel", &TankUpgrade::ArmorLevel)
            .Field("AttackLevel", &TankUpgrade::AttackLevel)
            .Field("SpeedLevel", &TankUpgrade::SpeedLevel);
    }
};

struct EnvironmentData {
    // The id of the segment template to build at start-up.
    int Id = 0;
    static void Reflect(engine::TypeBuilder<EnvironmentData>& t) { t.Field("Id", &EnvironmentData::Id); }
};

struct SettingsData {
    int IsUseAudio = 1;
    int IsUseVibration = 1;
    static void Reflect(engine::TypeBuilder<SettingsData>& t) {
        t.Field("IsUseAudio", &SettingsData::IsUseAudio).Field("IsUseVibration", &SettingsData::IsUseVibration);
    }
};

} // namespace ZorvikGames::SaveModels
