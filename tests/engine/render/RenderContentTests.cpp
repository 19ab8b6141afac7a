// Meshes, materials and renderers read from content files through the registry.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentStore.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"

namespace engine {
namespace {

// Writes small JSON files into a temporary content directory, loads them through a ContentStore
// and inspects the meshes, materials and components that come out. RegisterRenderTypes has to fill
// the registry before anything is loaded, because the "type" names in the files are looked up
// there. An asset name such as "meshes/Turret" stands for assets/meshes/Turret.json under the
// directory, and the scene "Main" for scenes/Main.json. One test loads sound content; the other
// feeds in broken data to separate what is logged and left out from what throws.
class RenderContent : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("ironescort-render-content-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        RegisterRenderTypes(registry);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Makes the folders on the way first, since a file stream does not create them. The stream is
    // a temporary that closes at the end of its statement, so the text is in the file before a
    // store reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    std::filesystem::path dir;
    TypeRegistry registry;
};

TEST_F(RenderContent, SceneRenderersUseMeshAndMaterialAssets) {
    // Colours come as three or four numbers or as a hex string. Three numbers leave alpha at 1,
    // and "#202020" gives 0x20 / 255 = 0.125 in each channel.
    Write("assets/materials/Blue.json", R"({"type": "Material", "Color": [0.1, 0.2, 0.9], "Emission": "#202020"})");
    // The alpha of 1.7 is out of range on purpose, to exercise the clamping checked below.
    Write("assets/materials/Glass.json", R"({"type": "Material", "Color": [1, 1, 1, 1.7]})");
    // A turret: a box hull in sub-mesh 0 and a barrel cylinder in sub-mesh 1, plus one raw
    // triangle (normals made from its winding) in sub-mesh 0.
    Write("assets/meshes/Turret.json", R"({"type": "Mesh",
        "Parts": [{"Shape": "Box", "Scale": [2, 1, 2]},
                  {"Shape": "Cylinder", "Position": [0, 0.5, 1.5], "Rotation": [90, 0, 0], "Scale": [0.2, 1, 0.2], "SubMesh": 1}],
        "Positions": [[0, 2, 0], [1, 2, 0], [1, 2, -1]],
        "SubMeshes": [{"Indices": [0, 1, 2]}]})");
    Write("scenes/Main.json", R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "FieldOfView": 45, "ClearColor": [0, 0, 0]}]},
        {"name": "Turret", "components": [{"type": "MeshRenderer", "Mesh": {"asset": "meshes/Turret"},
            "Materials": [{"asset": "materials/Blue"}, {"asset": "materials/Glass"}], "CastShadows": false}]},
        {"name": "Ball", "components": [{"type": "MeshRenderer", "Primitive": "Sphere"}]}]})");

    ContentStore store(registry, dir.string());
    Scene scene;
    store.LoadScene(scene, "Main");

    auto* turret = scene.Find("Turret")->GetComponent<MeshRenderer>();
    ASSERT_NE(turret->GetMesh(), nullptr);
    const Mesh& mesh = *turret->GetMesh();
    ASSERT_EQ(mesh.SubMeshes().size(), 2u);
    // A part that names no sub-mesh goes to sub-mesh 0, so the box joins the triangle there and
    // only the barrel is in sub-mesh 1.
    EXPECT_EQ(mesh.SubMeshes()[0].IndexCount, 3u + 36u) << "the raw triangle and the box";
    // The raw triangle at y = 2 sets the top. The hull ends at 0.5 and the barrel, 0.1 in radius
    // around y = 0.5, at 0.6.
    EXPECT_NEAR(mesh.BoundsMax().y, 2.0f, 1e-4f);
    EXPECT_NEAR(mesh.BoundsMax().z, 2.5f, 1e-4f) << "the barrel, turned to point along +z, ends 1.5 + 1 ahead";
    EXPECT_FALSE(turret->CastShadows);

    const Material& blue = turret->MaterialForSlot(0);
    EXPECT_EQ(blue.BaseColor, Color(0.1f, 0.2f, 0.9f, 1));
    EXPECT_NEAR(blue.Emission.R, 0x20 / 255.0f, 1e-4f);
    EXPECT_EQ(turret->MaterialForSlot(1).Alpha(), 1.0f) << "alpha is clamped to 1 when loaded";
    EXPECT_EQ(turret->GetMaterial().Get(), &store.LoadAsset<Material>("materials/Blue")) << "assets are shared";

    // A renderer that names a primitive gets the shared built-in mesh itself, so the pointers are
    // equal.
    EXPECT_EQ(scene.Find("Ball")->GetComponent<MeshRenderer>()->GetMesh(), Mesh::Primitive(PrimitiveType::Sphere));
    EXPECT_FLOAT_EQ(scene.Find("Camera")->GetComponent<Camera>()->FieldOfView, 45.0f);
}

TEST_F(RenderContent, BrokenMeshTrianglesAreReportedAndLeftOut) {
    // Of the seven indices, 0, 2, 1 is a sound triangle, 0, 1, 7 names a vertex that does not
    // exist, and the last 2 has no partners. One normal for three positions is a mismatch as well,
    // so normals are made from the winding instead.
    Write("assets/meshes/Bad.json", R"({"type": "Mesh", "Positions": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
        "Normals": [[0, 1, 0]], "SubMeshes": [{"Indices": [0, 2, 1, 0, 1, 7, 2]}]})");
    // The counter is shared by the whole process, so only the difference from here on says
    // anything about this mesh.
    int errors = Log::ErrorCount();
    ContentStore store(registry, dir.string());
    const Mesh& mesh = store.LoadAsset<Mesh>("meshes/Bad");
    EXPECT_EQ(mesh.Indices().size(), 3u) << "only the good triangle stays";
    EXPECT_EQ(Log::ErrorCount() - errors, 3) << "normal count, index count and the bad index";
    // Clockwise seen from above, so the made normals point up.
    for (const MeshVertex& v : mesh.Vertices()) EXPECT_GT(v.Normal.y, 0.99f) << "smooth normals from the winding";

    // A shape name that is not known cannot be left out like a bad triangle: the load throws and
    // yields no mesh.
    Write("assets/meshes/Wrong.json", R"({"type": "Mesh", "Parts": [{"Shape": "Pyramid"}]})");
    EXPECT_THROW(store.LoadAsset<Mesh>("meshes/Wrong"), ContentError);
}

} // namespace
} // namespace engine
