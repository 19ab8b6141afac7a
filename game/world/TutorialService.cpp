/*
 * Gives access to the tutorial's arrow and window through one shared instance.
 */
#include "game/world/TutorialService.h"

#include "game/ui/Windows.h"
#include "game/world/TutorialArrow.h"

namespace game {
namespace {
// Being a Ref, it reads as null once the service is destroyed, which lets the next service take
// over.
engine::Ref<TutorialService> g_instance;
}

void TutorialService::Reflect(engine::TypeBuilder<TutorialService>& t) {
    t.Field("_tutorialArrow", &TutorialService::_tutorialArrow)
        .Field("_tutorialWindow", &TutorialService::_tutorialWindow);
}

TutorialService* TutorialService::Instance() {
    return g_instance.Get();
}

void TutorialService::Initialize() {
    if (!g_instance) g_instance = this;
}

} // namespace game
