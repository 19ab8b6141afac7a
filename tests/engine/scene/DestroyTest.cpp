// Deferred destruction: requests take effect at the end of the frame, once, disable hooks first
// and then destroy hooks, children first.
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
using Destruction = SceneFixture;

// Destroys its own object from inside an event handler and then goes on using it.
class SelfDestroyer : public Component {
public:
    // Only the address of the log is kept, so the log must outlive the component.
    explicit SelfDestroyer(HookLog& log) : _log(&log) {}
    // The payload doubles as the distance moved along x: raising 3 with the object at the origin
    // logs "Victim moved to 3 (doomed)". The suffix proves the request was already registered
    // while the transform still worked.
    void OnPing(int n) {
        Destroy(GetSceneObject());
        GetTransform().Translate({float(n), 0, 0}, Space::World);
        _log->push_back(GetSceneObject().Name() + " moved to " +
                        std::to_string(int(GetTransform().Position().x)) +
                        (GetSceneObject().IsDestroyRequested() ? " (doomed)" : ""));
    }

private:
    HookLog* _log;
};

TEST_F(Destruction, ObjectDestroyedInItsOwnHandlerKeepsWorkingUntilTheFrameEnds) {
    Event<int> ping;
    Recorder& victim = AddRecorded("Victim");
    victim.RecordFrameHooks = false;
    auto& destroyer = victim.GetSceneObject().AddComponent<SelfDestroyer>(log);
    // This handler is tied to a component, while the one subscribed below is a bare lambda. The
    // last part of the test relies on that difference: once the component is freed, only the
    // lambda still runs.
    ping.Add(&destroyer, &SelfDestroyer::OnPing);
    Recorder& watcher = AddRecorded("Watcher");
    watcher.RecordFrameHooks = false;
    ping.Subscribe([&](int) { log.push_back("second handler"); });
    Ref<SelfDestroyer> ref(&destroyer);
    Ref<SceneObject> objectRef(&victim.GetSceneObject());

    bool seenInLateUpdate = false;
    // Raising from Update puts the destroy request in the middle of a frame, after the starts, so
    // LateUpdate can still observe the doomed object before the flush.
    watcher.On(Hook::Update, [&](Recorder&) { ping.Raise(3); });
    watcher.On(Hook::LateUpdate, [&](Recorder&) { seenInLateUpdate = bool(ref) && bool(objectRef); });
    log.clear();
    Frame();
    // Both handlers run although the first one doomed its own object, and the victim's disable and
    // destroy hooks come only after the whole update.
    EXPECT_EQ(log, (HookLog{"Victim:Start", "Watcher:Start", "Victim moved to 3 (doomed)", "second handler",
                            "Victim:Disable", "Victim:Destroy"}));
    EXPECT_TRUE(seenInLateUpdate) << "the Ref reads the object until the frame ends";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(scene.Find("Victim"), nullptr);

    watcher.On(Hook::Update, nullptr);
    log.clear();
    // Raised outside any frame, with the subscriber's object already gone. No "Victim moved to"
    // entry may appear.
    ping.Raise(1);
    EXPECT_EQ(log, (HookLog{"second handler"})) << "the freed subscriber is skipped";
}

TEST_F(Destruction, DestroyingTwiceIsHarmless) {
    Recorder& r = AddRecorded("Twice");
    r.RecordFrameHooks = false;
    Recorder& other = r.GetSceneObject().AddComponent<Recorder>(log, "Other");
    other.RecordFrameHooks = false;
    Frame();
    log.clear();
    // Four overlapping requests: the object by reference and by pointer, then each of its two
    // components. All of them must collapse into one disable and one destroy per component.
    Destroy(r.GetSceneObject());
    Destroy(&r.GetSceneObject());
    Destroy(r);
    Destroy(other);
    Frame();
    // A null object pointer is accepted and does nothing. The log is not cleared before this extra
    // frame, so a request left over from the previous flush would show up as a repeated hook.
    Destroy(static_cast<SceneObject*>(nullptr));
    Frame();
    // Within one object the components keep the order they were added in, and both disables come
    // before the first destroy.
    EXPECT_EQ(log, (HookLog{"Twice:Disable", "Other:Disable", "Twice:Destroy", "Other:Destroy"}));
}

