#pragma once
// LevelProgressView: the level progress bar of the play screen: a slider from 0 to 1, an icon for
// each red-army squad (by the squad's id) and a finish icon, in one canvas group that the play
// state shows and hides. Its images take no presses, so it never covers a button.
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/SquadIcon.h"

namespace game {

class LevelProgressView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelProgressView>& t);

    void Show();
    void Hide();
    void ChangeValue(float value);
    float Value() const { return _slider->Value(); }
    const std::vector<engine::Ref<SquadIcon>>& SquadIcons() const { return _squadIcons; }
    game::FinishIcon& FinishIcon() const { return *_finishIcon; }

protected:
    void OnWake() override;

private:
    void ValidateLoaded();

    engine::Ref<engine::Slider> _slider;
    std::vector<engine::Ref<SquadIcon>> _squadIcons;
    engine::Ref<game::FinishIcon> _finishIcon;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

} // namespace game
