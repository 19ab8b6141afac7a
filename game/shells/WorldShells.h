#pragma once
// Stand-ins for the world still to be built: the follow camera, the offer buttons' holder and
// the tutorial arrow and service.
#include <functional>

#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/loop/Behaviour.h"
#include "game/world/ICamera.h"
#include "game/world/ITutorial.h"

namespace game {

class MainCamera : public engine::Behaviour, public ICamera, public engine::di::IFixedTickable {
public:
    using Contracts = engine::di::Contracts<ICamera, engine::di::IFixedTickable>;
    static void Reflect(engine::TypeBuilder<MainCamera>&) {}
    engine::Transform& GetTransform() const override { return Component::GetTransform(); }
    void SetTarget(ICameraTarget* target) override { Target = target; }
    void MoveToStartPoint(std::function<void()> moved) override;
    void StartLookAtTarget(engine::Transform& target) override { LookAt = &target; }
    void StopLookAtTarget() override { LookAt = nullptr; }
    void FixedTick() override {}

    ICameraTarget* Target = nullptr;
    engine::Transform* LookAt = nullptr;
};

// The offer buttons' holder: the level flow only withdraws them all.
class OffersNotificationManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<OffersNotificationManager>&) {}
    static OffersNotificationManager* Instance();
    void RemoveAll() { ++RemoveAllCount; }
    int RemoveAllCount = 0;

protected:
    void OnWake() override;
};

class TutorialArrow : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TutorialArrow>&) {}
    // Points at the target; `completed` runs once the commander has come near it (a later Show
    // replaces the target, whose `completed` then never runs).
    void Show(engine::Transform* target, std::function<void()> completed);
    void Hide() { Target = nullptr; }
    void ReportArrived(); // test hook
    engine::Transform* Target = nullptr;
    std::function<void()> Completed;
};

class TutorialService : public engine::Component, public ITutorial, public engine::di::IInitializable {
public:
    using Contracts = engine::di::Contracts<ITutorial, engine::di::IInitializable>;
    static void Reflect(engine::TypeBuilder<TutorialService>& t);
    static TutorialService* Instance();
    void Initialize() override;
    TutorialWindow* GetTutorialWindow() override { return _tutorialWindow.Get(); }
    TutorialArrow* Arrow() override { return _arrow.Get(); }

private:
    engine::Ref<TutorialWindow> _tutorialWindow;
    engine::Ref<TutorialArrow> _arrow;
};

} // namespace game
