#pragma once
// SettingsToggleButton: one animated on/off switch of the settings screen. Each state is a colour
// of the switch's image, an x of its knob (the anchored x of the state's knob point) and one
// shown mark. Enable/Disable change to a state at once or, animated, tween colour and knob over
// _animationDuration and show the mark when it has passed; a change stops the routine of the one
// before (its tweens run on, and the later tweens win), so two quick clicks end in the state of
// the second. The switch's clicks reach whoever AddListener registered.
#include <functional>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/loop/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

class SettingsToggleButton : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SettingsToggleButton>& t);

    void Enable(bool animate);
    void Disable(bool animate);
    // Adds a click listener to the switch's button.
    void AddListener(std::function<void()> onClick);
    // Removes every listener added to the switch's button at run time.
    void RemoveListeners();

private:
    struct State {
        engine::Color Color;
        float KnobX;
        engine::SceneObject* Mark;
    };
    void ValidateLoaded();
    void Change(const State& state, bool animate);
    engine::Routine Changing(State state);
    void ShowMark(engine::SceneObject* mark);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _buttonImage;
    engine::Ref<engine::UiRect> _toggleCirle;
    std::vector<engine::Ref<engine::SceneObject>> _marks;
    engine::Ref<engine::SceneObject> _enableMark;
    engine::Ref<engine::SceneObject> _disableMark;
    engine::Color _enableColor;
    engine::Color _disableColor;
    engine::Ref<engine::UiRect> _enableToggleCirclePoint;
    engine::Ref<engine::UiRect> _disableToggleCirclePoint;
    float _animationDuration = 1.0f;
    engine::RoutineHandle _changingAnimation;
};

} // namespace game
