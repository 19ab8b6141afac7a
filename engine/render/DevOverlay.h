#pragma once
// DevOverlay: the developer overlay, toggled with F3: frame time and rate (averaged over the
// last half second of real time), the renderer's draw calls, instances and effect triangles, and
// the active scene's object counts. Drawn in the top-left corner; hidden at start.
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class DevOverlay : public RenderOverlay {
public:
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

    // Once per frame, before drawing: reads the toggle key and accumulates the frame time.
    void Update(double unscaledDelta, const RenderStats& stats);
    void DrawOverlay(int pixelWidth, int pixelHeight) override;

private:
    bool _visible = false;
    RenderStats _stats;
    double _windowSeconds = 0;
    int _windowFrames = 0;
    double _frameMs = 0;
};

} // namespace engine
