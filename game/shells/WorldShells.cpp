#include "game/shells/WorldShells.h"

#include "game/shells/NextFrameCallback.h"

#include "game/ui/Windows.h"

namespace game {

namespace {
engine::Ref<TutorialService> g_tutorial;
engine::Ref<OffersNotificationManager> g_offers;
} // namespace

void MainCamera::MoveToStartPoint(std::function<void()> moved) { CallNextFrame(*this, std::move(moved)).Forget(); }

OffersNotificationManager* OffersNotificationManager::Instance() { return g_offers.Get(); }

void OffersNotificationManager::OnWake() {
    // The first live one stays registered; the previous scene's reads as none after a reload.
    if (!g_offers) g_offers = this;
}

void TutorialArrow::Show(engine::Transform* target, std::function<void()> completed) {
    Target = target;
    Completed = std::move(completed);
}

void TutorialArrow::ReportArrived() {
    auto completed = std::move(Completed);
    Completed = nullptr;
    if (completed) completed();
}

void TutorialService::Reflect(engine::TypeBuilder<TutorialService>& t) {
    t.Field("_tutorialWindow", &TutorialService::_tutorialWindow).Field("_arrow", &TutorialService::_arrow);
}

TutorialService* TutorialService::Instance() { return g_tutorial.Get(); }
void TutorialService::Initialize() { g_tutorial = this; }

} // namespace game
