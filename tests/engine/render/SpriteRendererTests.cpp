// World sprites: flat meshes drawn with a private copy of their material, so recolouring one
// touches neither another sprite nor the shared asset, and a copy made by Instantiate draws its
// own copy of its source's current look.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/SceneFixture.h"

namespace engine {
namespace {

// Both materials the tests compare against start from the one `shared` asset, whose colour (0.2,
// 0.6, 1) differs from every colour set through a sprite, so a change that leaks into it shows up.
struct SpriteTest : test::SceneFixture {
    SpriteRenderer& Sprite(const char* name) {
        SpriteRenderer& s = scene.CreateObject(name).AddComponent<SpriteRenderer>();
        s.SetPrimitive(PrimitiveType::Plane);
        return s;
    }
    Material shared{Color(0.2f, 0.6f, 1, 1)};
};

TEST_F(SpriteTest, RecolouringOneSpriteTouchesNeitherTheOtherNorTheSharedMaterial) {
    SpriteRenderer& a = scene.CreateObject("A").AddComponent<SpriteRenderer>();
    EXPECT_FALSE(a.CastShadows) << "a sprite lies on the ground";
    // B is switched off before its renderer is added, so its material is assigned while it is
    // still asleep. A gets the same material after waking, and both orders must end in a private
    // copy.
    SceneObject& bObject = scene.CreateObject("B");
    bObject.SetActive(false);
    SpriteRenderer& b = bObject.AddComponent<SpriteRenderer>();
    for (SpriteRenderer* s : {&a, &b})
        s->SetMaterial(&shared);
    // Waking B before A is recoloured leaves both renderers live when the colour changes.
    bObject.SetActive(true);
    a.SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(a.GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(b.GetColor(), Color(0.2f, 0.6f, 1, 1));
    EXPECT_EQ(shared.BaseColor, Color(0.2f, 0.6f, 1, 1));
    EXPECT_NE(a.GetMaterial().Get(), &shared);
    EXPECT_NE(a.GetMaterial().Get(), b.GetMaterial().Get());
}

TEST_F(SpriteTest, ACopyDrawsItsOwnCopyOfItsSourcesLook) {
    SpriteRenderer& source = Sprite("Source");
    source.SetMaterial(&shared);
    source.SetColor(Color(0, 1, 0, 0.5f));
    // The source was recoloured before copying, so a copy built from `shared` would show (0.2,
    // 0.6, 1, 1) and fail the next check.
    SpriteRenderer& copy = *Instantiate(source.GetSceneObject()).GetComponent<SpriteRenderer>();
    EXPECT_EQ(copy.GetColor(), Color(0, 1, 0, 0.5f));
    EXPECT_NE(copy.GetMaterial().Get(), source.GetMaterial().Get());
    copy.SetColor(Color(0, 0, 1, 1));
    EXPECT_EQ(source.GetColor(), Color(0, 1, 0, 0.5f));
}

TEST_F(SpriteTest, ACopyKeepsItsLookWhenItsSourceIsGoneBeforeItWakes) {
    SpriteRenderer& source = Sprite("Source");
    source.SetMaterial(&shared);
    source.SetColor(Color(0, 1, 0, 1));
    SceneObject& holder = scene.CreateObject("Holder");
    // Under an inactive holder the copy stays asleep, even though its own active flag is on.
    holder.SetActive(false);
    SpriteRenderer& copy =
        *Instantiate(source.GetSceneObject(), &holder.GetTransform()).GetComponent<SpriteRenderer>();
    // Destruction is deferred, so the frame that follows is what really removes the source. Only
    // then is the holder activated, and by that time the copy can no longer read anything from it.
    Destroy(source.GetSceneObject());
    Frames(1);
    holder.SetActive(true);
    EXPECT_EQ(copy.GetColor(), Color(0, 1, 0, 1));
}

} // namespace
} // namespace engine
