/*
 * Exercises the container through whole scenes. A test adds an installer component holding a
 * lambda, ComposeScene runs it to collect the bindings and then builds what must exist at once,
 * and the test resolves types from the container that the scene now holds. Bindings are accepted
 * only while installers run, and resolving is allowed only afterwards. Failures are compared by
 * message text, so the wording of resolution errors is part of what is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LambdaInstaller.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneComposition.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace ditest {

struct IA {
    virtual ~IA() = default;
    virtual int Id() const = 0;
};
struct IB {
    virtual ~IB() = default;
};
struct IMissing {
    virtual ~IMissing() = default;
};

// Counts constructions of Plain only, which is how the tests see when the container builds
// something. SetUp resets it, and one test resets it again before a second scene.
inline int g_made = 0;

// Contracts lists the interfaces that ToInterfaces binds; the concrete type is included only when
// a binding asks for it.
class Plain : public IA, public IB {
public:
    using Contracts = di::Contracts<IA, IB>;
    Plain() { ++g_made; }
    int Id() const override { return 1; }
};

class Other : public IA {
public:
    using Contracts = di::Contracts<IA>;
    int Id() const override { return 2; }
};

// A component is created by the scene, so the tests bind it as an existing instance instead of
// letting the container build it.
class Part : public Component, public IA, public IB {
public:
    using Contracts = di::Contracts<IA, IB>;
    int Id() const override { return 3; }
};

// Asks for everything by reference and pointer.
class Needy {
public:
    using Inject = di::Inject<IA&, IMissing&>;
    // IMissing is never bound in these tests, so building this class fails at its second parameter
    // even when IA is available.
    Needy(IA&, IMissing&) {}
};

class Product {
public:
    using Inject = di::Inject<IA&>;
    // The value comes from the caller of the factory and the rest from the container. That is why
    // Inject lists only IA, and why the factory's own parameter comes first.
    Product(int value, IA& a) : Value(value), A(&a) {}
    int Value;
    IA* A;
};

class TakesOptional {
public:
    using Inject = di::Inject<Part*>;
    // A pointer parameter accepts an optional binding that is absent and then receives null.
    explicit TakesOptional(Part* part) : Got(part) {}
    Part* Got;
};

class RequiresOptional {
public:
    using Inject = di::Inject<Part&>;
    // The same request by reference, which has no way to express absence and so must fail.
    explicit RequiresOptional(Part&) {}
};

// Declared ahead because the two classes name each other in their constructors.
class Loop2;
class Loop1 {
public:
    using Inject = di::Inject<Loop2&>;
    explicit Loop1(Loop2&) {}
};
class Loop2 {
public:
    using Inject = di::Inject<Loop1&>;
    explicit Loop2(Loop1&) {}
};

class Hero : public Component {
public:
    // A component is not built by the container, so its dependencies arrive through this call
    // during composition. The pointer does not make IMissing optional by itself: with no binding
    // at all for the type, injection still fails.
    void Construct(IA& a, IMissing* missing) {
        A = &a;
        (void)missing;
    }
    IA* A = nullptr;
};

using Lambda = engine::test::LambdaInstaller;

} // namespace ditest

using namespace ditest;

namespace {

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_made = 0;
        // Added before any installer, so a test can bind it from its lambda.
        _part = &_scene.CreateObject("Part").AddComponent<Part>();
    }
    // Adds an installer with the given bindings and composes the fixture's scene. The returned
    // container is a system of that scene, so the reference must not be used after the scene is
    // gone.
    di::Container& Compose(std::function<void(di::Container&)> bind) {
        _scene.CreateObject("Installer").AddComponent<Lambda>(std::move(bind));
        di::ComposeScene(_scene);
        return *_scene.GetSystem<di::Container>();
    }
    Scene _scene{"Test"};
    Part* _part = nullptr;
};

struct KindCase {
    const char* Kind;
    std::function<void(di::Container&, Part&)> Bind;
    // For example, binding IA to Plain answers only IA: neither Plain itself nor its other
    // interface IB can be resolved.
    bool AsSelf, AsA, AsB; // which requests resolve ("self": the concrete type)
    bool IsPart;           // the concrete type is the Part instance, else Plain
};

} // namespace

TEST_F(ContainerTest, EveryBindingKindResolvesAsStated) {
    const KindCase cases[] = {
        {"instance to its own type", [](auto& c, Part& p) { c.BindInstance(p).ToSelf(); }, true, false, false,
         true},
        {"instance to its interfaces", [](auto& c, Part& p) { c.BindInstance(p).ToInterfaces(); }, false,
         true, true, true},
        {"instance to interfaces and itself",
         [](auto& c, Part& p) { c.BindInstance(p).ToInterfacesAndSelf(); }, true, true, true, true},
        {"instance to an exact contract list",
         [](auto& c, Part& p) { c.BindInstance(p).template ToContracts<IB>(); }, false, false, true, true},
        {"owned instance to interfaces and itself",
         [](auto& c, Part&) { c.BindInstance(std::make_shared<Plain>()).ToInterfacesAndSelf(); }, true, true,
         true, false},
        {"type to itself", [](auto& c, Part&) { c.template Bind<Plain>(); }, true, false, false, false},
        {"type to its interfaces", [](auto& c, Part&) { c.template Bind<Plain>().ToInterfaces(); }, false,
         true, true, false},
        {"type to interfaces and itself",
         [](auto& c, Part&) { c.template Bind<Plain>().ToInterfacesAndSelf(); }, true, true, true, false},
        {"interface to type", [](auto& c, Part&) { c.template Bind<IA>().template To<Plain>(); }, false, true,
         false, false},
    };
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.Kind);
        // A scene per kind keeps the bindings of one row from answering the requests of the next.
        Scene scene("Kinds");
        Part& part = scene.CreateObject("Part").AddComponent<Part>();
        scene.CreateObject("Installer").AddComponent<Lambda>([&](di::Container& c) { k.Bind(c, part); });
        di::ComposeScene(scene);
        auto& c = *scene.GetSystem<di::Container>();
        // Held as void* because the concrete type differs from row to row. TryResolve gives null
        // for a type that is not bound, so one table covers both outcomes.
        void* self =
            k.IsPart ? static_cast<void*>(c.TryResolve<Part>()) : static_cast<void*>(c.TryResolve<Plain>());
        EXPECT_EQ(self != nullptr, k.AsSelf);
        EXPECT_EQ(c.TryResolve<IA>() != nullptr, k.AsA);
        EXPECT_EQ(c.TryResolve<IB>() != nullptr, k.AsB);
        if (k.IsPart && self) {
            EXPECT_EQ(self, &part);
        }
        if (k.IsPart && k.AsB) {
            // The cast matters: IB is a later base of Part, so its address can differ from that of
            // the Part itself.
            EXPECT_EQ(c.TryResolve<IB>(), static_cast<IB*>(&part));
        }
        // Single: every request gets the same object.
        if (k.AsA) {
            EXPECT_EQ(&c.Resolve<IA>(), &c.Resolve<IA>());
        }
    }
}

TEST_F(ContainerTest, SingleTransientAndNonLazy) {
    auto& c = Compose([](di::Container& c) {
        // Transient means a new object per request, so the two Resolve calls below bring the count
        // to 2.
        c.Bind<Plain>().ToSelf().AsTransient();
        // This one is built during composition, but it is not a Plain, so the count is still 0
        // afterwards.
        c.Bind<Other>().ToInterfaces().NonLazy();
    });
    EXPECT_EQ(g_made, 0); // lazy: nothing asked yet
    EXPECT_NE(&c.Resolve<Plain>(), &c.Resolve<Plain>());
    EXPECT_EQ(g_made, 2);
    EXPECT_EQ(c.Resolve<IA>().Id(), 2);

    Scene eager("Eager");
    eager.CreateObject("Installer").AddComponent<Lambda>([](di::Container& c) { c.Bind<Plain>().NonLazy(); });
    // Clears the two constructions from above, so the 1 expected below comes from composing alone,
    // without any Resolve.
    g_made = 0;
    di::ComposeScene(eager);
    EXPECT_EQ(g_made, 1);
}

TEST_F(ContainerTest, OneParameterFactoryBuildsWithTheParameterAndInjectedRest) {
    auto& c = Compose([](di::Container& c) {
        c.Bind<Other>().ToInterfaces();
        c.BindFactory<int, Product>();
    });
    auto& factory = c.Resolve<di::IFactory<int, Product>>();
    // The caller owns each product through the unique_ptr; the injected IA stays with the
    // container and is the same object that Resolve returns.
    std::unique_ptr<Product> a = factory.Create(5);
    std::unique_ptr<Product> b = factory.Create(6);
    EXPECT_EQ(a->Value, 5);
    EXPECT_EQ(b->Value, 6);
    EXPECT_EQ(a->A, &c.Resolve<IA>());
}

TEST_F(ContainerTest, ArrayOfTypesResolvesInListOrderOnEachRequest) {
    auto& c = Compose([](di::Container& c) {
        c.Bind<Other>().AsTransient();
        c.Bind<Plain>().AsTransient();
        // Each element type is resolved through its own binding, so both are bound separately
        // above. The result follows the order of this list: Other with id 2, then Plain with id 1.
        c.BindArray<IA, Other, Plain>();
    });
    auto first = c.Resolve<std::vector<IA*>>();
    auto second = c.Resolve<std::vector<IA*>>();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Id(), 2);
    EXPECT_EQ(first[1]->Id(), 1);
    EXPECT_NE(first[0], second[0]); // transient elements: new ones per request
}

TEST_F(ContainerTest, AbsentOptionalInstanceInjectsNone) {
    auto& c = Compose([](di::Container& c) {
        // Binding null differs from not binding at all: the type is known but absent. A pointer
        // parameter then gets null, TryResolve returns null, and a reference fails with an error
        // that says "absent".
        c.BindOptionalInstance<Part>(nullptr);
        c.Bind<TakesOptional>();
        c.Bind<RequiresOptional>();
    });
    EXPECT_EQ(c.Resolve<TakesOptional>().Got, nullptr);
    EXPECT_EQ(c.TryResolve<Part>(), nullptr);
    try {
        c.Resolve<RequiresOptional>();
        // FAIL records the failure and returns from the test; it does not throw, so the catch
        // below cannot swallow it.
        FAIL() << "a reference to an absent optional must not resolve";
    } catch (const di::ResolutionError& e) {
        EXPECT_NE(std::string(e.what()).find("absent"), std::string::npos) << e.what();
    }
}

TEST_F(ContainerTest, ExactContractListRefusesOtherTypes) {
    // Part also implements IB, but only the contracts listed here can be requested. The error for
    // Part itself goes on to name the contract it is bound under.
    auto& c = Compose([this](di::Container& c) { c.BindInstance(*_part).ToContracts<IA>(); });
    EXPECT_EQ(&c.Resolve<IA>(), static_cast<IA*>(_part));
    EXPECT_THROW(c.Resolve<IB>(), di::ResolutionError);
    try {
        c.Resolve<Part>();
        FAIL();
    } catch (const di::ResolutionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "di: cannot resolve 'ditest::Part' for 'ditest::Part' (Resolve): nothing is bound to it; "
                  "'ditest::Part' is bound only as ditest::IA");
    }
}

TEST_F(ContainerTest, ResolutionErrorsNameTheMissingTypeAndTheRequester) {
    Scene scene("Errors");
    scene.CreateObject("Root").AddComponent<Lambda>([](di::Container& c) {
        c.Bind<Plain>().ToInterfaces();
        // NonLazy makes ComposeScene build Needy, so the error appears there and not at a later
        // Resolve. IA is bound above, which leaves the second parameter as the only one to fail.
        c.Bind<Needy>().NonLazy();
    });
    try {
        di::ComposeScene(scene);
        FAIL();
    } catch (const di::ResolutionError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "di: cannot resolve 'ditest::IMissing' for 'ditest::Needy' (constructor parameter 2 of 2): "
                  "nothing is bound to it [while building ditest::Needy]");
        EXPECT_EQ(e.MissingType(), "ditest::IMissing");
    }

    // Composed inside a creation batch, as the loader does: the composition's error is the one
    // reported, not the wake failure of the half-built tree.
    Scene components("Components");
    try {
        Scene::CreationBatch batch(components);
        SceneObject& root = components.CreateObject("Root");
        // Placed under Root so that the error can be checked for the full object path,
        // 'Root/Hero'.
        components.CreateObject("Hero", &root).AddComponent<Hero>();
        root.AddComponent<Lambda>([](di::Container& c) { c.Bind<Plain>().ToInterfaces(); });
        di::ComposeScene(components);
        FAIL();
    } catch (const di::ResolutionError& e) {
        EXPECT_EQ(std::string(e.what()), "di: cannot resolve 'ditest::IMissing' for 'ditest::Hero' on "
                                         "'Root/Hero' (Construct parameter 2 of 2): "
                                         "nothing is bound to it");
    }
}

TEST_F(ContainerTest, CyclesAndDuplicatesAreReported) {
    auto& c = Compose([](di::Container& c) {
        // Binding a cycle is not an error in itself. It shows up when Loop1 is resolved: that
        // needs Loop2, which needs the Loop1 still being built, and the message prints this chain.
        c.Bind<Loop1>();
        c.Bind<Loop2>();
        c.Bind<Plain>().ToInterfaces();
        c.Bind<Other>().ToInterfaces();
    });
    try {
        c.Resolve<Loop1>();
        FAIL();
    } catch (const di::ResolutionError& e) {
        EXPECT_NE(
            std::string(e.what()).find("depends on itself [while building ditest::Loop1 -> ditest::Loop2]"),
            std::string::npos)
            << e.what();
    }
    try {
        // Two bindings for IA are likewise accepted at first. A request for a single IA then fails
        // because the container does not pick one, and it names both in binding order.
        c.Resolve<IA>();
        FAIL();
    } catch (const di::ResolutionError& e) {
        EXPECT_NE(std::string(e.what()).find("bound 2 times (ditest::Plain, ditest::Other)"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(ContainerTest, InstallersOnlyBind) {
    _scene.CreateObject("Installer").AddComponent<Lambda>([](di::Container& c) {
        c.Bind<Plain>();
        // Asking for an object inside an installer is refused even though Plain was bound just
        // above, because later installers may still add bindings.
        c.Resolve<Plain>();
    });
    EXPECT_THROW(di::ComposeScene(_scene), InvalidOperationError);

    Scene late("Late");
    // A scene without installers still gets a container, and composing it closes that container to
    // further bindings.
    di::ComposeScene(late);
    EXPECT_THROW(late.GetSystem<di::Container>()->Bind<Plain>(), InvalidOperationError);
}

TEST_F(ContainerTest, DestroyedInstanceIsAnErrorNotADanglingReference) {
    auto& c = Compose([this](di::Container& c) { c.BindInstance(*_part).ToSelf(); });
    Destroy(_part->GetSceneObject());
    // Destroy only marks the object; the flush removes it. The container outlives its bound
    // instance here and must notice that on the next request.
    _scene.FlushDestroyed();
    try {
        c.Resolve<Part>();
        FAIL();
    } catch (const di::ResolutionError& e) {
        EXPECT_NE(std::string(e.what()).find("has been destroyed"), std::string::npos) << e.what();
    }
}
