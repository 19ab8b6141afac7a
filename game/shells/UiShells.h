#pragma once
// Stand-ins for the screens until they are built: the reward and air-strike presenter/model pairs
// only hold their place in the composition (with the dispatch contracts the real ones will have).
#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/scene/Component.h"
#include "game/ui/IPopUps.h"

namespace game {

class RewardPopUpView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RewardPopUpView>&) {}
};
class RewardModel {
public:
    using Contracts = engine::di::Contracts<>;
};
class RewardPopUpPresenter : public IRewardPopUpPresenter,
                             public engine::di::IInitializable,
                             public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<IRewardPopUpPresenter, engine::di::IInitializable, engine::di::IDisposable>;
    void Hide() override {}
    void Initialize() override {}
    void Dispose() override {}
};

class AirStrikePopUpView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AirStrikePopUpView>&) {}
};
class AirStrikePopUpModel {
public:
    using Contracts = engine::di::Contracts<>;
};
class AirStrikePopUpPresenter : public IAirStrikePopUpPresenter, public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<IAirStrikePopUpPresenter, engine::di::IDisposable>;
    void Hide() override {}
    void Dispose() override {}
};

} // namespace game
