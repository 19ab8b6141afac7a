/*
 * Turns the stack's add and spend events into a vibration followed by a sound. It listens while
 * enabled, but both handlers drop their events until BeginWork, started from OnStart, raises a
 * shared flag after its wait. Nothing lowers that flag again, so a later disable and enable does
 * not bring the silence back.
 */
#include "game/economy/StackHaptics.h"

#include "game/core/Yielder.h"
#include "game/economy/StackAudio.h"
#include "game/economy/TokensStack.h"
#include "game/units/RequiredPart.h"
#include "game/world/LoadChecks.h"

namespace game {

void StackHaptics::Reflect(engine::TypeBuilder<StackHaptics>& t) {
    t.Field("_stack", &StackHaptics::_stack)
        .Field("_stackAudio", &StackHaptics::_stackAudio)
        .OnLoaded(&StackHaptics::CheckLoaded);
}

void StackHaptics::CheckLoaded() {
    RequireSet(*this, bool(_stack), "_stack");
    RequireSet(*this, bool(_stackAudio), "_stackAudio");
}

void StackHaptics::OnEnable() {
    TokensStack& stack = RequiredPart(_stack, *this, "StackHaptics", "token stack");
    stack.Added().Add(this, &StackHaptics::OnAdded);
    stack.Spended().Add(this, &StackHaptics::OnSpended);
}

// Undoes the two subscriptions of OnEnable pair by pair, naming the same object and method for
// each.
void StackHaptics::OnDisable() {
    // The stack may be gone first when the scene is torn down.
    if (TokensStack* stack = _stack.Get()) {
        stack->Added().Remove(this, &StackHaptics::OnAdded);
        stack->Spended().Remove(this, &StackHaptics::OnSpended);
    }
}

void StackHaptics::OnStart() {
    StartRoutine(BeginWork());
}

engine::Routine StackHaptics::BeginWork() {
    co_await Yielder::WaitForSeconds(SilentSeconds);
    _isWork = true;
}

void StackHaptics::OnAdded(IResource*) {
    // An event in the silent time is dropped, not queued for later.
    if (!_isWork) return;
    Vibrate();
    RequiredPart(_stackAudio, *this, "StackHaptics", "stack audio").PlayAddToStackSound();
}

void StackHaptics::OnSpended() {
    if (!_isWork) return;
    Vibrate();
    RequiredPart(_stackAudio, *this, "StackHaptics", "stack audio").PlayRemoveFromStackSound();
}

} // namespace game
