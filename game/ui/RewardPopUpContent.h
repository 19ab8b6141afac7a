#pragma once
// RewardPopUpContent: what the shared reward pop-up shows for one offer, and the rewarded ad it
// asks for: the reward's picture, its title and description, the watch button's labels (the free
// one for a first use), and the ad type and placement the rewarded unit and analytics receive.
//
// Description is what the pop-up shows: the authored description until an offer writes its own
// (the supply drop and the tokens gift put their amount in place of each "#"). The first read
// keeps the authored text as the shown one; a write stays in the asset, shared by every user, for
// the rest of the run.
#include <string>

#include "engine/content/Asset.h"
#include "engine/content/TypeBuilder.h"

namespace game {

class RewardPopUpContent : public engine::Asset {
public:
    static void Reflect(engine::TypeBuilder<RewardPopUpContent>& t);

    const std::string& Sprite() const { return _sprite; }
    const std::string& Title() const { return _title; }
    const std::string& BaseDescription() const { return _description; }
    const std::string& Description();
    void SetDescription(std::string description) { _newDescription = std::move(description); }
    // The shown description becomes the authored one with every "#" replaced by `amount` in plain
    // decimal: the supply drop's and the tokens gift's count.
    void SetAmount(int amount);
    const std::string& AcceptButtonText() const { return _acceptButtonText; }
    const std::string& FirstAcceptButtonText() const { return _firstAcceptButtonText; }
    const std::string& EventName() const { return _eventName; }
    const std::string& Placement() const { return _placement; }

private:
    void ValidateLoaded();

    std::string _sprite;
    std::string _title;
    std::string _description;
    std::string _acceptButtonText;
    std::string _firstAcceptButtonText = "FREE";
    std::string _eventName;
    std::string _placement;
    std::string _newDescription;
};

} // namespace game
