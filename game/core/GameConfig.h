#pragma once
// GameConfig: the game's configuration asset. It is bound for the scene; nothing reads it.
#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

namespace game {

class GameConfig : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<GameConfig>& t) {
        t.Field("_timeScale", &GameConfig::_timeScale)
            .Field("_isDebugEnvironment", &GameConfig::_isDebugEnvironment)
            .Field("_debugEnvironmentId", &GameConfig::_debugEnvironmentId);
    }
    float TimeScale() const { return _timeScale; }
    bool IsDebugEnvironment() const { return _isDebugEnvironment; }
    int DebugEnvironmentId() const { return _debugEnvironmentId; }

private:
    float _timeScale = 1.0f;
    bool _isDebugEnvironment = false;
    int _debugEnvironmentId = 0;
};

} // namespace game
