#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiParticles.h"

namespace engine {
namespace {

// A rectangle's outline with rounded corners, counter-clockwise from the bottom-left corner's
// arc, each corner in a few straight segments.
std::vector<Vector2> RoundedOutline(const Vector2& lo, const Vector2& hi, float radius) {
    radius = std::min(radius, 0.5f * std::min(hi.x - lo.x, hi.y - lo.y));
    if (radius <= 0) return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    constexpr int Steps = 6;
    const Vector2 centres[4] = {{lo.x + radius, lo.y + radius},
                                {hi.x - radius, lo.y + radius},
                                {hi.x - radius, hi.y - radius},
                                {lo.x + radius, hi.y - radius}};
    std::vector<Vector2> out;
    out.reserve(4 * (Steps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = math::Pi + float(corner) * math::Pi / 2;
        for (int i = 0; i <= Steps; ++i) {
            const float a = start + float(i) * (math::Pi / 2) / float(Steps);
            out.push_back(centres[corner] + radius * Vector2(std::cos(a), std::sin(a)));
        }
    }
    return out;
}

// An image's shape as drawn: its filled polygon, rounded where its corners are and it cannot be
// drawn as a rounded rectangle, texture coordinates for its sprite, then turned.
bool ImageItem(const Image& image, const UiBox& box, float canvasScale, UiDrawItem& item) {
    item.Points = image.FilledPolygon(box);
    if (item.Points.empty()) return false;
    item.Fan = image.Type == ImageType::Filled && image.FillMethod == FillMethod::Radial360 &&
               image.FillAmount() < 1.0f;
    item.Sprite = image.Sprite;
    item.CornerRadius = image.CornerRadius * canvasScale;
    const bool turned = !item.Turn.IsIdentity();
    const bool wholeRect =
        !item.Fan && item.Points.size() == 4 && item.Points[0] == box.Min && item.Points[2] == box.Max;
    if (item.CornerRadius > 0 && wholeRect && (turned || !item.Sprite.empty())) {
        item.Points = RoundedOutline(box.Min, box.Max, item.CornerRadius);
        item.CornerRadius = 0;
    }
    if (!item.Sprite.empty()) {
        const Vector2 size = glm::max(box.Size(), Vector2(1e-6f));
        item.Uvs.reserve(item.Points.size());
        for (const Vector2& p : item.Points)
            item.Uvs.emplace_back((p.x - box.Min.x) / size.x, 1.0f - (p.y - box.Min.y) / size.y);
    }
    if (turned) {
        for (Vector2& p : item.Points)
            p = item.Turn.Apply(p);
        item.CornerRadius = 0;
    }
    return true;
}

// What an object's children lay out in and inherit: the box of the nearest rect above (in its
// own units), that rect's maps to screen without and with rotation, and the groups' alpha. Passed
// down the tree so every element's layout costs one step, not a walk up to the canvas.
struct Frame {
    UiBox Box;
    UiAffine Plain, Turned;
    float Alpha = 1.0f;
};

// The alpha of `o` from its parent's and its own enabled groups (CanvasGroup::EffectiveAlpha,
// one step at a time).
float GroupAlpha(const SceneObject& o, float parentAlpha) {
    float own = 1.0f;
    bool ignoreParents = false;
    for (auto& c : o.Components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (!g || !g->IsEnabled()) continue;
        own *= g->Alpha;
        ignoreParents = ignoreParents || g->IgnoreParentGroups;
    }
    return (ignoreParents ? 1.0f : parentAlpha) * own;
}

void Collect(const SceneObject& o, const Frame& parent, const Frame& canvasFrame, std::vector<UiDrawItem>& out,
             float canvasScale) {
    if (!o.ActiveInHierarchy()) return;
    Frame own;
    own.Alpha = GroupAlpha(o, parent.Alpha);
    UiRect* rect = o.GetComponent<UiRect>();
    if (auto* canvas = o.GetComponent<Canvas>()) {
        // A canvas object's rectangle is the canvas, in its own units (as UiRect lays it out).
        own.Box = canvas->Box();
        own.Plain = own.Turned = UiAffine{glm::mat2(canvas->ScaleFactor()), {0, 0}};
    } else if (rect) {
        own.Box = rect->BoxWithin(parent.Box);
        own.Plain = parent.Plain.After(rect->ToParent(own.Box, false));
        own.Turned = parent.Turned.After(rect->ToParent(own.Box, true));
    }
    for (auto& c : o.Components()) {
        if (!rect || !c->IsActiveAndEnabled()) continue;
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g) continue;
        UiBox box = UiRect::ScreenBoxOf(own.Plain, own.Box);
        if (box.Empty() || own.Alpha * g->Color.A <= 0.0f) continue;
        UiDrawItem item;
        item.Color = g->Color;
        item.Color.A *= own.Alpha;
        item.Min = box.Min;
        item.Max = box.Max;
        item.Turn = UiRect::Turn(own.Plain, own.Turned);
        if (auto* image = dynamic_cast<Image*>(g)) {
            if (!ImageItem(*image, box, canvasScale, item)) continue;
        } else if (auto* fx = dynamic_cast<UiParticles*>(g)) {
            // Each particle a square about the rect's centre, fading over its life.
            const Vector2 origin = own.Box.Center();
            float half = 0.5f * fx->Size * canvasScale;
            for (const UiParticles::Particle& p : fx->Particles()) {
                UiDrawItem dot = item;
                Vector2 c = item.Turn.Apply(own.Plain.Apply(origin + p.Position));
                dot.Points = {c + Vector2(-half, -half), c + Vector2(half, -half), c + Vector2(half, half),
                              c + Vector2(-half, half)};
                dot.Color.A *= 1.0f - p.Age / std::max(fx->Lifetime, 1e-3f);
                out.push_back(std::move(dot));
            }
            continue;
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->Value.empty()) continue;
            item.Type = UiDrawItem::Kind::Text;
            item.Text = text->Value;
            Vector3 s = o.GetTransform().LossyScale();
            item.FontPixels = text->FontSize * canvasScale * s.y;
            item.Alignment = text->Alignment;
            item.Bold = text->Bold;
        } else {
            continue;
        }
        out.push_back(std::move(item));
    }
    // Below an object without a rect, elements lay out in the canvas again (as UiRect does).
    Frame below = rect ? own : canvasFrame;
    below.Alpha = own.Alpha;
    for (Transform* child : o.GetTransform().Children())
        Collect(child->GetSceneObject(), below, canvasFrame, out, canvasScale);
}

// Collects a canvas's tree, the canvas object first.
void CollectCanvas(const Canvas& canvas, std::vector<UiDrawItem>& out, float canvasScale) {
    Frame root;
    root.Box = canvas.Box();
    root.Plain.Linear = root.Turned.Linear = glm::mat2(canvas.ScaleFactor());
    Collect(canvas.GetSceneObject(), root, root, out, canvasScale);
}

} // namespace