TEST_F(Destruction, DisableHooksForTheWholeTreeFirstThenDestroyHooksChildrenFirst) {
    Recorder& root = AddRecorded("Root");
    Recorder& a = AddRecorded("A", &root.GetSceneObject());
    AddRecorded("A1", &a.GetSceneObject());
    AddRecorded("B", &root.GetSceneObject());
    SceneObject& sleeping = scene.CreateObject("Sleeping", &root.GetSceneObject());
    // The object must be switched off before its component is added, because adding to an active
    // object wakes the component at once.
    sleeping.SetActive(false);
    sleeping.AddComponent<Recorder>(log);
    // Passing true includes inactive objects, so the recorder on Sleeping is silenced too.
    for (Recorder* r : scene.FindObjectsOfType<Recorder>(true))
        r->RecordFrameHooks = false;
    Frame();
    log.clear();

    Destroy(root.GetSceneObject());
    Frame();
    // Both passes walk the tree children first: A1 before its parent A, then B, and Root last. The
    // second pass starts only when the first has covered the whole tree.
    EXPECT_EQ(log, (HookLog{"A1:Disable", "A:Disable", "B:Disable", "Root:Disable", "A1:Destroy", "A:Destroy",
                            "B:Destroy", "Root:Destroy"}))
        << "an object that never woke gets no hooks";
    // Sleeping got no hooks, yet it must be gone from the scene like the others.
    EXPECT_TRUE(scene.Objects().empty());
    EXPECT_TRUE(scene.RootTransforms().empty());
}

TEST_F(Destruction, DestroyingAComponentLeavesItsObject) {
    Recorder& keep = AddRecorded("Obj");
    Recorder& gone = keep.GetSceneObject().AddComponent<Recorder>(log, "Gone");
    Ref<Recorder> ref(&gone);
    Destroy(gone);
    EXPECT_TRUE(ref);
    // Clearing after the request drops only the wake and enable entries. Neither component has
    // started yet, so the coming frame shows their starts as well.
    log.clear();
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(keep.GetSceneObject().Components().size(), 1u);
    EXPECT_EQ(keep.GetSceneObject().GetComponent<Recorder>(), &keep);
    // Being doomed before its first frame does not keep Gone from starting, since the request
    // takes effect only at the end of that frame.
    EXPECT_EQ(log, (HookLog{"Obj:Start", "Gone:Start", "Obj:Update", "Gone:Update", "Obj:LateUpdate",
                            "Gone:LateUpdate", "Gone:Disable", "Gone:Destroy"}))
        << "a doomed component lives out its frame";
}

TEST_F(Destruction, CreatedAndDestroyedInOneFrameNeverStarts) {
    Recorder& trigger = AddRecorded("Trigger");
    trigger.RecordFrameHooks = false;
    Frame();
    // By the time Update runs, this frame's starts are over. Brief would have to wait for the next
    // frame to start, but it is destroyed at the end of this one.
    trigger.On(Hook::Update, [&](Recorder&) {
        Recorder& brief = AddRecorded("Brief");
        brief.RecordFrameHooks = false;
        Destroy(brief.GetSceneObject());
    });
    log.clear();
    Frame();
    // Without removing the hook, the second frame would create another Brief. That frame is there
    // to show that no late start arrives for the first one.
    trigger.On(Hook::Update, nullptr);
    Frame();
    EXPECT_EQ(log, (HookLog{"Brief:Wake", "Brief:Enable", "Brief:Disable", "Brief:Destroy"}));
}

