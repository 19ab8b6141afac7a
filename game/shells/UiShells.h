#pragma once
// Stand-ins for the screens until they are built: the loading screen runs its queue for real;
// the reward, air-strike, level-progress and settings presenter/model pairs only hold their place
// in the composition (with the dispatch contracts the real ones will have).
#include <deque>

#include "engine/content/TypeBuilder.h"
#include "engine/di/Contracts.h"
#include "engine/di/Dispatch.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ILoadingScreenPresenter.h"
#include "game/ui/IPopUps.h"

namespace game {

// Shows and hides the canvas group on its own object; an error text, authored hidden, goes over it.
class LoadingScreenView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LoadingScreenView>& t);
    void Show();
    void Hide();
    bool Visible() const;
    void ShowError(const std::string& text);
    float Progress = 0;

private:
    engine::Ref<engine::Text> _errorText;
};

class ILoadingScreenModel {
public:
    virtual ~ILoadingScreenModel() = default;
};
class LoadingScreenModel : public ILoadingScreenModel {
public:
    using Contracts = engine::di::Contracts<ILoadingScreenModel>;
};

// Runs the loading queue one operation after another. An operation that throws is logged and
// the queue goes on with the next, so the loading screen is never left up for good.
class LoadingScreenPresenter : public ILoadingScreenPresenter {
public:
    using Contracts = engine::di::Contracts<ILoadingScreenPresenter>;
    using Inject = engine::di::Inject<LoadingScreenView*, ILoadingScreenModel*>;
    LoadingScreenPresenter(LoadingScreenView* view, ILoadingScreenModel* model);
    void Show() override;
    engine::Task<> StartLoadingAsync(std::deque<ILoadingOperation*> operations) override;
    void Hide() override;
    void ShowError(const std::string& text) override { _view->ShowError(text); }
    bool IsLoading() const { return _isLoading; }

private:
    LoadingScreenView* _view;
    bool _isLoading = false;
};

class RewardPopUpView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RewardPopUpView>&) {}
};
class RewardModel {
public:
    using Contracts = engine::di::Contracts<>;
};
class RewardPopUpPresenter : public IRewardPopUpPresenter,
                             public engine::di::IInitializable,
                             public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<IRewardPopUpPresenter, engine::di::IInitializable, engine::di::IDisposable>;
    void Hide() override {}
    void Initialize() override {}
    void Dispose() override {}
};

class AirStrikePopUpView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AirStrikePopUpView>&) {}
};
class AirStrikePopUpModel {
public:
    using Contracts = engine::di::Contracts<>;
};
class AirStrikePopUpPresenter : public IAirStrikePopUpPresenter, public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<IAirStrikePopUpPresenter, engine::di::IDisposable>;
    void Hide() override {}
    void Dispose() override {}
};

class LevelProgressView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelProgressView>&) {}
    void Show() { Visible = true; }
    void Hide() { Visible = false; }
    bool Visible = false;
};
class LevelProgressModel : public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<engine::di::IDisposable>;
    void Dispose() override {}
};
class LevelProgressPresenter : public engine::di::ITickable, public engine::di::IDisposable {
public:
    using Contracts = engine::di::Contracts<engine::di::ITickable, engine::di::IDisposable>;
    void Tick() override {}
    void Dispose() override {}
};

class SettingsScreenView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SettingsScreenView>&) {}
};
class ISettingsScreenModel {
public:
    virtual ~ISettingsScreenModel() = default;
};
class SettingsScreenModel : public ISettingsScreenModel {
public:
    using Contracts = engine::di::Contracts<ISettingsScreenModel>;
};
class SettingsScreenPresenter : public ISettingsScreenPresenter,
                                public engine::di::IInitializable,
                                public engine::di::IDisposable {
public:
    using Contracts =
        engine::di::Contracts<ISettingsScreenPresenter, engine::di::IInitializable, engine::di::IDisposable>;
    void Show() override {}
    void Hide() override {}
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace game