// A world-space canvas's items are laid out in canvas units; each point goes through the canvas
// object's transform and the main camera to pixels. Items behind the camera are left out.
void ProjectWorldCanvas(const Canvas& canvas, const Camera& camera, std::vector<UiDrawItem>& items, size_t first) {
    const Transform& t = canvas.GetTransform();
    const float units = canvas.UnitsPerWorldUnit > 0 ? canvas.UnitsPerWorldUnit : 100.0f;
    bool behind = false;
    auto project = [&](const Vector2& p) {
        Vector3 s = camera.WorldToScreenPoint(t.TransformPoint(Vector3(p / units, 0.0f)));
        behind = behind || s.z <= 0;
        return Vector2(s.x, s.y);
    };
    size_t kept = first;
    for (size_t i = first; i < items.size(); ++i) {
        UiDrawItem item = std::move(items[i]);
        behind = false;
        Vector2 centre = (item.Min + item.Max) * 0.5f;
        float pixelsPerUnit = glm::length(project(centre + Vector2(0, 1)) - project(centre));
        for (Vector2& p : item.Points) p = project(p);
        Vector2 a = project(item.Min), b = project(item.Max);
        item.Min = glm::min(a, b);
        item.Max = glm::max(a, b);
        item.FontPixels *= pixelsPerUnit;
        item.CornerRadius *= pixelsPerUnit;
        item.Turn = {}; // polygons are turned already; in-world texts stay upright
        if (!behind) items[kept++] = std::move(item);
    }
    items.resize(kept);
}

void CollectUiDrawList(const Scene& scene, std::vector<UiDrawItem>& out) {
    out.clear();
    // In-world canvases (bars, timers) first, under the screen's UI.
    if (const Camera* camera = Camera::Main().Get()) {
        for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
            if (c->Mode != CanvasMode::WorldSpace || !c->IsActiveAndEnabled()) continue;
            size_t first = out.size();
            CollectCanvas(*c, out, 1.0f);
            ProjectWorldCanvas(*c, *camera, out, first);
        }
    }
    auto* events = scene.GetSystem<EventSystem>();
    if (!events) {
        EventSystem temp(const_cast<Scene&>(scene));
        for (Canvas* c : temp.CanvasesInDrawOrder()) CollectCanvas(*c, out, c->ScaleFactor());
        return;
    }
    for (Canvas* c : events->CanvasesInDrawOrder()) CollectCanvas(*c, out, c->ScaleFactor());
}

} // namespace engine
