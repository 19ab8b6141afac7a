/*
 * Binds small shapes and a value type through the container shorthands and checks what comes back
 * when they are resolved. Every block makes a scene and container of its own, so its bindings
 * cannot mix with another's. Within a block the bindings come first, then Start(), then the
 * resolves.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/core/ContainerBindingExtensions.h"

using game::ContainerBindingExtensions;

namespace {
struct IShape {
    virtual ~IShape() = default;
    virtual int Sides() const = 0;
};
struct Square : IShape {
    using Contracts = engine::di::Contracts<IShape>;
    int Sides() const override { return 4; }
};
struct Triangle : IShape {
    using Contracts = engine::di::Contracts<IShape>;
    int Sides() const override { return 3; }
};
struct Tag {
    int Value;
    explicit Tag(int v) : Value(v) {}
};
} // namespace

TEST(ContainerBindingExtensions, EachShorthandBindsAsItSays) {
    {
        engine::Scene scene;
        auto& c = scene.EnsureSystem<engine::di::Container>();
        ContainerBindingExtensions::InstallElementAsSingle<Square>(c);
        c.Start();
        EXPECT_EQ(&c.Resolve<IShape>(), &c.Resolve<Square>());
    }
    {
        engine::Scene scene;
        auto& c = scene.EnsureSystem<engine::di::Container>();
        ContainerBindingExtensions::InstallElementAsTransient<Square>(c);
        c.Start();
        // Two resolves in one expression must give two objects, where the single binding above
        // gives one address for both contracts.
        EXPECT_NE(&c.Resolve<Square>(), &c.Resolve<Square>());
    }
    {
        engine::Scene scene;
        auto& c = scene.EnsureSystem<engine::di::Container>();
        ContainerBindingExtensions::BindServiceToInterface<IShape, Triangle>(c);
        ContainerBindingExtensions::InstallDataModel<int, Tag>(c);
        ContainerBindingExtensions::InstallTransientArray<IShape, Triangle, Square>(c);
        c.Start();
        EXPECT_EQ(c.Resolve<IShape>().Sides(), 3);
        auto& factory = c.Resolve<engine::di::IFactory<int, Tag>>();
        EXPECT_EQ(factory.Create(9)->Value, 9);
        auto shapes = c.Resolve<std::vector<IShape*>>();
        ASSERT_EQ(shapes.size(), 2u);
        // The array keeps the order of the template arguments: Triangle with 3 sides, then Square
        // with 4.
        EXPECT_EQ(shapes[0]->Sides(), 3);
        EXPECT_EQ(shapes[1]->Sides(), 4);
    }
}
