#pragma once
// Stand-ins for the air-strike pop-up until it is built: its view, presenter and model only hold
// their place in the composition (with the dispatch contracts the real ones will have).
#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/scene/Component.h"
#include "game/ui/IPopUps.h"

namespace game {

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
