// Hook order, execution order, wake at first activation and activation down the tree.
#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
using Lifecycle = SceneFixture;

// A default per-frame hook takes its component off that hook's list, so an override must not be
// able to call it as a "base" step.
template <class T>
concept CallsDefaultUpdate = requires(T& t) {
    // The qualified call names the base version directly, bypassing virtual dispatch. Inside a
    // template's requires expression a call that is not allowed makes the concept false instead of
    // stopping the build.
    t.Component::OnUpdate();
};
// Checked at compile time, so making the default callable from outside again breaks the build of
// this test.
static_assert(!CallsDefaultUpdate<Recorder>);

TEST_F(Lifecycle, HooksRunInContractOrderThroughTheFrame) {
    Recorder& r = AddRecorded("A");
    EXPECT_EQ(log, (HookLog{"A:Wake", "A:Enable"})) << "wake and enable run inside AddComponent";
    log.clear();

    Frame(0.02); // exactly one fixed step
    EXPECT_EQ(log, (HookLog{"A:Start", "A:FixedStep", "A:Update", "A:LateUpdate"}));
    log.clear();

    Destroy(r.GetSceneObject());
    // A frame of zero length runs no fixed step, so FixedStep is missing here. The doomed object
    // still gets its update and late update first.
    Frame(0.0);
    EXPECT_EQ(log, (HookLog{"A:Update", "A:LateUpdate", "A:Disable", "A:Destroy"}));
}

TEST_F(Lifecycle, ExecutionOrderRulesEveryHookAndTiesKeepCreationOrder) {
    // Created in this order; orders 5, -1, 5, 0: expected -1, 0, then the two fives by creation.
    AddRecorded("Late1", nullptr, 5);
    // The lowest order is created second and the zero last, so plain creation order cannot pass by
    // accident.
    AddRecorded("First", nullptr, -1);
    AddRecorded("Late2", nullptr, 5);
    AddRecorded("Mid", nullptr, 0);
    const HookLog expected = {"First", "Mid", "Late1", "Late2"};
    // Keeps the entries of one hook and cuts each at the colon, so "Late1:Start" becomes "Late1"
    // and one expected list serves every hook.
    auto names = [&](Hook h) {
        HookLog out;
        for (const std::string& e : Only(h))
            out.push_back(e.substr(0, e.find(':')));
        return out;
    };
    Frame(0.02);
    for (Hook h : {Hook::Start, Hook::FixedStep, Hook::Update, Hook::LateUpdate})
        EXPECT_EQ(names(h), expected) << HookName(h);

    // Wake and enable of one batch follow the same rule.
    log.clear();
    {
        // The batch holds wake and enable back until its scope closes, so the recorders can be
        // sorted together. Outside a batch each would wake inside its own AddRecorded call, in
        // plain creation order.
        Scene::CreationBatch batch(scene);
        AddRecorded("B5", nullptr, 5);
        AddRecorded("Bm1", nullptr, -1);
        AddRecorded("B5b", nullptr, 5);
        AddRecorded("B0", nullptr, 0);
        // Twenty objects without recorders separate B0 from B0b, so the tie between them has to
        // hold across a larger batch and not just between neighbours.
        for (int i = 0; i < 20; ++i)
            scene.CreateObject("Filler" + std::to_string(i));
        AddRecorded("B0b", nullptr, 0);
    }
    // Order -1 comes first, then the two zeros, then the two fives, each pair in creation order.
    EXPECT_EQ(names(Hook::Wake), (HookLog{"Bm1", "B0", "B0b", "B5", "B5b"}));
    EXPECT_EQ(names(Hook::Enable), (HookLog{"Bm1", "B0", "B0b", "B5", "B5b"}));

    // Starts too: an object activated later in the frame still starts in creation order.
    log.clear();
    // Early is created before Later but wakes after it, since Later wakes as soon as it is added.
    // Sorting starts by wake time would swap the two.
    SceneObject& early = scene.CreateObject("Early");
    early.SetActive(false);
    early.AddComponent<Recorder>(log);
    AddRecorded("Later");
    early.SetActive(true);
    Frame(0.0);
    // The batch recorders are listed too, because this is their first frame. The four from the top
    // of the test have already started and do not return.
    EXPECT_EQ(names(Hook::Start), (HookLog{"Bm1", "B0", "B0b", "Early", "Later", "B5", "B5b"}));
}

