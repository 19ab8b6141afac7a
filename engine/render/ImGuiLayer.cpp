#include "engine/render/ImGuiLayer.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include "engine/render/PixelImage.h"

namespace engine {

ImGuiLayer::ImGuiLayer() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the overlays' layout is worth a file in the working directory
    io.LogFilename = nullptr;
    // The UI's face: DejaVu Sans as font 0 and its bold as font 1, rasterised large so scaled-down
    // text stays sharp; without the files ImGui's built-in font stands in.
    const char* faces[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    for (const char* face : faces)
        if (std::filesystem::exists(face)) io.Fonts->AddFontFromFileTTF(face, 48.0f);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui::DestroyContext(context);
        ImGui::SetCurrentContext(previous);
        throw std::runtime_error("Dear ImGui's OpenGL 3 backend could not start");
    }
    _context = context;
}

ImGuiLayer::~ImGuiLayer() {
    for (auto& [key, texture] : _textures) glDeleteTextures(1, &texture);
    auto* context = static_cast<ImGuiContext*>(_context);
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context);
}

void ImGuiLayer::BeginFrame(int width, int height, float delta) {
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(_context));
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DeltaTime = delta > 0 ? delta : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void* ImGuiLayer::Texture(const std::string& key, const PixelImage& image) {
    auto it = _textures.find(key);
    if (it == _textures.end()) {
        unsigned texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // PixelImage rows run from the top, as texture coordinate v does in the UI's draw lists.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.Pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        it = _textures.emplace(key, texture).first;
    }
    return reinterpret_cast<void*>(static_cast<intptr_t>(it->second));
}

} // namespace engine
