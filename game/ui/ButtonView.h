#pragma once
// ButtonView: the base of the buy, buy-or-watch and watch-an-ad buttons. It turns a plain UI
// button into one with an enabled and a disabled look and its own Clicked, raised on a click
// only while the view is enabled (a subclass decides what a click while disabled does). The view
// starts disabled in its logic until its owner calls Enable.
//
// Its click handler is on the button's listeners while the component is enabled. Owners that add
// listeners of their own to Button() (the skin shop) clear them with RemoveAllListeners, which
// puts the view's own handler back if it is enabled, so the view holds its handler exactly once
// whether the call came while it was enabled or not.
#include "engine/content/TypeBuilder.h"
#include "engine/core/Event.h"
#include "engine/loop/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

class ButtonView : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ButtonView>& t);

    // The underlying UI button; listeners added to it run on every click, whatever the view's state.
    engine::Button& Button() const { return *_button; }
    // Removes every listener added to the button at run time (authored ones stay), then puts the
    // view's own handler back while the view is enabled.
    void RemoveAllListeners();
    bool IsEnable() const { return _isEnable; }
    engine::Event<> Clicked;

protected:
    ButtonView() = default;
    void OnEnable() override;
    void OnDisable() override;
    // A click while disabled; nothing by default.
    virtual void OnDisabledClick() {}
    // Sets the logical state and the button image's colour.
    void SetState(bool enable);
    // Checks the button and its image (for the subclasses' load checks and wake steps).
    void RequireButton();

    engine::Ref<engine::Button> _button;
    engine::Color _enableColor;
    engine::Color _disableColor;

private:
    void AddHandler();
    void OnClick();
    engine::Image& ButtonImage() const;

    bool _isEnable = false;
    engine::EventToken _clickToken = 0;
};

} // namespace game