TEST_F(Destruction, RequestsMadeByDestroyHooksAreFlushedInTheSameFrame) {
    Recorder& first = AddRecorded("First");
    Recorder& second = AddRecorded("Second");
    first.RecordFrameHooks = second.RecordFrameHooks = false;
    Ref<SceneObject> secondRef(&second.GetSceneObject());
    // The request is made while the flush is already running, so the flush has to pick up work
    // added behind it.
    first.On(Hook::Destroy, [&](Recorder&) { Destroy(secondRef.Get()); });
    Destroy(first.GetSceneObject());
    // The log is cleared before the first frame, which is why the expected list opens with both
    // starts.
    log.clear();
    Frame();
    EXPECT_FALSE(secondRef);
    // Second's disable comes after First's destroy: the late request is handled as a new round and
    // is not merged into the disable pass that has already finished.
    EXPECT_EQ(log, (HookLog{"First:Start", "Second:Start", "First:Disable", "First:Destroy", "Second:Disable",
                            "Second:Destroy"}));
}

// What goes is decided by the hierarchy at the end of the frame, as the deferral promises.
TEST_F(Destruction, ASubtreeMovedOutBeforeTheFrameEndsSurvivesAndOneMovedInGoes) {
    Recorder& doomed = AddRecorded("Doomed");
    Recorder& leaver = AddRecorded("Leaver", &doomed.GetSceneObject());
    Recorder& grandchild = AddRecorded("Grandchild", &leaver.GetSceneObject());
    Recorder& joiner = AddRecorded("Joiner");
    for (Recorder* r : {&doomed, &leaver, &grandchild, &joiner})
        r->RecordFrameHooks = false;
    Frame();
    log.clear();
    // The request is made first and the hierarchy changed afterwards, so a list of victims
    // gathered at request time would take Leaver and miss Joiner.
    Destroy(doomed.GetSceneObject());
    leaver.GetTransform().SetParent(nullptr);
    joiner.GetTransform().SetParent(&doomed.GetTransform());
    // The answer follows the current parents: Leaver stops being doomed on leaving, and Joiner
    // becomes doomed on arriving, though neither was named in a request.
    EXPECT_FALSE(leaver.GetSceneObject().IsDestroyRequested());
    EXPECT_TRUE(joiner.GetSceneObject().IsDestroyRequested());
    Frame();
    EXPECT_EQ(log, (HookLog{"Joiner:Disable", "Doomed:Disable", "Joiner:Destroy", "Doomed:Destroy"}));
    // Grandchild travelled with Leaver, which is now a root, so the path starts at Leaver.
    EXPECT_EQ(scene.Find("Leaver/Grandchild"), &grandchild.GetSceneObject());

    // The survivor can still be destroyed later.
    Destroy(leaver.GetSceneObject());
    log.clear();
    Frame();
    EXPECT_EQ(log, (HookLog{"Grandchild:Disable", "Leaver:Disable", "Grandchild:Destroy", "Leaver:Destroy"}));
    EXPECT_TRUE(scene.Objects().empty());
}

