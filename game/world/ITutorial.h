#pragma once

namespace game {

class TutorialWindow;
class TutorialArrow;

// The tutorial label and arrow, as the level flow uses them.
class ITutorial {
public:
    virtual ~ITutorial() = default;
    virtual TutorialWindow* GetTutorialWindow() = 0;
    virtual TutorialArrow* Arrow() = 0;
};

} // namespace game
