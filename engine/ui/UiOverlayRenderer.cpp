#include "engine/ui/UiOverlayRenderer.h"

#include <imgui.h>

#include "engine/loop/Input.h"

namespace engine {
namespace {

ImU32 ToImColor(const Color& c) {
    auto byte = [](float v) { return int(math::Clamp01(v) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.R), byte(c.G), byte(c.B), byte(c.A));
}

// UI coordinates grow up from the bottom-left; ImGui's grow down from the top-left.
ImVec2 Flip(const Vector2& p, float height) { return {p.x, height - p.y}; }

void DrawPolygon(ImDrawList& dl, const UiDrawItem& item, float height) {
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
    dl.AddText(font, size, ImVec2(x, y), ToImColor(item.Color), begin, end);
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
