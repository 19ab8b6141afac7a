/*
 * Draws a render queue with OpenGL in instanced batches. Draw is the entry point: BuildBatches
 * sorts the instances, packs their data into one float array and uploads meshes not yet on the
 * GPU, UploadInstances sends the array, and DrawBatches replays the batches for the shadow map and
 * then for the screen. GPU meshes are cached between frames and dropped once their source mesh is
 * gone. The phases share GL state that Draw sets up, so their order matters, and a GL context must
 * be current for construction, drawing and destruction.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlShaders.h"

namespace engine {
namespace {
// Per-instance floats: model 16, normal matrix 9, base colour 4, emission + lit 4, parameters 4.
constexpr int InstanceFloats = 37;
constexpr GLsizei InstanceStride = InstanceFloats * sizeof(float);

// Points attributes 2 to 11 at instance `first`, so a draw can start anywhere in the shared buffer
// without a base-instance call. For first = 10 the base colour starts at (10 * 37 + 25) * 4 = 1580
// bytes. glVertexAttribPointer records into the bound VAO and takes the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound before this runs.
void SetInstancePointers(size_t first) {
    auto offset = [first](int floats) {
        return reinterpret_cast<const void*>((first * InstanceFloats + size_t(floats)) * sizeof(float));
    };
    // A matrix attribute takes one location per column: the model fills 2 to 5, the normal matrix
    // 6 to 8.
    for (int c = 0; c < 4; ++c) glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, InstanceStride, offset(4 * c));
    for (int c = 0; c < 3; ++c) glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, InstanceStride, offset(16 + 3 * c));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, InstanceStride, offset(25));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, InstanceStride, offset(29));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, InstanceStride, offset(33));
}

// The order and count of floats here must match the offsets in SetInstancePointers and add up to
// InstanceFloats, or every later instance is read shifted.
void AppendInstance(std::vector<float>& out, const MeshInstance& m) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // model scale of (2, 1, 1) gives a normal scale of (0.5, 1, 1).
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(m.Model));
    const float* model = glm::value_ptr(m.Model);
    out.insert(out.end(), model, model + 16);
    const float* n = glm::value_ptr(normal);
    out.insert(out.end(), n, n + 9);
    out.insert(out.end(), {m.BaseColor.R, m.BaseColor.G, m.BaseColor.B, m.BaseColor.A});
    out.insert(out.end(), {m.Emission.R, m.Emission.G, m.Emission.B, m.Lit ? 1.0f : 0.0f});
    // The three zeros pad the parameters to the four floats that attribute 11 reads.
    out.insert(out.end(), {m.ReceiveShadows ? 1.0f : 0.0f, 0, 0, 0});
}

// A name the program does not use gives -1, which the glUniform calls silently ignore.
GLint Uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

void DeleteBuffers(unsigned& vao, unsigned& vbo, unsigned& ibo) {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
}
} // namespace

GlRenderer::GlRenderer() {
    _litProgram = gl::LitProgram();
    _depthProgram = gl::DepthProgram();
    _overlayProgram = gl::OverlayProgram();
    glGenBuffers(1, &_instanceBuffer);

    glGenVertexArrays(1, &_overlayVao);
    glGenBuffers(1, &_overlayVbo);
    // The VAO remembers the overlay's layout and its source buffer, so later frames only refill
    // _overlayVbo.
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex),
                          reinterpret_cast<const void*>(offsetof(ColoredVertex, Tint)));
    glBindVertexArray(0);

    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _shadowSize, _shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, sampling returns the result of testing a reference depth against the
    // stored one, not the depth itself; linear filtering can then soften the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // This framebuffer has a depth attachment only, so colour drawing and reading are switched off
    // for it.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderer::~GlRenderer() {
    for (auto& [mesh, gpu] : _meshes) DeleteBuffers(gpu.Vao, gpu.Vbo, gpu.Ibo);
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowTexture);
    glDeleteVertexArrays(1, &_overlayVao);
    glDeleteBuffers(1, &_overlayVbo);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteProgram(_litProgram);
    glDeleteProgram(_depthProgram);
    glDeleteProgram(_overlayProgram);
}

// Returns the GPU copy of a mesh, creating it on first use. A hit is judged by identity, not by
// content: while the id stays the same, the first upload is kept.
GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
    auto it = _meshes.find(&mesh);
    // A freed mesh's address can come back for a new mesh: the object id tells them apart.
    if (it != _meshes.end() && it->second.Source == mesh.Id()) return it->second;
    if (it != _meshes.end()) {
        DeleteBuffers(it->second.Vao, it->second.Vbo, it->second.Ibo);
        _meshes.erase(it);
    }
    GpuMesh gpu;
    gpu.Source = mesh.Id();
    glGenVertexArrays(1, &gpu.Vao);
    glGenBuffers(1, &gpu.Vbo);
    glGenBuffers(1, &gpu.Ibo);
    glBindVertexArray(gpu.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.Vertices().size() * sizeof(MeshVertex)), mesh.Vertices().data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, Normal)));
    // The index buffer binding is part of the VAO, so it must be made while the VAO is bound;
    // DrawBatches later binds the VAO alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.Indices().size() * sizeof(uint32_t)), mesh.Indices().data(),
                 GL_STATIC_DRAW);
    // Attributes from 2 up come from the shared instance buffer, not the mesh's own. Divisor 1
    // advances them once per instance instead of once per vertex.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (int a = 2; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Only a starting position: DrawBatches points them again for each batch.
    SetInstancePointers(0);
    glBindVertexArray(0);
    return _meshes.emplace(&mesh, std::move(gpu)).first->second;
}

void GlRenderer::ReleaseUnused() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.Source.IsAlive()) {
            ++it;
            continue;
        }
        DeleteBuffers(it->second.Vao, it->second.Vbo, it->second.Ibo);
        it = _meshes.erase(it);
    }
}

// Sorts the instances in place, appends their data to _instanceData and merges neighbours that can
// share a draw. It does not clear _instanceData, so the second list follows the first: after 5
// opaque instances (185 floats) the first transparent one gets index 185 / 37 = 5.
void GlRenderer::BuildBatches(std::vector<MeshInstance>& instances, bool opaque, std::vector<Batch>& out) {
    out.clear();
    if (opaque) {
        // Grouping by mesh and sub-mesh (and shadow casting, which the shadow pass filters on)
        // makes one instanced draw per group; stable so equal keys keep scene order.
        std::stable_sort(instances.begin(), instances.end(), [](const MeshInstance& a, const MeshInstance& b) {
            if (a.Geometry != b.Geometry) return a.Geometry < b.Geometry;
            if (a.SubMeshIndex != b.SubMeshIndex) return a.SubMeshIndex < b.SubMeshIndex;
            return a.CastShadows > b.CastShadows;
        });
    } else {
        // Blending needs the farthest first, so depth alone decides the order here, at the cost of
        // smaller batches.
        std::stable_sort(instances.begin(), instances.end(),
                         [](const MeshInstance& a, const MeshInstance& b) { return a.Depth > b.Depth; });
    }
    for (const MeshInstance& m : instances) {
        size_t index = _instanceData.size() / InstanceFloats;
        AppendInstance(_instanceData, m);
        Upload(*m.Geometry);
        // Only the last batch is compared, so equal meshes merge when adjacent: A A B A makes
        // three batches. Merging keeps instance data contiguous, as First and Count require.
        if (!out.empty() && out.back().Geometry == m.Geometry && out.back().SubMeshIndex == m.SubMeshIndex &&
            out.back().CastShadows == m.CastShadows) {
            ++out.back().Count;
            continue;
        }
        out.push_back({m.Geometry, m.SubMeshIndex, m.CastShadows, index, 1});
    }
}

// The capacity grows but never shrinks: after a frame of 1000 instances (148000 bytes), one of 10
// still reserves 148000 and fills 1480.
void GlRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    size_t bytes = _instanceData.size() * sizeof(float);
    // Orphaning the old storage lets the driver keep drawing last frame's data without a stall.
    _instanceCapacity = std::max(_instanceCapacity, bytes);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), _instanceData.data());
}

// Used for both passes with whichever program the caller has bound. Relies on BuildBatches having
// uploaded each mesh, since `at` throws for one that is missing, and on UploadInstances having
// filled the buffer.
void GlRenderer::DrawBatches(const std::vector<Batch>& batches, bool shadowPass) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (const Batch& b : batches) {
        if (shadowPass && !b.CastShadows) continue;
        const GpuMesh& gpu = _meshes.at(b.Geometry);
        const SubMesh& sub = b.Geometry->SubMeshes()[b.SubMeshIndex];
        if (sub.IndexCount == 0) continue;
        glBindVertexArray(gpu.Vao);
        SetInstancePointers(b.First);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.IndexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(size_t(sub.FirstIndex) * sizeof(uint32_t)),
                                GLsizei(b.Count));
        ++_stats.DrawCalls;
    }
    glBindVertexArray(0);
}

Matrix4 GlRenderer::LightViewProjection(const RenderQueue& queue) const {
    const RenderView& v = queue.View;
    // Centre the shadowed square on where the camera looks at the ground, or a little ahead of
    // the camera when it looks level or up.
    Vector3 centre = v.CameraPosition + v.CameraForward * 20.0f;
    // Follows the view ray down to y = 0: from height 10 with forward.y = -0.5, t is 20. The
    // threshold keeps the division away from zero, and the cap of 200 stops a shallow ray from
    // carrying the square far away. A camera at or below the ground gives t <= 0 and keeps the
    // point 20 units ahead.
    if (v.CameraForward.y < -0.05f) {
        float t = -v.CameraPosition.y / v.CameraForward.y;
        if (t > 0) centre = v.CameraPosition + v.CameraForward * std::min(t, 200.0f);
    }
    float r = std::max(queue.Light.ShadowDistance, 1.0f);
    Vector3 dir = math::Normalize(queue.Light.Direction);
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses z instead.
    Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // The eye sits 2r back from the centre and the depth range reaches 4r, which puts the centre
    // about midway. With r = 40 the eye is 80 units away and the far plane 160, leaving room for
    // casters above the square.
    Matrix4 view = glm::lookAt(centre - dir * (2 * r), centre, up);
    Matrix4 proj = glm::ortho(-r, r, -r, r, 0.1f, 4 * r);
    return proj * view;
}

// Fills the shadow map with depth from the light. It relies on the depth test and depth writes
// Draw has enabled, and leaves the viewport at the map's size and culling off, both of which Draw
// sets again afterwards.
void GlRenderer::ShadowPass(const RenderQueue&, const Matrix4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth slightly away from the light, more on steep slopes, so that lit surfaces
    // do not shadow themselves through rounding.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(_depthProgram);
    glUniformMatrix4fv(Uniform(_depthProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    DrawBatches(_opaqueBatches, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the effect triangles in one call, in queue order. Blending on and depth writes off are
// left over from the transparent phase, so this must follow it.
void GlRenderer::DrawOverlay(const RenderQueue& queue) {
    if (queue.Overlay.empty()) return;
    Matrix4 viewProj = queue.View.Projection * queue.View.View;
    glUseProgram(_overlayProgram);
    glUniformMatrix4fv(Uniform(_overlayProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(queue.Overlay.size() * sizeof(ColoredVertex)), queue.Overlay.data(),
                 GL_STREAM_DRAW);
    // Strips and squares have no fixed winding towards the camera, so culling could drop them.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(queue.Overlay.size()));
    glBindVertexArray(0);
    ++_stats.DrawCalls;
    _stats.OverlayTriangles = int(queue.Overlay.size() / 3);
}

// Draws one frame and restarts the statistics. The queue's opaque and transparent lists come back
// reordered by the batch sort.
void GlRenderer::Draw(RenderQueue& queue, int width, int height) {
    _stats = RenderStats{};
    ReleaseUnused();
    // Cleared once for both lists, because their batches index into the same array.
    _instanceData.clear();
    BuildBatches(queue.Opaque, true, _opaqueBatches);
    BuildBatches(queue.Transparent, false, _transparentBatches);
    _stats.Instances = int(queue.Opaque.size() + queue.Transparent.size());
    UploadInstances();

    // Phases: shadow depth from the light, clear, opaque meshes, transparent meshes, overlay.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so writes must be on before either the shadow map or the
    // screen depth is cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    Matrix4 lightViewProj = LightViewProjection(queue);
    bool shadows = queue.Light.Shadows && queue.View.HasCamera;
    if (shadows) ShadowPass(queue, lightViewProj);

    glViewport(0, 0, width, height);
    const Color& c = queue.View.ClearColor;
    glClearColor(c.R, c.G, c.B, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is just the clear colour.
    if (!queue.View.HasCamera) return;

    Matrix4 viewProj = queue.View.Projection * queue.View.View;
    const LightSetup& l = queue.Light;
    glUseProgram(_litProgram);
    glUniformMatrix4fv(Uniform(_litProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(Uniform(_litProgram, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    Vector3 dir = math::Normalize(l.Direction);
    glUniform3f(Uniform(_litProgram, "uLightDir"), dir.x, dir.y, dir.z);
    glUniform3f(Uniform(_litProgram, "uLightColor"), l.LightColor.R * l.Intensity, l.LightColor.G * l.Intensity,
                l.LightColor.B * l.Intensity);
    glUniform3f(Uniform(_litProgram, "uAmbient"), l.Ambient.R, l.Ambient.G, l.Ambient.B);
    // Tells the shader whether the shadow pass ran; when it did not, the bound texture holds no
    // depth for this frame.
    glUniform1i(Uniform(_litProgram, "uShadows"), shadows ? 1 : 0);
    glUniform1f(Uniform(_litProgram, "uShadowStrength"), l.ShadowStrength);
    // Sampler value 0 means texture unit 0, where the shadow map is bound just below.
    glUniform1i(Uniform(_litProgram, "uShadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);

    // Culling has to be turned on again here, since the shadow pass and the previous frame's
    // overlay switch it off.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // our meshes wind clockwise seen from the front (see MeshBuilder)
    DrawBatches(_opaqueBatches, false);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against opaque depth but do not write their own, so
    // they cannot hide what is blended after them.
    glDepthMask(GL_FALSE);
    DrawBatches(_transparentBatches, false);
    DrawOverlay(queue);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::Finish() const { glFinish(); }

// Copies the bound framebuffer from its lower-left corner as RGBA, four bytes a pixel. Reading
// into client memory waits until the drawing before it is done.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; images store the top row first.
    std::vector<uint8_t> flipped(rows.size());
    size_t stride = size_t(width) * 4;
    // With height 4, output row 0 takes GL row 3 and output row 3 takes GL row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[size_t(y) * stride], &rows[size_t(height - 1 - y) * stride], stride);
    return flipped;
}

} // namespace engine
