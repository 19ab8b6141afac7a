// Event<Args...>: member-pair and token handlers, duplicates, removal during a raise, lapsed
// subscribers and exceptions.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

using CallLog = std::vector<std::string>;

// Deriving from Object lets the event notice that a listener has been freed. Each call is logged
// as name and argument, for example "A:1".
struct Listener : Object {
    Listener(CallLog& log, std::string name) : Log(&log), Name(std::move(name)) {}
    void OnFired(int n) {
        Log->push_back(Name + ":" + std::to_string(n));
        // Runs after the log entry, so a call is recorded even when the action changes the handler
        // list or throws. The check is needed because calling an empty std::function throws.
        if (Action) Action();
    }
    void OnOther(int) { Log->push_back(Name + ":other"); }
    CallLog* Log;
    std::string Name;
    std::function<void()> Action;
};

// Three listeners on one event; a plain struct so table cases can make fresh ones.
struct Board {
    // The listeners keep a pointer to this log, so a copied Board would have listeners that still
    // write to the original's log.
    CallLog calls;
    Event<int> fired;
    Listener a{calls, "A"}, b{calls, "B"}, c{calls, "C"};
};
// Inheriting Board lets the test bodies name fired, calls, a, b and c directly.
struct EventTest : ::testing::Test, Board {};

TEST_F(EventTest, AddingTwiceCallsTwiceAndRemovingRemovesOne) {
    fired.Add(&a, &Listener::OnFired);
    fired.Add(&b, &Listener::OnFired);
    fired.Add(&a, &Listener::OnFired);
    fired.Raise(1);
    EXPECT_EQ(calls, (CallLog{"A:1", "B:1", "A:1"}));

    calls.clear();
    // Removes the most recently added match. From A, B, A the list becomes A, B; taking out the
    // first match would leave B, A and the next raise would log "B:2" before "A:2".
    fired.Remove(&a, &Listener::OnFired);
    fired.Raise(2);
    EXPECT_EQ(calls, (CallLog{"A:2", "B:2"}));
    EXPECT_EQ(fired.HandlerCount(), 2u);
}

