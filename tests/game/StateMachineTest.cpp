/*
 * Checks how the state machine registers, enters, ticks and disposes of states. The recording
 * states append their Enter and Exit calls to a shared journal, so one comparison of its lines
 * proves both which calls were made and their order. States are keyed by the type given to
 * Register and Enter, which is why the helpers are small distinct classes. The tests own the
 * states on the stack and register plain pointers to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "game/core/StateMachine.h"

using namespace game;

namespace {
struct Journal {
    std::vector<std::string> Lines;
};

// The name comes from the test, so two objects of one class can be told apart in the journal. The
// journal is held by reference and must outlive the state.
class RecordingState : public IState {
public:
    RecordingState(Journal& j, std::string name) : _j(j), _name(std::move(name)) {}
    void Enter() override { _j.Lines.push_back(_name + ".Enter"); }
    void Exit() override { _j.Lines.push_back(_name + ".Exit"); }

protected:
    Journal& _j;
    std::string _name;
};

// Adds nothing but a type of its own, which serves as its registration key.
class StateA : public RecordingState {
public:
    using RecordingState::RecordingState;
};

// The second interface is what makes the machine tick this state; StateA lacks it and is passed
// over.
class TickedState : public RecordingState, public IUpdateLoop {
public:
    using RecordingState::RecordingState;
    void Tick(float dt) override { Deltas.push_back(dt); }
    std::vector<float> Deltas;
};

// An abstract step between IState and MarkedState, so that one object can be registered under a
// base type as well as its own.
class IMarker : public IState {};
class MarkedState : public IMarker {
public:
    void Enter() override { ++Entered; }
    void Exit() override {}
    int Entered = 0;
};

// Enters TickedState from inside its own Enter.
class ForwardingState : public RecordingState {
public:
    ForwardingState(Journal& j, StateMachine& m) : RecordingState(j, "Forward"), _m(m) {}
    // Journals its own entry before forwarding, so the nested call finds this state already
    // current and exits it.
    void Enter() override {
        RecordingState::Enter();
        _m.Enter<TickedState>();
    }

private:
    StateMachine& _m;
};
} // namespace

TEST(StateMachine, EnterExitsTheCurrentStateFirst) {
    Journal j;
    StateMachine m;
    StateA a(j, "A");
    TickedState t(j, "T");
    m.Register(&a);
    m.Register(&t);
    m.Enter<StateA>();
    m.Enter<TickedState>();
    m.Enter<TickedState>(); // re-entering the current state exits and enters the same object
    EXPECT_EQ(j.Lines, (std::vector<std::string>{"A.Enter", "A.Exit", "T.Enter", "T.Exit", "T.Enter"}));
}

TEST(StateMachine, FailuresLeaveTheMachineAsItWas) {
    Journal j;
    StateMachine m;
    // Both objects are StateA and so share one key, which makes registering the second a duplicate
    // even though it is a different object.
    StateA a(j, "A"), other(j, "Other");
    m.Register(&a);
    m.Enter<StateA>();
    try {
        m.Enter<TickedState>();
        FAIL();
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "State not registered");
    }
    try {
        m.Register(&other);
        FAIL();
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "State already registered");
    }
    try {
        // A null pointer carries no state type, so the key is spelled out.
        m.Register<TickedState>(nullptr);
        FAIL();
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "state");
    }
    EXPECT_EQ(m.CurrentState(), &a);
    EXPECT_EQ(j.Lines, (std::vector<std::string>{"A.Enter"}));
    // Had the refused registration replaced the first, this would journal Other.Enter.
    m.Enter<StateA>();
    EXPECT_EQ(j.Lines.back(), "A.Enter"); // still the first registration
}

TEST(StateMachine, KeysOnTheTypeArgumentNotTheRuntimeType) {
    StateMachine m;
    MarkedState s;
    m.Register<IMarker>(&s);
    m.Register<MarkedState>(&s); // the same object under a second key is fine
    // The object is an IState too, but lookup matches the exact key and does not search base
    // types.
    EXPECT_THROW(m.Enter<IState>(), engine::InvalidOperationError);
    m.Enter<IMarker>();
    m.Enter<MarkedState>();
    EXPECT_EQ(s.Entered, 2);
}

TEST(StateMachine, TickPassesZeroOnlyToTickableStates) {
    Journal j;
    StateMachine m;
    StateA a(j, "A");
    TickedState t(j, "T");
    m.Register(&a);
    m.Register(&t);
    m.Tick(); // nothing entered yet
    m.Enter<StateA>();
    m.Tick();
    m.Enter<TickedState>();
    m.Tick();
    m.Tick();
    // Two entries for four ticks: the one before any state was entered and the one during StateA
    // reach nobody.
    EXPECT_EQ(t.Deltas, (std::vector<float>{0.0f, 0.0f}));
}

TEST(StateMachine, NestedEnterLeavesTheInnerStateCurrentAndTicked) {
    Journal j;
    StateMachine m;
    ForwardingState f(j, m);
    TickedState t(j, "T");
    m.Register(&f);
    m.Register(&t);
    m.Enter<ForwardingState>();
    // The outer Enter has returned by now; if it made its own state current again on the way out,
    // this tick would not reach the inner one.
    m.Tick();
    EXPECT_EQ(m.CurrentState(), &t);
    EXPECT_EQ(t.Deltas.size(), 1u);
    EXPECT_EQ(j.Lines, (std::vector<std::string>{"Forward.Enter", "Forward.Exit", "T.Enter"}));
}

TEST(StateMachine, DisposeExitsOnceAndForgetsRegistrations) {
    Journal j;
    StateMachine m;
    StateA a(j, "A");
    m.Dispose(); // nothing current: only clears
    m.Register(&a);
    m.Enter<StateA>();
    m.Dispose();
    EXPECT_EQ(j.Lines, (std::vector<std::string>{"A.Enter", "A.Exit"}));
    // The throw shows that Dispose dropped the registration as well as the current state.
    EXPECT_THROW(m.Enter<StateA>(), engine::InvalidOperationError);
    m.Register(&a); // registrations were forgotten, so this is not a duplicate
}

namespace {
// Notes, at each exit, whether the machine said it was being disposed.
class DisposalWitness : public IState {
public:
    explicit DisposalWitness(StateMachine& m) : _m(m) {}
    void Enter() override {}
    // Asks the machine from inside Exit, the moment at which a state can tell a disposal from an
    // ordinary change of state.
    void Exit() override { Seen.push_back(_m.IsDisposing()); }
    std::vector<bool> Seen;

private:
    StateMachine& _m;
};
} // namespace

TEST(StateMachine, IsDisposingHoldsOnlyWhileDisposeExitsTheCurrentState) {
    StateMachine m;
    DisposalWitness w(m);
    m.Register(&w);
    m.Enter<DisposalWitness>();
    // Re-entering exits the same object without disposing, which gives the first, false entry;
    // Dispose gives the second, true one.
    m.Enter<DisposalWitness>(); // an ordinary exit
    m.Dispose();
    EXPECT_EQ(w.Seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(m.IsDisposing()) << "nor after it";
}