// Memory freed by earlier destruction is reused in no particular order; creation order must not
// depend on where the allocator puts the new objects.
TEST_F(Lifecycle, ABatchWakesInCreationOrderWhateverTheAddresses) {
    for (int i = 0; i < 16; ++i)
        AddRecorded("Old" + std::to_string(i));
    // The old objects never had a tag set, so they are found under the default one. The frame that
    // follows carries out the destruction before the new batch is made.
    for (SceneObject* o : scene.FindWithTag("Untagged"))
        Destroy(o);
    Frame();
    log.clear();
    {
        Scene::CreationBatch batch(scene);
        for (int i = 0; i < 8; ++i)
            AddRecorded("New" + std::to_string(i));
    }
    HookLog expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back("New" + std::to_string(i) + ":Wake");
    // All eight share one execution order, so creation order alone decides.
    EXPECT_EQ(Only(Hook::Wake), expected);
}

TEST_F(Lifecycle, InactiveObjectWakesAtFirstActivationAndStartWaitsForIt) {
    SceneObject& o = scene.CreateObject("Sleeper");
    // Deactivating has to come first: a component added to an active object wakes inside
    // AddComponent.
    o.SetActive(false);
    Recorder& r = o.AddComponent<Recorder>(log);
    r.RecordFrameHooks = false;
    Frames(3);
    EXPECT_TRUE(log.empty()) << "nothing runs on an object that was never active";
    EXPECT_FALSE(r.IsWoken());

    o.SetActive(true);
    // Both hooks run inside SetActive, with no frame in between. Start is left for the next frame.
    EXPECT_EQ(log, (HookLog{"Sleeper:Wake", "Sleeper:Enable"}));
    Frame();
    EXPECT_EQ(log, (HookLog{"Sleeper:Wake", "Sleeper:Enable", "Sleeper:Start"}));

    // A second activation cycle re-enables without waking or starting again.
    log.clear();
    o.SetActive(false);
    o.SetActive(true);
    Frame();
    EXPECT_EQ(log, (HookLog{"Sleeper:Disable", "Sleeper:Enable"}));
}

TEST_F(Lifecycle, DisabledComponentWakesButNeitherEnablesNorStarts) {
    SceneObject& o = scene.CreateObject("Off");
    o.SetActive(false);
    Recorder& r = o.AddComponent<Recorder>(log);
    // Set while the object is still asleep, so the component reaches its first activation already
    // disabled.
    r.SetEnabled(false);
    o.SetActive(true);
    Frames(2);
    // Waking depends only on the object being active. Enable and start also need the component's
    // own flag.
    EXPECT_EQ(log, (HookLog{"Off:Wake"}));

    // The object is already active, so enable runs within this call, and the start follows in the
    // next frame before any other frame hook.
    r.SetEnabled(true);
    EXPECT_EQ(log.back(), "Off:Enable");
    log.clear();
    Frame(0.02);
    EXPECT_EQ(log, (HookLog{"Off:Start", "Off:FixedStep", "Off:Update", "Off:LateUpdate"}));
}

