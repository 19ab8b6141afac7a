/*
 * Raises a column of tokens and feeds it from the top to a commander standing in the zone. Enable
 * must run before a stay report counts for anything, since it switches the zone on and fills the
 * list that Dispence empties. The routine and Finish draw on that same list and on the receiver
 * stored by OnStay, so either can take over what the other has left.
 */
#include "game/economy/TokensDispencer.h"

#include "game/core/Yielder.h"
#include "game/economy/TokensStackHelper.h"
#include "game/units/ICommander.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"
#include "game/world/TokensDispencerTrigger.h"

namespace game {

void TokensDispencer::Reflect(engine::TypeBuilder<TokensDispencer>& t) {
    t.Field("_trigger", &TokensDispencer::_trigger)
        .Field("_delayBetweenRemove", &TokensDispencer::_delayBetweenRemove, engine::AtLeast(0))
        .Field("_delayBeforeStart", &TokensDispencer::_delayBeforeStart, engine::AtLeast(0))
        .Field("_tokensContainer", &TokensDispencer::_tokensContainer)
        .OnLoaded(&TokensDispencer::CheckLoaded);
}

void TokensDispencer::CheckLoaded() {
    RequireSet(*this, bool(_trigger), "_trigger");
    RequireSet(*this, bool(_tokensContainer), "_tokensContainer");
}

TokensDispencerTrigger& TokensDispencer::Zone() const {
    return RequiredPart(_trigger, *this, "TokensDispencer", "zone");
}

void TokensDispencer::Enable() {
    Zone().Enable();
    engine::Transform& container =
        RequiredPart(_tokensContainer, *this, "TokensDispencer", "tokens container").GetTransform();
    _tokens.clear();
    for (Token* token : TokensStackHelper::CreateStack(container, _dispenceTokens))
        _tokens.emplace_back(token);
}

void TokensDispencer::Disable() {
    Zone().Disable();
}

void TokensDispencer::OnEnable() {
    Zone().Stay().Add(this, &TokensDispencer::OnStay);
}

void TokensDispencer::OnDisable() {
    // The zone is read directly here, not through Zone(), so a zone that is already gone is
    // skipped while the dispenser goes off.
    if (TokensDispencerTrigger* zone = _trigger.Get()) zone->Stay().Remove(this, &TokensDispencer::OnStay);
}

void TokensDispencer::OnStay(ICommander* commander) {
    // The handle is never cleared: one column in the dispenser's life.
    if (_dispencingTokens || _finished) return;
    // Stored before the routine starts, because Dispence and Finish both read the receiver from
    // here.
    _receiver = commander;
    _dispencingTokens = StartRoutine(Dispence());
}

engine::Routine TokensDispencer::Dispence() {
    co_await Yielder::WaitForSeconds(_delayBeforeStart);
    while (!_tokens.empty()) {
        engine::Ref<Token> top = _tokens.back();
        // Off the list before the hand-over, so Finish cannot give the same token a second time.
        _tokens.pop_back();
        Token* token = top.Get();
        if (ICommander* to = _receiver.Get(); to && token) to->AddResource(token);
        // This wait follows the last token too: with both delays at 0.2 s, three tokens go at
        // about 0.2, 0.4 and 0.6 s and Completed comes at about 0.8 s.
        co_await Yielder::WaitForSeconds(_delayBetweenRemove);
    }
    Completed.Raise();
}

void TokensDispencer::Finish() {
    // Set before the tokens move, so a stay report arriving meanwhile starts nothing.
    _finished = true;
    if (_dispencingTokens) StopRoutine(_dispencingTokens);
    ICommander* to = _receiver.Get();
    while (!_tokens.empty()) {
        Token* token = _tokens.back().Get();
        _tokens.pop_back();
        if (!token) continue;
        if (to)
            to->AddResource(token);
        else
            token->BackToPool();
    }
}

} // namespace game
