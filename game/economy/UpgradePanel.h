#pragma once
// UpgradePanel: the panel of an upgrade station (the tank's and the commander's): a canvas group
// shown by Open and hidden by Close at once, and a close button whose click, while the panel is
// enabled, raises CloseButtonClicked. Both parts are required.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class UpgradePanel : public engine::Component {
public:
    // Content fields: "_canvasGroup", "_hideButton".
    static void Reflect(engine::TypeBuilder<UpgradePanel>& t);

    virtual void Open();
    void Close();
    bool IsShown() const;
    engine::Event<> CloseButtonClicked;

protected:
    UpgradePanel() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLoaded();
    void OnHideButtonClicked() { CloseButtonClicked.Raise(); }

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _hideButton;
};

} // namespace game
