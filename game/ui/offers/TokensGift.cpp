/*
 * Turns a commander's contact into one pop-up offer, and the answer into either a token column or
 * the gift's destruction. Control passes from the trigger to _offer, from there to OnWatched or
 * OnDeclined, and after an acceptance through the dispenser's Completed event to the end of the
 * object. _isOffered is never reset, so enabling the gift again does not bring a second offer.
 */
#include "game/ui/offers/TokensGift.h"

#include "engine/core/Log.h"
#include "game/units/ICommander.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void TokensGift::Reflect(engine::TypeBuilder<TokensGift>& t) {
    t.Field("_popUpContent", &TokensGift::_popUpContent)
        .Field("_tokensDispencer", &TokensGift::_tokensDispencer)
        .Field("_collider", &TokensGift::_collider)
        .Field("_skin", &TokensGift::_skin)
        .Field("_tokens", &TokensGift::_tokens, engine::AtLeast(0))
        .OnLoaded(&TokensGift::CheckLoaded);
}

void TokensGift::CheckLoaded() {
    RequireSet(*this, bool(_popUpContent), "_popUpContent");
    RequireSet(*this, bool(_tokensDispencer), "_tokensDispencer");
    RequireSet(*this, bool(_collider), "_collider");
    RequireSet(*this, bool(_skin), "_skin");
    // Needs the null checks above: this line and the zone test below dereference the refs.
    RequireOnOrUnder(*_tokensDispencer, *this, "_tokensDispencer");
    // Contacts reach the components of the collider's own object.
    if (&_collider->GetSceneObject() != &GetSceneObject() || !_collider->IsTrigger)
        FailLoadCheck(*this, "_collider", "the gift's zone must be a trigger on the gift's own object");
}

TokensDispencer& TokensGift::Dispencer() const {
    return RequiredPart(_tokensDispencer, *this, "TokensGift", "tokens dispenser");
}

void TokensGift::OnWake() {
    _collider->SetEnabled(true);
    _skin->SetActive(true);
    // The pop-up and the dispenser both take their amount from _tokens, so the number offered and
    // the number handed out cannot drift apart.
    _popUpContent->SetAmount(_tokens);
    Dispencer().Init(_tokens);
    Dispencer().Disable();
}

void TokensGift::OnEnable() {
    Dispencer().Completed.Add(this, &TokensGift::OnTokensDispencerCompleted);
    _offer.Watched.Add(this, &TokensGift::OnWatched);
    _offer.Declined.Add(this, &TokensGift::OnDeclined);
}

void TokensGift::OnDisable() {
    // Read through the Ref and not through Dispencer(), because in a teardown the dispenser may be
    // gone before the gift is disabled.
    if (TokensDispencer* dispencer = _tokensDispencer.Get())
        dispencer->Completed.Remove(this, &TokensGift::OnTokensDispencerCompleted);
    _offer.Watched.Remove(this, &TokensGift::OnWatched);
    _offer.Declined.Remove(this, &TokensGift::OnDeclined);
    _offer.Cancel();
}

void TokensGift::OnTriggerBegin(engine::Collider& other) {
    // Reports reach every component of the object, enabled or not; the zone goes off only for the
    // next step, so a second report of the same step must not offer again.
    if (!IsActiveAndEnabled() || _isOffered) return;
    if (!other.GetSceneObject().GetComponent<ICommander>()) return;
    // Set before Ask, so a contact reported while the pop-up is being shown already meets the
    // guard above.
    _isOffered = true;
    _offer.Ask(*_popUpContent);
    _collider->SetEnabled(false);
}

void TokensGift::OnWatched() {
    // Only the model goes. The dispenser sits on or under this object, so destroying the gift here
    // would take the column with it before Completed is raised.
    _skin->SetActive(false);
    Dispencer().Enable();
    engine::Log::Info("offer granted: TokensGift");
}

void TokensGift::OnDeclined() {
    engine::Destroy(GetSceneObject());
}

void TokensGift::OnTokensDispencerCompleted() {
    engine::Destroy(GetSceneObject());
}

} // namespace game
