#pragma once
// Token helpers for tests, built through the content store as the game builds them: the scene's
// token pool with the game's silver entry, a token holder with a chosen count under a unit, and
// where the tokens are (lying free, idle in the pool).
#include <string>
#include <vector>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/economy/ITokensStack.h"
#include "game/economy/TokensHolder.h"
#include "game/economy/TokensObjectPool.h"
#include "tests/support/TestContent.h"

namespace combat_test {

// Tweens advanced by a test's frame loop, none left over from an earlier test or into a later one.
class TweenClock {
public:
    explicit TweenClock(engine::FrameLoop& loop) {
        engine::TweenManager::Instance().KillAll();
        loop.AddSystem(&engine::TweenManager::Instance());
    }
    ~TweenClock() { engine::TweenManager::Instance().KillAll(); }
    TweenClock(const TweenClock&) = delete;
    TweenClock& operator=(const TweenClock&) = delete;
};

// The commander's stack as the squads hear it: its Added, raised by the test. A component of the
// scene, so it outlives the squads' disable hooks at teardown as the real stack does.
class AddedOnlyStack : public engine::Component, public game::ITokensStack {
public:
    int Count() const override { return 0; }
    engine::Event<>& Spended() override { return _spended; }
    engine::Event<game::IResource*>& Added() override { return _added; }
    std::vector<game::Token*> Spend(int) override { return {}; }

private:
    engine::Event<> _spended;
    engine::Event<game::IResource*> _added;
};

// A "Pools" object holding the token pool as the game configures it (pools/tokens/Silver).
inline game::TokensObjectPool& TokenPool() {
    return *testing_support::TestContent::Shared()
                .InstantiateJson(R"({"name": "Pools", "components": [{"type": "TokensObjectPool",
                                    "_objects": [{"asset": "pools/tokens/Silver"}]}]})")
                .GetComponent<game::TokensObjectPool>();
}

// A token holder dropping `tokens`, on a child of `unit` (so it drops where the unit stands).
inline game::TokensHolder& TokensHolderOn(engine::SceneObject& unit, int tokens) {
    const std::string json =
        R"({"name": "Tokens", "components": [{"type": "TokensHolder", "_tokensDropCount": )" +
        std::to_string(tokens) + "}]}";
    return *testing_support::TestContent::Shared()
                .InstantiateJson(json, &unit.GetTransform())
                .GetComponent<game::TokensHolder>();
}

// Tokens lying free in the scene: active and takeable.
inline std::vector<game::Token*> LyingTokens(const engine::Scene& scene) {
    std::vector<game::Token*> out;
    for (game::Token* token : scene.FindObjectsOfType<game::Token>())
        if (token->CanTake()) out.push_back(token);
    return out;
}

} // namespace combat_test