// The parent's hooks run after its child's (children first) and switch the child off and on
// again. Every enable still gets its disable before the destroy hook, and nothing wakes or
// enables after its destroy hook.
TEST_F(Destruction, AChildSwitchedBackOnDuringDestructionStaysPaired) {
    // One scenario: the root hook that toggles the child, whether the tree goes by scene teardown
    // or by a destroy request, and the exact log expected.
    struct Case {
        const char* name;
        Hook parentHook;
        bool teardown;
        HookLog expected;
    };
    // In the first case the child is already disabled when Root's hook runs, so SetActive(false)
    // logs nothing. SetActive(true) then enables it, SetEnabled(false) disables it and
    // SetEnabled(true) enables it again, and one closing disable is added before the destroy
    // hooks. In the other two cases the child has already had its destroy hook, so the same four
    // calls log nothing.
    const Case cases[] = {
        {"re-enabled by a disable hook (by activation, then by its own flag)",
         Hook::Disable,
         false,
         {"Child:Disable", "Root:Disable", "Child:Enable", "Child:Disable", "Child:Enable", "Child:Disable",
          "Child:Destroy", "Root:Destroy"}},
        {"re-activated by a destroy hook",
         Hook::Destroy,
         false,
         {"Child:Disable", "Root:Disable", "Child:Destroy", "Root:Destroy"}},
        {"re-activated by a destroy hook at teardown",
         Hook::Destroy,
         true,
         {"Child:Disable", "Root:Disable", "Child:Destroy", "Root:Destroy"}},
    };
    for (const Case& k : cases) {
        // Each case gets a scene of its own, because one of them tears its scene down.
        Scene local("Local");
        loop.SetScene(&local);
        Recorder& root = local.CreateObject("Root").AddComponent<Recorder>(log);
        Recorder& child = local.CreateObject("Child", &root.GetSceneObject()).AddComponent<Recorder>(log);
        root.RecordFrameHooks = child.RecordFrameHooks = false;
        root.On(k.parentHook, [&](Recorder&) {
            child.GetSceneObject().SetActive(false);
            child.GetSceneObject().SetActive(true);
            child.SetEnabled(false);
            child.SetEnabled(true);
        });
        Frame();
        log.clear();
        if (k.teardown) {
            // Teardown runs the hooks inside the call, so no frame is needed, unlike the destroy
            // request in the other branch.
            local.Teardown();
        } else {
            Destroy(root.GetSceneObject());
            Frame();
        }
        EXPECT_EQ(log, k.expected) << k.name;
        // The loop must go back to the fixture's scene before `local` is destroyed at the end of
        // the iteration, or it would keep pointing at a dead scene.
        loop.SetScene(&scene);
    }
}

TEST_F(Destruction, TeardownDisablesEverythingThenDestroysChildrenFirst) {
    Recorder& root = AddRecorded("Root");
    AddRecorded("Child", &root.GetSceneObject());
    AddRecorded("Other");
    Frame();
    log.clear();
    scene.Teardown();
    // The disable pass covers both root trees before any destroy hook runs, so Other is disabled
    // before Child is destroyed.
    EXPECT_EQ(log, (HookLog{"Child:Disable", "Root:Disable", "Other:Disable", "Child:Destroy", "Root:Destroy",
                            "Other:Destroy"}));
    EXPECT_TRUE(scene.IsTornDown());
}

// Scene systems bracket teardown: before it every object is alive, after it none is.
TEST_F(Destruction, SceneSystemsSeeTeardownBeginWithEverythingAliveAndEndWithNothing) {
    // Logs each teardown callback with the number of objects still in the scene, which shows on
    // which side of the destruction the callback ran.
    struct Watcher : SceneSystem {
        Watcher(Scene& s, HookLog& log, std::string name)
            : SceneSystem(s), Log(&log), Name(std::move(name)) {}
        // Logging from the destructor makes the order in which systems are freed visible. The log
        // must still be alive at that point.
        ~Watcher() override { Log->push_back(Name + " freed"); }
        void OnBeforeTeardown() override {
            Log->push_back(Name + " before, objects " + std::to_string(GetScene().Objects().size()));
        }
        void OnAfterTeardown() override {
            Log->push_back(Name + " after, objects " + std::to_string(GetScene().Objects().size()));
        }
        HookLog* Log;
        std::string Name;
    };
    // Adds no behaviour. A distinct type is needed because the scene keeps one system per type.
    struct Second : Watcher {
        using Watcher::Watcher;
    };
    scene.EnsureSystem<Watcher>(log, "first");
    scene.EnsureSystem<Second>(log, "second");
    // The existing system comes back and the new arguments are dropped, so the name "again" never
    // reaches the log.
    EXPECT_EQ(&scene.EnsureSystem<Watcher>(log, "again"), scene.GetSystem<Watcher>()) << "one per type";
    Recorder& r = AddRecorded("Obj");
    r.RecordFrameHooks = false;
    Frame();
    log.clear();
    scene.Teardown();
    // Both callbacks run in the order the systems were created, while the systems themselves are
    // freed in reverse.
    EXPECT_EQ(log,
              (HookLog{"first before, objects 1", "second before, objects 1", "Obj:Disable", "Obj:Destroy",
                       "first after, objects 0", "second after, objects 0", "second freed", "first freed"}));
}

} // namespace