TEST_F(Lifecycle, StartRunsBeforeTheFirstFrameHookEvenWhenEnabledMidFrame) {
    Recorder& a = AddRecorded("A");
    SceneObject& late = scene.CreateObject("B");
    late.SetActive(false);
    late.AddComponent<Recorder>(log);
    // Wakes B in the middle of the update pass, when this frame's starts are already done.
    a.On(Hook::Update, [&](Recorder&) { late.SetActive(true); });
    log.clear();
    Frame(0.0);
    // B woke and enabled during A's update; its update waits for its start, next frame.
    EXPECT_EQ(log, (HookLog{"A:Start", "A:Update", "B:Wake", "B:Enable", "A:LateUpdate"}));
    a.On(Hook::Update, nullptr);
    log.clear();
    Frame(0.0);
    // The start pass finishes before any update, so B:Start comes even before A:Update. After that
    // the two alternate in creation order.
    EXPECT_EQ(log, (HookLog{"B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(Lifecycle, ActivationRunsEnableAndDisableDownTheTreeAtOnce) {
    Recorder& root = AddRecorded("Root");
    Recorder& child = AddRecorded("Child", &root.GetSceneObject());
    AddRecorded("Grandchild", &child.GetSceneObject());
    SceneObject& hidden = scene.CreateObject("Hidden", &child.GetSceneObject());
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(log);
    log.clear();

    root.GetSceneObject().SetActive(false);
    // Activation changes run parent first, the opposite of destruction, which goes children first.
    EXPECT_EQ(log, (HookLog{"Root:Disable", "Child:Disable", "Grandchild:Disable"}));
    // ActiveInHierarchy also needs every ancestor to be active, while ActiveSelf reports only the
    // object's own flag, which switching off Root leaves untouched.
    EXPECT_FALSE(child.GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(child.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(child.IsActiveAndEnabled());

    log.clear();
    root.GetSceneObject().SetActive(true);
    EXPECT_EQ(log, (HookLog{"Root:Enable", "Child:Enable", "Grandchild:Enable"}))
        << "Hidden's own flag keeps it off";
    EXPECT_FALSE(hidden.ActiveInHierarchy());

    // Re-parenting under an inactive object deactivates at once, too.
    SceneObject& off = scene.CreateObject("Off");
    off.SetActive(false);
    log.clear();
    // Child was active under Root, so the move itself must send the disables. Hidden was off
    // already and logs nothing.
    child.GetTransform().SetParent(&off.GetTransform());
    EXPECT_EQ(log, (HookLog{"Child:Disable", "Grandchild:Disable"}));
}

TEST_F(Lifecycle, ComponentAddedInsideAHookRunsItsOwnHooksAtOnce) {
    Recorder& a = AddRecorded("A");
    // Extra is added while A's start hook is still running, so its wake and enable land between
    // A:Start and A:Update. Its own start and frame hooks wait for the next frame.
    a.On(Hook::Start, [&](Recorder& self) { self.GetSceneObject().AddComponent<Recorder>(log, "Extra"); });
    Frame(0.0);
    EXPECT_EQ(log, (HookLog{"A:Wake", "A:Enable", "A:Start", "Extra:Wake", "Extra:Enable", "A:Update",
                            "A:LateUpdate"}));
    log.clear();
    Frame(0.0);
    EXPECT_EQ(Only(Hook::Start), (HookLog{"Extra:Start"}));
}

// Instantiate is synchronous: the copy has woken and enabled when it returns; start comes with
// the next frame. Inactive parts of the template stay asleep in the copy.
TEST_F(Lifecycle, InstantiateIsSynchronous) {
    SceneObject& templ = scene.CreateObject("Template");
    // With the template off before anything is added, none of its recorders wake, not even the one
    // on Part, whose own flag is on.
    templ.SetActive(false);
    templ.AddComponent<Recorder>(log, "T");
    SceneObject& part = scene.CreateObject("Part", &templ);
    part.AddComponent<Recorder>(log, "P");
    SceneObject& spare = scene.CreateObject("Spare", &templ);
    spare.SetActive(false);
    spare.AddComponent<Recorder>(log, "S");
    templ.GetTransform().SetLocalPosition({1, 2, 3});
    ASSERT_TRUE(log.empty());

    SceneObject& copy = Instantiate(templ, nullptr);
    // The copy takes the template's own flag: an inactive template makes an inactive copy.
    EXPECT_TRUE(log.empty());
    // The copied Spare keeps its own flag off, so S does not wake with the rest.
    copy.SetActive(true);
    EXPECT_EQ(log, (HookLog{"T:Wake", "T:Enable", "P:Wake", "P:Enable"}));

    log.clear();
    // This wakes the template's own recorders. The log is cleared right after, so what follows
    // comes from the second copy alone.
    templ.SetActive(true);
    log.clear();
    // The template is now active, so this copy wakes before the call returns, without a SetActive
    // of its own.
    SceneObject& second = Instantiate(templ, Vector3(5, 0, 0), math::Identity());
    EXPECT_EQ(log, (HookLog{"T:Wake", "T:Enable", "P:Wake", "P:Enable"}));
    EXPECT_EQ(second.GetTransform().Position(), Vector3(5, 0, 0));
    EXPECT_NE(second.Id(), templ.Id());
    ASSERT_NE(second.GetTransform().Find("Spare"), nullptr);
    EXPECT_FALSE(second.GetTransform().Find("Spare")->GetSceneObject().ActiveSelf());
    EXPECT_NE(second.GetComponent<Recorder>(), templ.GetComponent<Recorder>());

    log.clear();
    Frame(0.0);
    // Three trees start in creation order: the template, the first copy, then the second. S is
    // absent from all of them because Spare was never activated.
    EXPECT_EQ(Only(Hook::Start), (HookLog{"T:Start", "P:Start", "T:Start", "P:Start", "T:Start", "P:Start"}));
}

// Declaring the deleted copy constructor suppresses the implicit default one, so that has to be
// asked for explicitly.
struct NoCopy : Component {
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
};

// A failed copy leaves nothing behind: no half-built tree, no hooks.
TEST_F(Lifecycle, AFailedInstantiateLeavesNoTrace) {
    SceneObject& templ = scene.CreateObject("Template");
    templ.AddComponent<Recorder>(log, "T");
    SceneObject& part = scene.CreateObject("Part", &templ);
    part.AddComponent<NoCopy>();
    Frame();
    log.clear();
    // Baseline for both failures below: each must bring the scene back to this count.
    const size_t objects = scene.Objects().size();
    try {
        Instantiate(templ, nullptr);
        ADD_FAILURE() << "copying a non-copyable component must fail";
    } catch (const InvalidOperationError& e) {
        // The message has to name the component type, so that a user can find what blocked the
        // copy.
        EXPECT_NE(std::string(e.what()).find("NoCopy"), std::string::npos) << e.what();
    }
    // Checked without running a frame: this failure must leave no object behind even for the
    // moment.
    EXPECT_EQ(scene.Objects().size(), objects);

    // Without removing NoCopy the next Instantiate would fail during copying and never reach
    // BeforeWake. The removal is deferred, hence the frame.
    Destroy(part.GetComponent<NoCopy>());
    Frame();
    log.clear();
    InstantiateOptions failing;
    // Throws once the copy has been built but before its hooks run. The exception must reach the
    // caller unchanged.
    failing.BeforeWake = [](SceneObject&) { throw std::runtime_error("injection failed"); };
    EXPECT_THROW(Instantiate(templ, nullptr, failing), std::runtime_error);
    // Here the half-built copy is removed by deferred destruction, so the count is compared only
    // after this frame.
    Frame();
    EXPECT_EQ(Only(Hook::Wake), HookLog{}) << "the half-built copy never woke";
    EXPECT_EQ(scene.Objects().size(), objects) << "and was freed at the end of the frame";
}

// Has no relation to Component. The virtual destructor makes it polymorphic, which a dynamic cast
// between unrelated bases requires.
struct IDamageable {
    virtual ~IDamageable() = default;
};
struct Armour : Component, IDamageable {};

TEST_F(Lifecycle, LookUpsBySelfParentsChildrenPathTypeAndTag) {
    Recorder& root = AddRecorded("Root");
    SceneObject& mid = scene.CreateObject("Mid", &root.GetSceneObject());
    Recorder& leaf = AddRecorded("Leaf", &mid);
    SceneObject& off = scene.CreateObject("Off", &mid);
    off.SetActive(false);
    Recorder& hidden = off.AddComponent<Recorder>(log);
    leaf.GetSceneObject().SetTag("Finish");
    leaf.GetSceneObject().SetLayer(7);

    EXPECT_EQ(scene.Find("Root/Mid/Leaf"), &leaf.GetSceneObject());
    EXPECT_EQ(scene.Find("Root/Nope"), nullptr);
    // The search begins at the object itself, so Leaf finds its own recorder. Mid has none and
    // climbs to Root.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &leaf);
    EXPECT_EQ(mid.GetComponentInParent<Recorder>(), &root);
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), &leaf);
    // Inactive objects are skipped unless true is passed, and that holds even for the object the
    // search starts from.
    EXPECT_EQ(off.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(off.GetComponentInChildren<Recorder>(true), &hidden);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&root, &leaf}));
    // Searching by a base type also finds derived components, so the three recorders turn up as
    // Behaviour.
    EXPECT_EQ(scene.FindObjectsOfType<Behaviour>(true), (std::vector<Behaviour*>{&root, &leaf, &hidden}));
    EXPECT_EQ(scene.FindWithTag("Finish"), (std::vector<SceneObject*>{&leaf.GetSceneObject()}));
    EXPECT_EQ(leaf.GetSceneObject().Layer(), 7);
    // 7 is accepted and 32 is rejected with an exception. The previous layer is not checked
    // afterwards.
    EXPECT_THROW(leaf.GetSceneObject().SetLayer(32), ArgumentError);
    EXPECT_EQ(leaf.GetSceneObject().Path(), "Root/Mid/Leaf");

    // By interface: a dynamic-cast walk.
    Armour& armour = mid.AddComponent<Armour>();
    // Armour sits on Mid, between the two: Leaf reaches it one level up and Root one level down.
    // Root's own look-up stays empty, because GetComponent does not leave the object.
    EXPECT_EQ(leaf.GetComponentInParent<IDamageable>(), &armour);
    EXPECT_EQ(root.GetComponentInChildren<IDamageable>(), &armour);
    EXPECT_EQ(scene.FindObjectsOfType<IDamageable>(), (std::vector<IDamageable*>{&armour}));
    EXPECT_EQ(root.GetComponent<IDamageable>(), nullptr);
}

} // namespace
