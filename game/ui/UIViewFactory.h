#pragma once
// UIViewFactory: makes a new pop-up from its template in the view configuration, as a child of the
// UI root, through the container, so every component of the copy is injected before it wakes.
// A configuration without an entry for the id fails with ArgumentError "Invalide id <Id>" and
// makes nothing. Made by the container, one per scene; it keeps the root's transform, not the root.
#include "engine/di/Container.h"
#include "engine/di/Contracts.h"
#include "engine/scene/Transform.h"
#include "game/ui/IPopUps.h"
#include "game/ui/UIViewConfig.h"

namespace game {

class UiRoot;

class UIViewFactory : public IUIViewFactory {
public:
    using Contracts = engine::di::Contracts<IUIViewFactory>;
    using Inject = engine::di::Inject<UIViewConfig&, UiRoot&, engine::di::Container&>;
    UIViewFactory(UIViewConfig& uiViewConfig, UiRoot& uiRoot, engine::di::Container& container);

    IRateUsPopUp* CreateRateUs() override;
    IGDPRPopUp* CreateGDPRP() override;

private:
    template <class T> T* Create(UIViewId id);

    const UIViewConfig* _uiViewConfig;
    engine::Transform* _uiRootTransform;
    engine::di::Container* _container;
};

} // namespace game
