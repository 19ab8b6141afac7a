#pragma once
// StackHaptics: a tap and a sound for every token that lands on the commander's stack (stacked
// or counted) and one for every spend, however many tokens it took. It stays silent for the first
// 5 s of game time after its start step, so the tokens restored at start-up arrive without a
// burst of taps. Both parts are required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/loop/Routine.h"
#include "game/world/BaseHaptics.h"

namespace game {

class IResource;
class StackAudio;
class TokensStack;

class StackHaptics : public BaseHaptics {
public:
    static constexpr float SilentSeconds = 5;

    // Content fields: "_stack", "_stackAudio".
    static void Reflect(engine::TypeBuilder<StackHaptics>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void CheckLoaded();
    void OnAdded(IResource* resource);
    void OnSpended();
    engine::Routine BeginWork();

    engine::Ref<TokensStack> _stack;
    engine::Ref<StackAudio> _stackAudio;
    bool _isWork = false;
};

} // namespace game
