// Material get, set and swap on mesh renderers, and what a scene hands the renderer, headless.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneGather.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Checks how a MeshRenderer fills, swaps and falls back among its material slots, and how
// GatherScene sorts a scene's renderers into an opaque and a transparent list. Materials are
// handed over by address and stay owned by the test, so a slot can outlive its material and then
// has to read as empty. The tests compare addresses, which tells a shared material from an equal
// copy. This struct holds the three materials that two of the tests dress their renderers in.
struct Materials {
    Material Body{Color(0.2f, 0.4f, 1, 1)};
    Material Track{Color(0.1f, 0.1f, 0.1f, 1)};
    Material Gold{Color(1, 0.8f, 0.1f, 1), Color(0.2f, 0.15f, 0, 1)};
};

TEST(MeshRenderer, SetMaterialDressesEverySlotAndSwapChangesOnlyMatches) {
    Scene scene;
    Materials m;
    auto& r = scene.CreateObject("Tank").AddComponent<MeshRenderer>(PrimitiveType::Box, &m.Body);
    EXPECT_EQ(r.GetMaterial().Get(), &m.Body);

    r.SetMaterials({&m.Body, &m.Track, &m.Body});
    // Returns the number of slots changed: slots 0 and 2 held Body, slot 1 did not.
    EXPECT_EQ(r.SwapMaterial(&m.Body, &m.Gold), 2);
    EXPECT_EQ(r.Materials()[0].Get(), &m.Gold);
    EXPECT_EQ(r.Materials()[1].Get(), &m.Track);
    EXPECT_EQ(r.Materials()[2].Get(), &m.Gold);
    EXPECT_EQ(r.SwapMaterial(&m.Body, &m.Gold), 0) << "nothing left to swap";

    r.SetMaterial(&m.Body); // back to one material for the whole mesh
    // Setting one material fills the slots that exist; it does not shrink the list to one.
    ASSERT_EQ(r.Materials().size(), 3u);
    for (const auto& slot : r.Materials()) EXPECT_EQ(slot.Get(), &m.Body);

    // Writing past the end grows the list: index 4 on three slots makes five, so slot 3 comes into
    // being without having been set.
    r.SetMaterialAt(4, &m.Track);
    ASSERT_EQ(r.Materials().size(), 5u);
    EXPECT_EQ(r.Materials()[4].Get(), &m.Track);
}

TEST(MeshRenderer, SlotsFallBackToTheLastMaterialThenToTheDefault) {
    Scene scene;
    auto& r = scene.CreateObject("Box").AddComponent<MeshRenderer>(PrimitiveType::Box);
    EXPECT_FALSE(r.GetMaterial());
    // Default is one shared instance, so its address can be compared.
    EXPECT_EQ(&r.MaterialForSlot(0), &Material::Default());
    Material a, b;
    r.SetMaterials({&a, &b});
    EXPECT_EQ(&r.MaterialForSlot(1), &b);
    EXPECT_EQ(&r.MaterialForSlot(5), &b) << "extra sub-meshes repeat the last material";
    {
        // The material dies at the closing brace while slot 0 still refers to it. The slot then
        // draws the default and not b, since repeating the last material is only for slots beyond
        // the list.
        auto gone = std::make_unique<Material>();
        r.SetMaterialAt(0, gone.get());
    }
    EXPECT_EQ(&r.MaterialForSlot(0), &Material::Default()) << "a freed material draws the default";
    // Null empties the list, whereas a real material keeps the slot count.
    r.SetMaterial(nullptr);
    EXPECT_TRUE(r.Materials().empty());
}

TEST(MeshRenderer, GatherBatchesVisibleRenderersAndSplitsTransparentOnes) {
    Scene scene;
    // The active scene is a global pointer to this local one, so it is cleared at the end of the
    // test before the scene goes away.
    Scene::SetActive(&scene);
    scene.CreateObject("Camera").AddComponent<Camera>();
    Materials m;
    // An alpha of 0.5 is what sends this renderer to the transparent list.
    Material glass{Color(1, 1, 1, 0.5f)};
    for (int i = 0; i < 10; ++i) {
        SceneObject& o = scene.CreateObject("Box");
        o.GetTransform().SetPosition({float(i), 0, 5});
        // Even boxes are Gold and odd ones Body, which is why entry 0 is checked against Gold and
        // entry 1 against Body below.
        o.AddComponent<MeshRenderer>(PrimitiveType::Box, i % 2 ? &m.Body : &m.Gold);
    }
    scene.CreateObject("Glass").AddComponent<MeshRenderer>(PrimitiveType::Quad, &glass);
    // An inactive object, a disabled renderer and one without a mesh are left out, so 14 renderers
    // give 10 opaque entries and 1 transparent one.
    scene.CreateObject("Hidden").AddComponent<MeshRenderer>(PrimitiveType::Box).GetSceneObject().SetActive(false);
    scene.CreateObject("Off").AddComponent<MeshRenderer>(PrimitiveType::Box).SetEnabled(false);
    scene.CreateObject("NoMesh").AddComponent<MeshRenderer>();

    RenderQueue queue;
    GatherScene(scene, queue);
    EXPECT_TRUE(queue.View.HasCamera);
    ASSERT_EQ(queue.Opaque.size(), 10u);
    ASSERT_EQ(queue.Transparent.size(), 1u);
    EXPECT_FALSE(queue.Transparent[0].CastShadows) << "see-through surfaces cast no shadow";
    // Column 3 of the matrix is the translation. Box 3 stands at x = 3, so entries follow the
    // order in which the objects were created.
    EXPECT_FLOAT_EQ(queue.Opaque[3].Model[3].x, 3.0f);
    EXPECT_EQ(queue.Opaque[1].BaseColor, m.Body.BaseColor);
    EXPECT_EQ(queue.Opaque[0].Emission, m.Gold.Emission);
    Scene::SetActive(nullptr);
}

} // namespace
} // namespace engine
