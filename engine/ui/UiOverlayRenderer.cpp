#include "engine/ui/UiOverlayRenderer.h"

#include <imgui.h>

#include "engine/loop/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SpriteLibrary.h"

namespace engine {
namespace {

ImU32 ToImColor(const Color& c) {
    auto byte = [](float v) { return int(math::Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.R), byte(c.G), byte(c.B), byte(c.A));
}

// UI coordinates grow up from the bottom-left; ImGui's grow down from the top-left.
ImVec2 Flip(const Vector2& p, float height) { return {p.x, height - p.y}; }

// A sprite over the item's outline: a fan from its first point, each point with its texture
// coordinate, tinted by the item's colour.
void DrawTextured(ImDrawList& dl, const UiDrawItem& item, void* texture, float height) {
    const int n = int(item.Points.size());
    if (n < 3 || item.Uvs.size() != item.Points.size()) return;
    const ImU32 col = ToImColor(item.Color);
    dl.PushTextureID(texture);
    dl.PrimReserve((n - 2) * 3, n);
    const ImDrawIdx base = ImDrawIdx(dl._VtxCurrentIdx);
    for (int i = 0; i < n; ++i)
        dl.PrimWriteVtx(Flip(item.Points[size_t(i)], height),
                        ImVec2(item.Uvs[size_t(i)].x, item.Uvs[size_t(i)].y), col);
    for (int i = 1; i + 1 < n; ++i) {
        dl.PrimWriteIdx(base);
        dl.PrimWriteIdx(ImDrawIdx(base + i));
        dl.PrimWriteIdx(ImDrawIdx(base + i + 1));
    }
    dl.PopTextureID();
}

// The texture of the item's sprite, or null (no sprite, no render system, an unreadable file).
void* SpriteTexture(const UiDrawItem& item) {
    if (item.Sprite.empty()) return nullptr;
    RenderSystem* render = RenderSystem::Current();
    const PixelImage* image = SpriteLibrary::Get(item.Sprite);
    return render && image ? render->OverlayTexture(item.Sprite, *image) : nullptr;
}

void DrawPolygon(ImDrawList& dl, const UiDrawItem& item, float height) {
    if (void* texture = SpriteTexture(item)) {
        DrawTextured(dl, item, texture, height);
        return;
    }
    const ImU32 col = ToImColor(item.Color);
    if (item.Fan) {
        ImVec2 c = Flip(item.Points[0], height);
        for (size_t i = 1; i + 1 < item.Points.size(); ++i)
            dl.AddTriangleFilled(c, Flip(item.Points[i], height), Flip(item.Points[i + 1], height), col);
        return;
    }
    if (item.Points.size() == 4 && item.Points[0].y == item.Points[1].y && item.Points[1].x == item.Points[2].x) {
        // An axis-aligned rectangle: corners may be rounded.
        ImVec2 a = Flip(item.Points[3], height), b = Flip(item.Points[1], height);
        float radius = std::min(item.CornerRadius, 0.5f * std::min(b.x - a.x, b.y - a.y));
        dl.AddRectFilled(a, b, col, std::max(0.0f, radius));
        return;
    }
    std::vector<ImVec2> pts;
    pts.reserve(item.Points.size());
    for (const Vector2& p : item.Points) pts.push_back(Flip(p, height));
    dl.AddConvexPolyFilled(pts.data(), int(pts.size()), col);
}

void DrawText(ImDrawList& dl, const UiDrawItem& item, float height) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    // The render module loads DejaVu Sans as font 0 and its bold face as font 1 when present.
    ImFont* font = item.Bold && atlas->Fonts.Size > 1 ? atlas->Fonts[1] : ImGui::GetFont();
    const char* begin = item.Text.c_str();
    const char* end = begin + item.Text.size();
    float size = std::max(1.0f, item.FontPixels);
    ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, begin, end);
    ImVec2 min = Flip({item.Min.x, item.Max.y}, height);
    ImVec2 max = Flip({item.Max.x, item.Min.y}, height);
    float x = min.x;
    if (item.Alignment == TextAlignment::Center) x = 0.5f * (min.x + max.x - extent.x);
    if (item.Alignment == TextAlignment::Right) x = max.x - extent.x;
    float y = 0.5f * (min.y + max.y - extent.y);
    const int first = dl.VtxBuffer.Size;
    dl.AddText(font, size, ImVec2(x, y), ToImColor(item.Color), begin, end);
    if (item.Turn.IsIdentity()) return;
    // Turn the glyphs' vertices as the element is turned (in the UI's y-up pixels).
    for (int i = first; i < dl.VtxBuffer.Size; ++i) {
        ImVec2& v = dl.VtxBuffer[i].pos;
        Vector2 p = item.Turn.Apply({v.x, height - v.y});
        v = ImVec2(p.x, height - p.y);
    }
}

} // namespace

void UiOverlayRenderer::DrawOverlay(int, int pixelHeight) {
    Scene* scene = _scene ? _scene() : nullptr;
    if (!scene) return;
    CollectUiDrawList(*scene, _items);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float height = float(pixelHeight);
    for (const UiDrawItem& item : _items) {
        if (item.Type == UiDrawItem::Kind::Text) DrawText(*dl, item, height);
        else DrawPolygon(*dl, item, height);
    }
}

} // namespace engine
