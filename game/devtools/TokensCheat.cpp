/*
 * Runs one adding routine per accepted press, with the button's enabled state as the lock:
 * OnAddClicked takes it, and AddingTokens gives it back as its last step.
 */
#include "game/devtools/TokensCheat.h"

#include "engine/core/Log.h"
#include "game/economy/TokensObjectPool.h"
#include "game/world/LoadChecks.h"

namespace game {

void TokensCheat::Reflect(engine::TypeBuilder<TokensCheat>& t) {
    t.Field("_addTokenButton", &TokensCheat::_addTokenButton)
        .Field("_stack", &TokensCheat::_stack)
        .Field("_addCount", &TokensCheat::_addCount)
        .Field("_animate", &TokensCheat::_animate)
        .OnLoaded(&TokensCheat::CheckLoaded);
}

void TokensCheat::CheckLoaded() {
    RequireSet(*this, bool(_addTokenButton), "_addTokenButton");
    RequireSet(*this, bool(_stack), "_stack");
}

void TokensCheat::OnEnable() {
    // A routine cut short never reaches its last step, so the button would stay disabled for good.
    // One still running keeps its lock.
    if (!IsRoutineRunning(_adding)) _addTokenButton->SetEnabled(true);
    _addTokenButton->OnClick.AddListener(this, &TokensCheat::OnAddClicked);
}

void TokensCheat::OnDisable() {
    _addTokenButton->OnClick.RemoveListener(this, &TokensCheat::OnAddClicked);
}

void TokensCheat::OnAddClicked() {
    TokensObjectPool* pool = TokensObjectPool::Container();
    if (!pool) {
        engine::Log::Error("{0} on '{1}': the scene has no token pool; no tokens are added", TypeName(),
                           GetSceneObject().Path());
        return;
    }
    _addTokenButton->SetEnabled(false);
    _adding = StartRoutine(AddingTokens());
}

engine::Routine TokensCheat::AddingTokens() {
    for (int i = 0; i < _addCount; ++i) {
        // Looked up again for each token, because with _animate a frame passes between two of them
        // and the pool may have gone meanwhile.
        TokensObjectPool* pool = TokensObjectPool::Container();
        if (!pool) break; // the scene is going
        Token& token = pool->GetToken(TokenType::Silver);
        token.Take();
        _stack->Add(&token, _animate);
        if (_animate) co_await engine::NextFrame();
    }
    // Without _animate this is the routine's only wait, and it keeps the button disabled past the
    // click's frame.
    co_await engine::NextFrame();
    _addTokenButton->SetEnabled(true);
}

} // namespace game
