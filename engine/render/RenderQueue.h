#pragma once
// RenderQueue: what one frame draws, gathered from the scene without touching GL: mesh instances
// (one per sub-mesh of each visible renderer) and coloured triangles for lines, trails and
// particles, already facing the camera. The GL backend sorts the instances into batches (one
// instanced draw per mesh and sub-mesh) and draws the triangles in one call.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

struct MeshInstance {
    const Mesh* Geometry = nullptr;
    uint32_t SubMeshIndex = 0;
    Matrix4 Model{1.0f};
    Color BaseColor;
    Color Emission;
    bool Lit = true;
    bool CastShadows = true;
    bool ReceiveShadows = true;
    float Depth = 0; // along the camera's forward, for sorting transparent instances
};

struct ColoredVertex {
    Vector3 Position;
    Color Tint;
};

struct RenderView {
    Matrix4 View{1.0f};
    Matrix4 Projection{1.0f};
    Vector3 CameraPosition{0, 0, 0};
    Vector3 CameraForward{0, 0, 1};
    Color ClearColor{0, 0, 0, 1};
    bool HasCamera = false;
};

struct LightSetup {
    Vector3 Direction{0, -1, 0};
    Color LightColor{1, 1, 1, 1};
    float Intensity = 1;
    Color Ambient{0.4f, 0.4f, 0.4f, 1};
    bool Shadows = true;
    float ShadowDistance = 40;
    float ShadowStrength = 0.85f;
};

struct RenderQueue {
    RenderView View;
    LightSetup Light;
    std::vector<MeshInstance> Opaque;
    std::vector<MeshInstance> Transparent;
    // Blended, unlit triangles (three vertices each) drawn after the meshes.
    std::vector<ColoredVertex> Overlay;

    void Clear() {
        Opaque.clear();
        Transparent.clear();
        Overlay.clear();
    }
};

struct RenderStats {
    int DrawCalls = 0;
    int Instances = 0;
    int OverlayTriangles = 0;
};

} // namespace engine
