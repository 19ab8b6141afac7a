/*
 * Registers the eight developer-tool components with the content type registry, one
 * RegisterComponent call each, through a single function that takes the registry from its caller.
 * A new tool component is not registered by this function until it has its own call here.
 */
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/devtools/CheatsPanel.h"
#include "game/devtools/DebugSwitcher.h"
#include "game/devtools/DeveloperMode.h"
#include "game/devtools/FPSDisplay.h"
#include "game/devtools/GoldenTankCheat.h"
#include "game/devtools/SkinsCheat.h"
#include "game/devtools/TimeScaleService.h"
#include "game/devtools/TokensCheat.h"

namespace game {

void RegisterDevToolsTypes(engine::TypeRegistry& r) {
    r.RegisterComponent<DeveloperMode>();
    r.RegisterComponent<CheatsPanel>();
    r.RegisterComponent<DebugSwitcher>();
    r.RegisterComponent<TokensCheat>();
    r.RegisterComponent<SkinsCheat>();
    r.RegisterComponent<GoldenTankCheat>();
    r.RegisterComponent<TimeScaleService>();
    r.RegisterComponent<FPSDisplay>();
}

} // namespace game
