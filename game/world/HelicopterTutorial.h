#pragma once
// HelicopterTutorial: points the tutorial arrow at one fixed spot (a helicopter phone) the first
// time the commander comes closer than `tutorialDistance`; never again in its life.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/units/ICommander.h"
#include "game/world/ITutorial.h"

namespace game {

class TutorialArrow;

class HelicopterTutorial : public engine::Component {
public:
    // Content fields: "tutorialDistance", "_tutorialPoint" (required).
    static void Reflect(engine::TypeBuilder<HelicopterTutorial>& t);
    void Construct(ICommander* commander, ITutorial* tutorial);

protected:
    void OnUpdate() override;

private:
    void CheckLoaded();

    float tutorialDistance = 0;
    engine::Ref<engine::SceneObject> _tutorialPoint;
    engine::Ref<TutorialArrow> _tutorialArrow;
    ICommander* _commander = nullptr;
    bool isShow = false;
};

} // namespace game
