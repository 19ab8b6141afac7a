/*
 * Holds one set of clocks that the frame loop advances and the accessors read. BeginFrame moves
 * the unscaled and game clocks; BeginFixedStep and EndFixedStep bracket a step during which
 * DeltaTime and GameTime read the fixed clock instead.
 */
#include "engine/loop/Time.h"

namespace engine {
namespace {
struct Clock {
    double unscaledDelta = 0;
    double delta = 0;
    double timeScale = 1;
    double gameTime = 0;
    double fixedTime = 0;
    double unscaledTime = 0;
    double sceneLoadTime = 0;
    uint64_t frame = 0;
    bool inFixed = false;
    int targetFrameRate = 60;
    int vsync = 0;
} g;
} // namespace

float Time::DeltaTime() { return g.inFixed ? FixedDeltaTime() : float(g.delta); }
float Time::UnscaledDeltaTime() { return float(g.unscaledDelta); }
float Time::TimeScale() { return float(g.timeScale); }
// NaN fails the comparison too and becomes 0.
void Time::SetTimeScale(float scale) { g.timeScale = scale > 0 ? scale : 0; }
double Time::GameTime() { return g.inFixed ? g.fixedTime : g.gameTime; }
double Time::UnscaledTime() { return g.unscaledTime; }
double Time::TimeSinceSceneLoad() { return GameTime() - g.sceneLoadTime; }
uint64_t Time::FrameCount() { return g.frame; }
bool Time::InFixedStep() { return g.inFixed; }
int Time::TargetFrameRate() { return g.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g.targetFrameRate = fps; }
int Time::VSyncCount() { return g.vsync; }
void Time::SetVSyncCount(int count) { g.vsync = count < 0 ? 0 : count; }

void Time::BeginFrame(double unscaledDelta) {
    ++g.frame;
    g.unscaledDelta = unscaledDelta;
    // A frame of 0.1 s at scale 0.5 adds 0.05 to game time and 0.1 to unscaled time.
    g.delta = unscaledDelta * g.timeScale;
    g.unscaledTime += unscaledDelta;
    g.gameTime += g.delta;
}

void Time::BeginFixedStep() {
    // Advanced before the step's code runs, so the first step reads about 0.02, not 0.
    g.fixedTime += FixedDeltaTime();
    g.inFixed = true;
}

void Time::EndFixedStep() { g.inFixed = false; }
void Time::MarkSceneLoaded() { g.sceneLoadTime = g.gameTime; }

void Time::Reset() {
    g = Clock{};
}

} // namespace engine
