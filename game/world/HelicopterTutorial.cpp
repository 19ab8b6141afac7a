/*
 * Shows the tutorial arrow at an authored point once the commander is near enough. Construct
 * supplies the commander and the arrow, and each update then measures the distance until the arrow
 * has been shown; after that the update returns at once.
 */
#include "game/world/HelicopterTutorial.h"

#include "game/units/ICommander.h"
#include "game/units/RequiredPart.h"
#include "game/world/ITutorial.h"
#include "game/world/LoadChecks.h"
#include "game/world/TutorialArrow.h"

namespace game {

void HelicopterTutorial::Reflect(engine::TypeBuilder<HelicopterTutorial>& t) {
    t.Field("tutorialDistance", &HelicopterTutorial::tutorialDistance)
        .Field("_tutorialPoint", &HelicopterTutorial::_tutorialPoint)
        .OnLoaded(&HelicopterTutorial::CheckLoaded);
}

void HelicopterTutorial::CheckLoaded() {
    if (!_tutorialPoint) FailLoadCheck(*this, "_tutorialPoint", "the tutorial has no point to show");
}

void HelicopterTutorial::Construct(ICommander* commander, ITutorial* tutorial) {
    _commander = commander;
    _tutorialArrow = tutorial->Arrow();
}

void HelicopterTutorial::OnUpdate() {
    if (isShow) return;
    engine::Transform& point =
        RequiredPart(_tutorialPoint, *this, "HelicopterTutorial", "tutorial point").GetTransform();
    // The limit itself does not count as near: with a tutorialDistance of 10, a distance of 10
    // waits and 9.9 shows the arrow.
    if (glm::distance(_commander->GetTransform().Position(), point.Position()) >= tutorialDistance) return;
    RequiredPart(_tutorialArrow, *this, "HelicopterTutorial", "tutorial arrow").Show(point, nullptr);
    isShow = true;
}

} // namespace game
