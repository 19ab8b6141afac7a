#pragma once
// The icons on the level progress bar: a squad's icon carries the id of the red-army squad it
// stands for; the finish icon stands for the segment's flag. Show and Hide switch the icon's
// object on and off.
#include "engine/content/TypeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace game {

class SquadIcon : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SquadIcon>& t) { t.Field("Id", &SquadIcon::_id); }
    int Id() const { return _id; }
    void Show() { GetSceneObject().SetActive(true); }
    void Hide() { GetSceneObject().SetActive(false); }

private:
    int _id = 0;
};

class FinishIcon : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<FinishIcon>&) {}
    void Show() { GetSceneObject().SetActive(true); }
    void Hide() { GetSceneObject().SetActive(false); }
};

} // namespace game
