#pragma once
// RewardPopUpRequest: one offer's turn at the shared reward pop-up (the supply-drop crate, the
// tokens gift, the revive). Ask shows the offer's content, free exactly when the offer's first-use
// key is absent or 0, and listens to the pop-up's answer. Rules:
// - While an answer is pending, a new Ask shows the pop-up again but does not listen a second
//   time, so two contacts or two deaths before the answer are paid once.
// - Either answer removes both handlers; a watched answer writes 1 under the first-use key before
//   Watched is raised (a decline writes nothing).
// - Cancel stops listening: an answer that comes after it is never heard. The owning component
//   cancels in OnDisable, so an offer that has gone (destroyed, or its scene torn down) never
//   receives a late answer.
// The pop-up belongs to the scene's container; the request refers to it while it listens.
#include <string>

#include "engine/core/Event.h"

namespace game {

class IRewardPopUpPresenter;
class RewardPopUpContent;

class RewardPopUpRequest {
public:
    explicit RewardPopUpRequest(std::string firstUseKey) : _firstUseKey(std::move(firstUseKey)) {}
    ~RewardPopUpRequest() { Cancel(); }
    // A copy (an instantiated offer's) asks with the same key and listens to nothing yet.
    RewardPopUpRequest(const RewardPopUpRequest& other) : _firstUseKey(other._firstUseKey) {}
    RewardPopUpRequest& operator=(const RewardPopUpRequest&) = delete;

    // Shows `content` on the scene's reward pop-up; false (with an error in the log) when the
    // scene has no pop-up to show it on.
    bool Ask(RewardPopUpContent& content);
    void Cancel();
    bool IsPending() const { return _popUp != nullptr; }
    // Whether the next acceptance is free: the first-use key is absent or 0.
    bool IsFree() const;

    engine::Event<> Watched;
    engine::Event<> Declined;

private:
    void OnWatched();
    void OnDeclined();

    std::string _firstUseKey;
    IRewardPopUpPresenter* _popUp = nullptr;
};

} // namespace game
