#pragma once
#include <deque>
#include <string>

#include "engine/loop/Task.h"
#include "game/core/ILoadingOperation.h"

namespace game {

// The loading screen as the loading and initialise states drive it.
class ILoadingScreenPresenter {
public:
    virtual ~ILoadingScreenPresenter() = default;
    virtual void Show() = 0;
    // Starts the first operation before it first waits, runs them one after another in order,
    // each to completion, and completes after the last.
    virtual engine::Task<> StartLoadingAsync(std::deque<ILoadingOperation*> operations) = 0;
    // Fails with "Can't close screen while loading" while the queue still runs.
    virtual void Hide() = 0;
    // Puts `text` over the loading screen, in plain words, for a failure the game cannot start
    // past; the screen stays up.
    virtual void ShowError(const std::string& text) = 0;
};

} // namespace game
