#pragma once
// TokensDispencer: hands a standing column of tokens to the commander one by one (the supply drop
// and the tokens gift). It is silent until its offer calls Enable, which switches its zone on and
// raises the column; the first stay report of a commander in the zone then starts the hand-out:
// after the start delay the top token flies to his stack, then every next one after the delay
// between them, and Completed comes once when the column is empty. The hand-out is one-shot for
// the dispenser's whole life and runs to its end whether or not the commander stays; it stops if
// the dispenser's object goes off, leaving the rest of the column where it stands. An owner that
// is going calls Finish first, so nothing of the column is left behind. Waits run on game time.
// The zone is required; the column's tokens belong to the pool.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/loop/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/Token.h"

namespace game {

class ICommander;
class TokensDispencerTrigger;

class TokensDispencer : public engine::Behaviour {
public:
    // Content fields: "_trigger", "_delayBetweenRemove", "_delayBeforeStart", "_tokensContainer".
    static void Reflect(engine::TypeBuilder<TokensDispencer>& t);

    // The number of tokens the column will hold.
    void Init(int dispenceTokens) { _dispenceTokens = dispenceTokens; }
    // The zone on and the column raised (its tokens cannot be picked up by touch).
    void Enable();
    // The zone off.
    void Disable();
    // Ends the column at once, for an owner that is going: a hand-out under way gives the rest of
    // the column to its commander now, and a column nobody has come for goes back to the pool.
    // Completed is not raised (the owner is ending it), and no later stay starts a hand-out.
    void Finish();

    // The column, bottom first.
    const std::vector<engine::Ref<Token>>& Tokens() const { return _tokens; }
    engine::Event<> Completed;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnStay(ICommander* commander);
    engine::Routine Dispence();
    TokensDispencerTrigger& Zone() const;

    engine::Ref<TokensDispencerTrigger> _trigger;
    float _delayBetweenRemove = 0.2f;
    float _delayBeforeStart = 0.2f;
    engine::Ref<engine::SceneObject> _tokensContainer;
    std::vector<engine::Ref<Token>> _tokens;
    engine::RoutineHandle _dispencingTokens;
    engine::Ref<ICommander> _receiver;
    bool _finished = false;
    int _dispenceTokens = 0;
};

} // namespace game
