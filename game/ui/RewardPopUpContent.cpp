/*
 * Holds one offer's texts and ad identifiers, checked at load, and keeps the description shown
 * apart from the authored one. SetAmount and the first read of Description derive the shown text
 * from the authored text, which they leave unchanged.
 */
#include "game/ui/RewardPopUpContent.h"

#include "engine/content/ContentError.h"
#include "engine/content/LoadCheck.h"
#include "engine/ui/SpriteLibrary.h"

namespace game {

void RewardPopUpContent::Reflect(engine::TypeBuilder<RewardPopUpContent>& t) {
    t.Field("_sprite", &RewardPopUpContent::_sprite)
        .Field("_title", &RewardPopUpContent::_title)
        .Field("_description", &RewardPopUpContent::_description)
        .Field("_acceptButtonText", &RewardPopUpContent::_acceptButtonText)
        .Field("_firstAcceptButtonText", &RewardPopUpContent::_firstAcceptButtonText)
        .Field("_eventName", &RewardPopUpContent::_eventName)
        .Field("_placement", &RewardPopUpContent::_placement)
        .Field("_newDescription", &RewardPopUpContent::_newDescription)
        .OnLoaded(&RewardPopUpContent::ValidateLoaded);
}

void RewardPopUpContent::ValidateLoaded() {
    engine::SpriteLibrary::CheckLoaded(_sprite, "_sprite");
    // The ad's type and placement go to the rewarded unit and to analytics: an offer without them
    // would show an ad nobody can tell apart.
    if (_eventName.empty())
        throw engine::ContentError(engine::LoadCheckFile(), "_eventName", "the ad type is empty");
    if (_placement.empty())
        throw engine::ContentError(engine::LoadCheckFile(), "_placement", "the ad placement is empty");
}

const std::string& RewardPopUpContent::Description() {
    // Empty means not written yet, so setting an empty description brings the authored one back at
    // the next read.
    if (_newDescription.empty()) _newDescription = _description;
    return _newDescription;
}

void RewardPopUpContent::SetAmount(int amount) {
    const std::string count = std::to_string(amount);
    std::string shown;
    // Reads the authored text, whose "#" marks are still there, so a later amount replaces the
    // earlier one: "Get # tokens" with 50 and then 75 gives "Get 75 tokens".
    for (char c : _description)
        if (c == '#')
            shown += count;
        else
            shown += c;
    _newDescription = std::move(shown);
}

} // namespace game
