#include "game/world/TutorialService.h"

#include "game/ui/Windows.h"
#include "game/world/LoadChecks.h"
#include "game/world/TutorialArrow.h"

namespace game {
namespace {
engine::Ref<TutorialService> g_instance;
}

void TutorialService::Reflect(engine::TypeBuilder<TutorialService>& t) {
    t.Field("_tutorialArrow", &TutorialService::_tutorialArrow)
        .Field("_tutorialWindow", &TutorialService::_tutorialWindow)
        .OnLoaded(&TutorialService::CheckLoaded);
}

void TutorialService::CheckLoaded() {
    if (!_tutorialArrow) FailLoadCheck(*this, "_tutorialArrow", "the tutorial has no arrow");
    if (!_tutorialWindow) FailLoadCheck(*this, "_tutorialWindow", "the tutorial has no label window");
}

TutorialService* TutorialService::Instance() {
    return g_instance.Get();
}

void TutorialService::Initialize() {
    if (!g_instance) g_instance = this;
}

} // namespace game
