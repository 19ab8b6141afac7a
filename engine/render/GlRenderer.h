#pragma once
// GlRenderer: the OpenGL 3.3 core backend. Draws a RenderQueue into the current context's default
// framebuffer: a depth-only shadow pass from the light, opaque meshes (instanced, one draw per
// mesh and sub-mesh), transparent meshes back to front, then the blended overlay triangles.
//
// Needs a current GL 3.3 context for its whole life (construct after the window's context is
// made, destroy before it goes). Mesh buffers are uploaded on first use and freed once the mesh
// object is gone (checked each frame by its generation-checked id).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderQueue.h"

namespace engine {

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the queue at this framebuffer size in pixels; sorts the queue's instances.
    void Draw(RenderQueue& queue, int width, int height);
    const RenderStats& Stats() const { return _stats; }

    // Blocks until the driver has finished every command issued so far (timing, benchmarks).
    void Finish() const;

    // Reads the framebuffer as RGBA rows from the top, for screenshots.
    std::vector<uint8_t> ReadPixels(int width, int height) const;

private:
    struct GpuMesh {
        ObjectId Source;
        unsigned Vao = 0, Vbo = 0, Ibo = 0;
    };
    struct Batch {
        const Mesh* Geometry;
        uint32_t SubMeshIndex;
        bool CastShadows;
        size_t First, Count; // instances in _instanceData
    };

    GpuMesh& Upload(const Mesh& mesh);
    void ReleaseUnused();
    void BuildBatches(std::vector<MeshInstance>& instances, bool opaque, std::vector<Batch>& out);
    void UploadInstances();
    void ShadowPass(const RenderQueue& queue, const Matrix4& lightViewProj);
    void DrawBatches(const std::vector<Batch>& batches, bool shadowPass);
    void DrawOverlay(const RenderQueue& queue);
    Matrix4 LightViewProjection(const RenderQueue& queue) const;

    unsigned _litProgram = 0, _depthProgram = 0, _overlayProgram = 0;
    unsigned _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    unsigned _overlayVao = 0, _overlayVbo = 0;
    unsigned _shadowFbo = 0, _shadowTexture = 0;
    int _shadowSize = 1024;
    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::vector<float> _instanceData;
    std::vector<Batch> _opaqueBatches, _transparentBatches;
    RenderStats _stats;
};

} // namespace engine
