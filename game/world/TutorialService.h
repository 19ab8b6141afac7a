#pragma once
// TutorialService: hands the tutorial arrow and label window to the level flow. The container
// initialises it once the scene is built; it then becomes Instance unless a live one is set
// already (an earlier scene's, destroyed, reads as none).
#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/scene/Component.h"
#include "game/world/ITutorial.h"

namespace game {

class TutorialService : public engine::Component, public ITutorial, public engine::di::IInitializable {
public:
    using Contracts = engine::di::Contracts<ITutorial, engine::di::IInitializable>;
    // Content fields: "_tutorialArrow", "_tutorialWindow" (the states that use them require both
    // when the scene is composed).
    static void Reflect(engine::TypeBuilder<TutorialService>& t);
    static TutorialService* Instance();
    void Initialize() override;
    TutorialArrow* Arrow() override { return _tutorialArrow.Get(); }
    TutorialWindow* GetTutorialWindow() override { return _tutorialWindow.Get(); }

private:
    engine::Ref<TutorialArrow> _tutorialArrow;
    engine::Ref<TutorialWindow> _tutorialWindow;
};

} // namespace game