// A handler is identified by object and method together, and a removal that matches nothing is
// ignored. The one real handler is still removed normally in between.
TEST_F(EventTest, RemovingAnAbsentHandlerDoesNothing) {
    fired.Add(&a, &Listener::OnFired);
    fired.Remove(&b, &Listener::OnFired); // other object
    fired.Remove(&a, &Listener::OnOther); // other method of the same object
    fired.Unsubscribe(12345);             // a token never handed out
    fired.Remove(&a, &Listener::OnFired);
    fired.Remove(&a, &Listener::OnFired); // already gone
    EXPECT_TRUE(fired.Empty());
    fired.Raise(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, AHandlerRemovedDuringARaiseIsStillCalledInThatRaise) {
    struct Case {
        const char* name;
        std::function<void(Board&)> arrange;
        // The logs expected from raise 1, during which the list changes, and from raise 2, which
        // shows the list that the change left behind.
        CallLog first, second;
    };
    const std::vector<Case> cases = {
        {"removes itself",
         [](Board& t) { t.a.Action = [&t] { t.fired.Remove(&t.a, &Listener::OnFired); }; },
         {"A:1", "B:1", "C:1"},
         {"B:2", "C:2"}},
        {"removes a later one",
         [](Board& t) { t.a.Action = [&t] { t.fired.Remove(&t.c, &Listener::OnFired); }; },
         {"A:1", "B:1", "C:1"},
         {"A:2", "B:2"}},
        {"removes an earlier one",
         [](Board& t) { t.c.Action = [&t] { t.fired.Remove(&t.a, &Listener::OnFired); }; },
         {"A:1", "B:1", "C:1"},
         {"B:2", "C:2"}},
        {"clears the list",
         [](Board& t) { t.b.Action = [&t] { t.fired.Clear(); }; },
         {"A:1", "B:1", "C:1"},
         {}},
        {"adds a handler: not called until the next raise",
         [](Board& t) {
             t.a.Action = [&t] {
                 t.a.Action = nullptr;
                 t.fired.Add(&t.b, &Listener::OnOther);
             };
         },
         {"A:1", "B:1", "C:1"},
         {"A:2", "B:2", "C:2", "B:other"}},
    };
    for (const Case& k : cases) {
        // A fresh board per case, so no case inherits handlers or actions from the one before.
        Board t;
        t.fired.Add(&t.a, &Listener::OnFired);
        t.fired.Add(&t.b, &Listener::OnFired);
        t.fired.Add(&t.c, &Listener::OnFired);
        k.arrange(t);
        t.fired.Raise(1);
        EXPECT_EQ(t.calls, k.first) << k.name;
        t.calls.clear();
        // Disarms the actions so that raise 2 only shows the list and does not change it again.
        t.a.Action = t.b.Action = t.c.Action = nullptr;
        t.fired.Raise(2);
        EXPECT_EQ(t.calls, k.second) << k.name;
    }
}

TEST_F(EventTest, TokensRemoveExactlyTheirHandler) {
    EventToken first = fired.Subscribe([&](int n) { calls.push_back("first:" + std::to_string(n)); });
    fired.Subscribe([&](int n) { calls.push_back("second:" + std::to_string(n)); });
    // Declared before the lambda, which captures it by reference. It is read only when the event
    // is raised, by which time Subscribe has stored the real token.
    EventToken self = 0;
    self = fired.Subscribe([&](int n) {
        calls.push_back("once:" + std::to_string(n));
        fired.Unsubscribe(self);
    });
    fired.Raise(1);
    fired.Unsubscribe(first);
    // Using up the same token twice must not touch another handler: "second" still receives raise
    // 2. The "once" handler removed itself during raise 1, so "second" is the only one left.
    fired.Unsubscribe(first);
    fired.Raise(2);
    EXPECT_EQ(calls, (CallLog{"first:1", "second:1", "once:1", "second:2"}));
}

TEST_F(EventTest, ClearRemovesEveryHandlerAlsoDuringARaise) {
    fired.Add(&a, &Listener::OnFired);
    fired.Subscribe([&](int n) { calls.push_back("token:" + std::to_string(n)); });
    fired.Add(&b, &Listener::OnFired);
    fired.Clear();
    fired.Raise(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(fired.Empty());

    // Cleared by the first handler: the rest still run in that raise, none after.
    a.Action = [&] { fired.Clear(); };
    fired.Add(&a, &Listener::OnFired);
    fired.Add(&b, &Listener::OnFired);
    fired.Add(&c, &Listener::OnFired);
    // All three are called here although A empties the list first. The raise of 3 then finds no
    // handlers and adds nothing to the log.
    fired.Raise(2);
    fired.Raise(3);
    EXPECT_EQ(calls, (CallLog{"A:2", "B:2", "C:2"}));
    EXPECT_TRUE(fired.Empty());
}

// Raise 1 calls A, which removes B and raises 9. That inner raise starts without B and calls only
// A. Then the outer raise carries on with the list it began with and still calls B, which gives
// A:1, A:9, B:1. The flag keeps A from nesting again without end.
TEST_F(EventTest, NestedRaisesSeeTheListAsItStoodWhenEachBegan) {
    bool nested = false;
    a.Action = [&] {
        fired.Remove(&b, &Listener::OnFired);
        if (!nested) {
            nested = true;
            fired.Raise(9); // B is already removed for this raise
        }
    };
    fired.Add(&a, &Listener::OnFired);
    fired.Add(&b, &Listener::OnFired);
    fired.Raise(1);
    EXPECT_EQ(calls, (CallLog{"A:1", "A:9", "B:1"}));
}

// Global because the sink is a plain function with no object behind it.
CallLog g_warnings;
void CaptureWarnings(LogLevel level, std::string_view line, void*) {
    if (level == LogLevel::Warning) g_warnings.emplace_back(line);
}

TEST_F(EventTest, AFreedSubscriberIsSkippedAndReportedOnceInDebugBuilds) {
    // A type of its own, so the test can tell a report naming the real type from one naming the
    // base under which the handler was added.
    struct Doomed : Listener {
        using Listener::Listener;
    };
    auto doomed1 = std::make_unique<Doomed>(calls, "D1");
    auto doomed2 = std::make_unique<Doomed>(calls, "D2");
    auto owner = std::make_unique<Listener>(calls, "Owner");
    fired.Add(static_cast<Listener*>(doomed1.get()), &Listener::OnFired);
    fired.Add(static_cast<Listener*>(doomed2.get()), &Listener::OnFired);
    // The second argument ties the lambda to an owner object. Once the owner is freed the lambda
    // is skipped, just like a member handler.
    fired.Subscribe([&](int) { calls.push_back("owned lambda"); }, owner.get());
    fired.Add(&a, &Listener::OnFired);
    // A raise with everyone alive shows that the subscriptions work, so the later silence can only
    // come from the freed objects.
    fired.Raise(0);
    EXPECT_EQ(calls, (CallLog{"D1:0", "D2:0", "owned lambda", "A:0"}));
    doomed1.reset();
    doomed2.reset();
    owner.reset();

    calls.clear();
    g_warnings.clear();
    Log::SetSink(&CaptureWarnings, nullptr);
    // Two raises meet three freed subscribers. The two Doomed objects share one report, the owner
    // causes another, and the second raise adds none, so two warnings are expected in total.
    fired.Raise(1);
    fired.Raise(2);
    Log::SetSink(nullptr, nullptr);
    EXPECT_EQ(calls, (CallLog{"A:1", "A:2"}));
#ifndef NDEBUG
    // One report per subscriber type, naming the object's own (most derived) type.
    ASSERT_EQ(g_warnings.size(), 2u);
    EXPECT_NE(g_warnings[0].find("Doomed"), std::string::npos) << g_warnings[0];
    EXPECT_NE(g_warnings[1].find("Listener"), std::string::npos) << g_warnings[1];
#else
    // With NDEBUG defined, freed subscribers are skipped without a word.
    EXPECT_TRUE(g_warnings.empty());
#endif
}

TEST_F(EventTest, AnExceptionStopsTheRaiseAndReachesTheRaiser) {
    fired.Add(&a, &Listener::OnFired);
    b.Action = [] { throw std::runtime_error("boom"); };
    fired.Add(&b, &Listener::OnFired);
    fired.Add(&c, &Listener::OnFired);
    EXPECT_THROW(fired.Raise(1), std::runtime_error);
    // B logs before its action throws, so "B:1" is there, while C is never reached.
    EXPECT_EQ(calls, (CallLog{"A:1", "B:1"}));
    // The event is still usable, and removal is no longer deferred.
    b.Action = nullptr;
    fired.Remove(&c, &Listener::OnFired);
    calls.clear();
    // C is missing from this raise, so the removal after the exception took effect at once.
    fired.Raise(2);
    EXPECT_EQ(calls, (CallLog{"A:2", "B:2"}));
}

// Handlers belong to one event and are not carried over by its copy constructor, so raising the
// copy does not reach a.
TEST_F(EventTest, ACopiedEventStartsEmpty) {
    fired.Add(&a, &Listener::OnFired);
    Event<int> copy(fired);
    EXPECT_TRUE(copy.Empty());
    copy.Raise(1);
    EXPECT_TRUE(calls.empty());
}

} // namespace
