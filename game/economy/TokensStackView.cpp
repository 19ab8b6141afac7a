/*
 * Keeps a count label in step with a token stack through events. While enabled, it listens to the
 * stack's Added and Removed; both handlers lead to one refresh, which reads the stack's current
 * count, formats it and writes it to the label. The load check covers both references, and the
 * later accesses check them again through RequiredPart, except on disable, where a stack that is
 * already gone is accepted.
 */
#include "game/economy/TokensStackView.h"

#include "game/economy/TokensStack.h"
#include "game/ui/ValueFormatter.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void TokensStackView::Reflect(engine::TypeBuilder<TokensStackView>& t) {
    t.Field("_tokensStack", &TokensStackView::_tokensStack)
        .Field("_tokensCount", &TokensStackView::_tokensCount)
        .OnLoaded(&TokensStackView::CheckLoaded);
}

void TokensStackView::CheckLoaded() {
    RequireSet(*this, bool(_tokensStack), "_tokensStack");
    RequireSet(*this, bool(_tokensCount), "_tokensCount");
}

game::TokensStack& TokensStackView::Stack() const {
    return RequiredPart(_tokensStack, *this, "TokensStackView", "token stack");
}

void TokensStackView::OnEnable() {
    Stack().Added().Add(this, &TokensStackView::OnAdded);
    Stack().Removed().Add(this, &TokensStackView::OnRemoved);
}

void TokensStackView::OnDisable() {
    // The stack may be gone first when the scene is torn down.
    if (game::TokensStack* stack = _tokensStack.Get()) {
        stack->Added().Remove(this, &TokensStackView::OnAdded);
        stack->Removed().Remove(this, &TokensStackView::OnRemoved);
    }
}

void TokensStackView::OnAdded(IResource*) {
    Refresh();
}

void TokensStackView::OnRemoved(IResource*) {
    Refresh();
}

// Reads the whole count afresh instead of adding or subtracting one, so the label can't drift from
// the stack however many resources an event stands for.
void TokensStackView::Refresh() {
    RequiredPart(_tokensCount, *this, "TokensStackView", "count label")
        .SetText(ValueFormatter::Format(Stack().Count()));
}

} // namespace game
