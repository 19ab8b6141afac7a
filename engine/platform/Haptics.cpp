#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::platform {
namespace {

struct HapticsState {
    bool Enabled = true;
    size_t Selections = 0;
    size_t Successes = 0;
    SDL_GameController* Pad = nullptr;
};

HapticsState g;

// The first connected game controller, opened once and kept (SDL reference-counts opens, so the
// input module holding the same pad is unaffected). Null when SDL's controller subsystem is not
// running: the platform never initialises SDL itself.
SDL_GameController* Pad() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        g.Pad = nullptr;
        return nullptr;
    }
    if (g.Pad && SDL_GameControllerGetAttached(g.Pad)) return g.Pad;
    if (g.Pad) SDL_GameControllerClose(g.Pad);
    g.Pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) && (g.Pad = SDL_GameControllerOpen(i))) break;
    }
    return g.Pad;
}

void Rumble(uint16_t low, uint16_t high, uint32_t ms) {
    if (SDL_GameController* pad = Pad()) SDL_GameControllerRumble(pad, low, high, ms);
}

} // namespace

void Haptics::SetHapticsEnabled(bool enabled) {
    g.Enabled = enabled;
}
bool Haptics::IsHapticsEnabled() {
    return g.Enabled;
}

void Haptics::Selection() {
    if (!g.Enabled) return;
    ++g.Selections;
    Log::Debug("haptics: selection tap ({0})", g.Selections);
    Rumble(0x2000, 0x4000, 30);
}

void Haptics::Success() {
    if (!g.Enabled) return;
    ++g.Successes;
    Log::Debug("haptics: success tap ({0})", g.Successes);
    Rumble(0x6000, 0x9000, 120);
}

size_t Haptics::SelectionCount() {
    return g.Selections;
}
size_t Haptics::SuccessCount() {
    return g.Successes;
}

void Haptics::Reset() {
    g.Enabled = true;
    g.Selections = g.Successes = 0;
}

} // namespace engine::platform
