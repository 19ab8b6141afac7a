#pragma once
// TokensCheat: a button that adds `_addCount` silver tokens to the commander's stack, through the
// game's own path: each token comes from the scene's token pool, is taken and joins the stack as
// a picked-up token does, so the commander record learns of them at its next save moment (no
// record is written here).
//
// A press disables the button component until the routine that adds them has finished and one
// more frame has passed, so one press adds exactly `_addCount`. Without `_animate` every token
// lands in the click's frame; with it one token a frame, each flying in. A routine cut short (its
// object deactivated) gives the button back at the next enable.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/ui/Button.h"
#include "game/economy/TokensStack.h"

namespace game {

class TokensCheat : public engine::Behaviour {
public:
    // Content fields: "_addTokenButton", "_stack" (both required), "_addCount" (50),
    // "_animate" (false).
    static void Reflect(engine::TypeBuilder<TokensCheat>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnAddClicked();
    engine::Routine AddingTokens();

    engine::Ref<engine::Button> _addTokenButton;
    engine::Ref<TokensStack> _stack;
    int _addCount = 50;
    bool _animate = false;
    engine::RoutineHandle _adding;
};

} // namespace game
