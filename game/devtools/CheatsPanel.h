#pragma once
// CheatsPanel: the developer panel that opens and closes. The open button shows the panel's
// group, the close button hides it, and F2 does whichever the panel's state calls for. Both
// buttons' listeners are on while the component is enabled; the key is read while it updates, so
// nothing of it reacts while its object is inactive (no developer mode).
#include "engine/content/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class CheatsPanel : public engine::Component {
public:
    // The key that opens and closes the panel.
    static constexpr const char* ToggleKey = "f2";

    // Content fields: "_canvasGroup", "_closeButton", "_openButton" (all required).
    static void Reflect(engine::TypeBuilder<CheatsPanel>& t);

    // Whether the panel's group shows.
    bool IsOpen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void CheckLoaded();
    void OnOpenClicked();
    void OnCloseClicked();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _openButton;
};

} // namespace game
