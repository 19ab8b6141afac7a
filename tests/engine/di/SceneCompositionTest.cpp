/*
 * Builds small scenes whose container bindings are written inline and checks the order in which
 * the container injects, wakes, initialises, ticks, disposes and frees what it manages. The helper
 * types append lines to one shared log, so most tests compare a whole sequence instead of single
 * results. Build composes the scene, initialises it and hands it to the frame loop; a test then
 * runs frames or drops the scene and reads the log. The fixture has to set the log pointer before
 * a helper records and keep it until the scene is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LambdaInstaller.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/InstantiateWithInjection.h"
#include "engine/di/SceneComposition.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Task.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace compose {

using Lines = std::vector<std::string>;
// Points at the running fixture's _log between SetUp and TearDown. Record uses it without a null
// check, so no helper object may log outside that span, destructors included.
inline Lines* g_log = nullptr;
inline void Record(const std::string& line) {
    g_log->push_back(line);
}

struct IService {
    virtual ~IService() = default;
};

// A scene component ticked and disposed through the container.
class Ticker : public Component, public di::ITickable, public di::IFixedTickable, public di::IDisposable {
public:
    using Contracts = di::Contracts<di::ITickable, di::IFixedTickable, di::IDisposable>;
    explicit Ticker(std::string label = {}) : Label(std::move(label)) {}
    void Tick() override { Record(Label + ":Tick"); }
    void FixedTick() override { Record(Label + ":FixedTick"); }
    void Dispose() override { Record(Label + ":Dispose"); }
    std::string Label;

protected:
    // Logged apart from Dispose so that a test can tell the container's disposal from the scene's
    // destruction of the component.
    void OnDestroy() override { Record(Label + ":Destroy"); }
};

// A container-made object in every dispatch list; it checks the scene is alive when disposed.
class Service : public IService, public di::ITickable, public di::IInitializable, public di::IDisposable {
public:
    using Contracts = di::Contracts<IService, di::ITickable, di::IInitializable, di::IDisposable>;
    using Inject = di::Inject<Ticker&>;
    // Logging here and in the destructor shows when the container makes the object and when it
    // lets go of it.
    explicit Service(Ticker& ticker) : _ticker(&ticker) { Record("Service:Made"); }
    ~Service() override { Record("Service:Freed"); }
    void Tick() override { Record("Service:Tick"); }
    void Initialize() override { Record("Service:Initialize"); }
    // The Ref tests false once its target has been destroyed, so the logged text itself tells
    // whether disposal came before the scene's objects went.
    void Dispose() override {
        Record(_ticker ? "Service:Dispose(ticker alive)" : "Service:Dispose(ticker gone)");
    }

    // Never returns by itself, so it ends only by being cancelled. The wait comes before the
    // record, so calling Run logs nothing until a frame has passed.
    Task<void> Run() {
        for (;;) {
            co_await NextFrame();
            Record("Service:Step");
        }
    }

private:
    Ref<Ticker> _ticker;
};

// Receives its dependencies through Construct; logs the order of injection and wake.
class Client : public Component {
public:
    // Keeps both arguments so a test can compare them with what the container resolves. The line
    // carries the object's name, which makes the order among several clients visible.
    void Construct(IService& service, Ticker* ticker) {
        Service = &service;
        TickerSeen = ticker;
        Record(GetSceneObject().Name() + ":Construct");
    }
    IService* Service = nullptr;
    Ticker* TickerSeen = nullptr;

protected:
    void OnWake() override { Record(GetSceneObject().Name() + ":Wake"); }
};

using Lambda = engine::test::LambdaInstaller;

} // namespace compose

using namespace compose;

namespace {

class SceneCompositionTest : public ::testing::Test {
protected:
    // The log pointer is set first, ahead of anything that may record. The scheduler is a shared
    // instance, so it is added to this fixture's loop here and must be taken out again in
    // TearDown.
    void SetUp() override {
        g_log = &_log;
        Time::Reset();
        _loop.AddSystem(&TaskScheduler::Instance());
    }
    // The order matters: the loop lets go of the scene before it is freed, and the scene is freed
    // while g_log is still set, because Dispose, OnDestroy and ~Service all record during
    // teardown. Clearing the scheduler keeps leftover tasks from reaching the next test.
    void TearDown() override {
        _loop.SetScene(nullptr);
        _scene.reset();
        TaskScheduler::Instance().Clear();
        _loop.RemoveSystem(&TaskScheduler::Instance());
        g_log = nullptr;
    }

    // Builds the scene the way the loader does: objects in a batch, composed inside it,
    // initialised after wake.
    void Build(const std::function<void(Scene&)>& objects) {
        _scene = std::make_unique<Scene>("Composed");
        {
            // Waking is held back until this batch ends at the closing brace. Composition must
            // stay inside the block, or OnWake would run before Construct.
            Scene::CreationBatch batch(*_scene);
            objects(*_scene);
            di::ComposeScene(*_scene);
        }
        di::InitializeScene(*_scene);
        Scene::SetActive(_scene.get());
        // The loop gets a plain pointer while _scene keeps ownership, so a test that resets _scene
        // calls SetScene(nullptr) first.
        _loop.SetScene(_scene.get());
    }
    // Usable only after Build, since _scene is null before it.
    di::Container& Container() { return *_scene->GetSystem<di::Container>(); }

    Lines _log;
    FrameLoop _loop;
    std::unique_ptr<Scene> _scene;
};

} // namespace

TEST_F(SceneCompositionTest, DispatchRunsInBindingOrderAndIgnoresActiveFlags) {
    Build([](Scene& s) {
        // B is created before A but bound after it, so a dispatch list that followed scene order
        // would give a different log.
        Ticker& b = s.CreateObject("B").AddComponent<Ticker>("B");
        SceneObject& hidden = s.CreateObject("A");
        hidden.SetActive(false);
        Ticker& a = hidden.AddComponent<Ticker>("A");
        s.CreateObject("Installer").AddComponent<Lambda>([&a, &b](di::Container& c) {
            c.BindInstance(a).ToInterfaces();
            c.Bind<Service>().ToInterfaces();
            c.BindInstance(b).ToInterfaces();
            // Binding the same instance a second time must not list it twice: the tickables stay
            // at A, Service and B, and the fixed tickables at A and B.
            c.BindInstance(a).ToSelf();
        });
    });
    EXPECT_EQ(Container().TickableCount(), 3u);
    EXPECT_EQ(Container().FixedTickableCount(), 2u);
    _log.clear();
    _loop.RunFrame(0.02); // one fixed step
    EXPECT_EQ(_log, (Lines{"A:FixedTick", "B:FixedTick", "A:Tick", "Service:Tick", "B:Tick"}));

    // A destroyed component leaves the lists once it is freed.
    Destroy(_scene->Find("B"));
    // This frame lets the destroyed component be freed. Its log is thrown away, and only the frame
    // after it is compared.
    _loop.RunFrame(0.02);
    _log.clear();
    _loop.RunFrame(0.02);
    EXPECT_EQ(_log, (Lines{"A:FixedTick", "A:Tick", "Service:Tick"}));
}

TEST_F(SceneCompositionTest, CompositionOrderConstructsInactiveComponentsBeforeAnyWakes) {
    Build([](Scene& s) {
        Ticker& t = s.CreateObject("Ticker").AddComponent<Ticker>("T");
        SceneObject& parent = s.CreateObject("Parent");
        parent.SetActive(false);
        // Inner's own flag stays on; it is inactive through its parent. It therefore gets
        // Construct but no Wake line.
        s.CreateObject("Inner", &parent).AddComponent<Client>();
        s.CreateObject("Outer").AddComponent<Client>();
        // The installer is the last object created, yet its bindings serve the clients before it,
        // because composition starts once all objects exist.
        s.CreateObject("Installer").AddComponent<Lambda>([&t](di::Container& c) {
            c.BindInstance(t).ToSelf();
            c.Bind<Service>().ToInterfaces();
        });
    });
    // Dispatch bindings are made first, then Construct in scene order, then wake, then initialise.
    EXPECT_EQ(_log, (Lines{"Service:Made", "Inner:Construct", "Outer:Construct", "Outer:Wake",
                           "Service:Initialize"}));
    auto* inner = _scene->Find("Parent/Inner")->GetComponent<Client>();
    EXPECT_TRUE(inner->IsInjected());
    // Compares addresses: a later Resolve must return the very service that was injected, not a
    // new one.
    EXPECT_EQ(inner->Service, &Container().Resolve<IService>());
    EXPECT_NE(inner->TickerSeen, nullptr);
}

TEST_F(SceneCompositionTest, InstantiateWithInjectionInjectsTheWholeCopyBeforeItWakes) {
    Build([](Scene& s) {
        Ticker& t = s.CreateObject("Ticker").AddComponent<Ticker>("T");
        s.CreateObject("Installer").AddComponent<Lambda>([&t](di::Container& c) {
            c.BindInstance(t).ToSelf();
            c.Bind<Service>().ToInterfaces();
        });
    });
    // A template held where nothing wakes (a batch that never ends), with an inactive child.
    Scene templates("Templates");
    templates.BeginCreationBatch();
    SceneObject& source = templates.CreateObject("Template");
    source.AddComponent<Client>();
    SceneObject& hidden = templates.CreateObject("Hidden", &source);
    hidden.SetActive(false);
    hidden.AddComponent<Client>();
    _log.clear();
    SceneObject& copy = InstantiateWithInjection(source);
    // Both clients are constructed before either wakes, and the inactive child is injected without
    // waking.
    EXPECT_EQ(_log, (Lines{"Template:Construct", "Hidden:Construct", "Template:Wake"}));
    EXPECT_TRUE(copy.GetTransform().Find("Hidden")->GetSceneObject().GetComponent<Client>()->IsInjected());

    // The plain copy refuses to wake, naming the way to make it.
    try {
        // Nothing has run Construct on this copy, so its client must throw. FAIL is reached only
        // if it does not.
        Instantiate(source);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("InstantiateWithInjection"), std::string::npos) << e.what();
    }
}

TEST_F(SceneCompositionTest, TeardownDisposesWhileObjectsLiveThenDestroysThenFreesContainerObjects) {
    Build([](Scene& s) {
        Ticker& t = s.CreateObject("Ticker").AddComponent<Ticker>("T");
        s.CreateObject("Installer").AddComponent<Lambda>([&t](di::Container& c) {
            c.BindInstance(t).ToSelf();
            c.Bind<Service>().ToInterfaces().AsSingle();
        });
    });
    // The ticker is bound only to itself, so Service is the one disposable and no T:Dispose line
    // appears below.
    EXPECT_EQ(Container().DisposableCount(), 1u);
    _log.clear();
    _loop.SetScene(nullptr);
    _scene.reset();
    EXPECT_EQ(_log, (Lines{"Service:Dispose(ticker alive)", "T:Destroy", "Service:Freed"}));
}

// Dispose saves records and unhooks handlers: one that throws must not keep the rest from it.
TEST_F(SceneCompositionTest, AFailingDisposeIsLoggedAndTheOthersStillRun) {
    // Records nothing, so the error count is the only trace its failure leaves.
    struct Failing : di::IDisposable {
        using Contracts = di::Contracts<di::IDisposable>;
        void Dispose() override { throw std::runtime_error("disk full"); }
    };
    Build([](Scene& s) {
        Ticker& t = s.CreateObject("Ticker").AddComponent<Ticker>("T");
        s.CreateObject("Installer").AddComponent<Lambda>([&t](di::Container& c) {
            c.Bind<Failing>().ToInterfaces();
            c.BindInstance(t).ToInterfaces();
        });
    });
    // The count may already hold errors from earlier tests, so only the increase is checked.
    int errors = engine::Log::ErrorCount();
    _log.clear();
    _loop.SetScene(nullptr);
    _scene.reset();
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    EXPECT_EQ(_log, (Lines{"T:Dispose", "T:Destroy"}));
}

TEST_F(SceneCompositionTest, TeardownDropsTasksOfContainerMadeObjects) {
    Build([](Scene& s) {
        Ticker& t = s.CreateObject("Ticker").AddComponent<Ticker>("T");
        s.CreateObject("Installer").AddComponent<Lambda>([&t](di::Container& c) {
            c.BindInstance(t).ToSelf();
            c.Bind<Service>().ToSelf();
        });
    });
    // The handle is kept by the test and outlives the scene, so the cancelled state can still be
    // read after teardown.
    Task<void> running = Container().Resolve<Service>().Run();
    _log.clear();
    _loop.RunFrame(1.0 / 60);
    EXPECT_EQ(_log, (Lines{"Service:Step"}));
    _loop.SetScene(nullptr);
    _scene.reset();
    EXPECT_TRUE(running.IsCanceled());
    _log.clear();
    // One more frame with the scheduler still in the loop shows that the coroutine is not resumed
    // after its service was freed.
    _loop.RunFrame(1.0 / 60);
    EXPECT_TRUE(_log.empty());
}
