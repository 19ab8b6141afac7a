// The loading screen: the queue run one operation after another behind the authored screen, its
// bar stepping after each, the failure rule, and the fade that removes the screen.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/loop/Task.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/ui/LoadingScreenModel.h"
#include "game/ui/LoadingScreenPresenter.h"
#include "game/ui/LoadingScreenView.h"
#include "tests/game/ScreenFixture.h"

using namespace screentest;

namespace {

// An operation that records what it saw when it started and ended, waits `frames` frames (0:
// completes without waiting) and then, if asked, fails.
class Step : public game::ILoadingOperation {
public:
    Step(std::string name, std::vector<std::string>& log, std::function<std::string()> seen, int frames = 1,
         bool fails = false)
        : _name(std::move(name)), _log(log), _seen(std::move(seen)), _frames(frames), _fails(fails) {}
    engine::Task<> LoadAsync() override {
        _log.push_back(_name + " starts at " + _seen());
        for (int i = 0; i < _frames; ++i)
            co_await engine::NextFrame();
        if (_fails) throw std::runtime_error(_name + " broke");
        _log.push_back(_name + " ends");
    }

private:
    std::string _name;
    std::vector<std::string>& _log;
    std::function<std::string()> _seen;
    int _frames;
    bool _fails;
};

class LoadingScreenTest : public ScreenFixture {
protected:
    LoadingScreenTest() {
        FrameDelta = 1.0 / 64;
        Load(R"({"template": "ui/LoadingScreen", "name": "LoadingScreen"})");
        View = &Get<game::LoadingScreenView>("LoadingScreen");
        Presenter = std::make_unique<game::LoadingScreenPresenter>(View, &Model);
    }
    // "progress 0.33333334 bar 0": the model's progress and the bar's fill when a step starts, each
    // in the shortest text that reads back as the same float.
    std::string Seen() {
        return "progress " + Shortest(Model.ProgressValue()) + " bar " + Shortest(View->BarValue());
    }
    static std::string Shortest(float v) {
        char text[32];
        auto end = std::to_chars(text, text + sizeof(text), v).ptr;
        return std::string(text, end);
    }
    Step MakeStep(const std::string& name, int frames = 1, bool fails = false) {
        return Step(
            name, Log, [this] { return Seen(); }, frames, fails);
    }
    // Runs frames until the loading task is done (at most 10 s).
    void RunToEnd(engine::Task<>& loading) {
        for (int i = 0; i < 640 && !loading.IsDone(); ++i)
            Frame();
        ASSERT_TRUE(loading.IsDone());
    }

    game::LoadingScreenModel Model;
    game::LoadingScreenView* View = nullptr;
    std::unique_ptr<game::LoadingScreenPresenter> Presenter;
    std::vector<std::string> Log;
};

} // namespace

TEST_F(LoadingScreenTest, ThreeOperationsRunOneAfterAnotherEachAfterTheBarsStep) {
    Step a = MakeStep("a", 3), b = MakeStep("b", 0), c = MakeStep("c", 2);
    Presenter->Show();
    engine::Task<> loading = Presenter->StartLoadingAsync({&a, &b, &c});
    // The first operation runs at once, up to its first wait, inside the call.
    ASSERT_EQ(Log, (std::vector<std::string>{"a starts at progress 0.33333334 bar 0"}));
    EXPECT_TRUE(Model.IsLoading());
    RunToEnd(loading);
    // The progress is set before each operation; the bar moves only after it, 0.35 s a step, so
    // each operation starts on a bar that shows the steps before it. b completes without waiting
    // and still gets its step.
    EXPECT_EQ(Log, (std::vector<std::string>{"a starts at progress 0.33333334 bar 0", "a ends",
                                             "b starts at progress 0.6666667 bar 0.33333334", "b ends",
                                             "c starts at progress 1 bar 0.6666667", "c ends"}));
    EXPECT_FLOAT_EQ(View->BarValue(), 1.0f) << "the bar stays full";
    EXPECT_FALSE(Model.IsLoading());
    EXPECT_EQ(Model.ProgressValue(), 0.0f) << "the model is idle again";
}

TEST_F(LoadingScreenTest, EachBarStepTakesItsFillDuration) {
    Step a = MakeStep("a", 0), b = MakeStep("b", 0);
    engine::Task<> loading = Presenter->StartLoadingAsync({&a, &b});
    const double start = engine::Time::GameTime();
    RunToEnd(loading);
    // Two steps of 0.35 s; each resumes the queue a frame or two after its tween ends.
    EXPECT_GE(engine::Time::GameTime() - start, 0.7);
    EXPECT_LE(engine::Time::GameTime() - start, 0.7 + 4 * FrameDelta);
}

TEST_F(LoadingScreenTest, EmptyAndSingleQueues) {
    engine::Task<> empty = Presenter->StartLoadingAsync({});
    EXPECT_TRUE(empty.IsDone()) << "nothing to run: idle at once";
    EXPECT_FALSE(Model.IsLoading());
    EXPECT_EQ(View->BarValue(), 0.0f) << "the bar does not move";

    Step only = MakeStep("only", 1);
    engine::Task<> one = Presenter->StartLoadingAsync({&only});
    EXPECT_EQ(Log.front(), "only starts at progress 1 bar 0") << "one step of 1";
    RunToEnd(one);
    EXPECT_FLOAT_EQ(View->BarValue(), 1.0f);
}

TEST_F(LoadingScreenTest, AFailingOperationIsLoggedAndTheQueueGoesOnWithItsStep) {
    Step a = MakeStep("a"), b = MakeStep("b", 1, true), c = MakeStep("c");
    engine::Task<> loading = Presenter->StartLoadingAsync({&a, &b, &c});
    RunToEnd(loading);
    EXPECT_NO_THROW(loading.Result());
    EXPECT_EQ(Log.back(), "c ends");
    EXPECT_EQ(Log[3], "c starts at progress 1 bar 0.6666667") << "the failed step moved the bar too";
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "loading step 2 of 3 failed: b broke");
    EXPECT_FALSE(Model.IsLoading()) << "so the screen can close";
}

TEST_F(LoadingScreenTest, TheScreenClosesOnlyAfterLoadingThenFadesOutAndIsGone) {
    Step a = MakeStep("a", 2);
    auto& group = Get<engine::CanvasGroup>("LoadingScreen");
    game::CanvasGroupExtensions::Hide(group);
    Presenter->Show();
    EXPECT_EQ(group.Alpha, 1.0f) << "shown";
    EXPECT_TRUE(group.BlocksRaycasts) << "covering what lies under it";
    engine::Task<> loading = Presenter->StartLoadingAsync({&a});
    try {
        Presenter->Hide();
        ADD_FAILURE() << "closed while loading";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Can't close screen while loading");
    }
    RunToEnd(loading);
    Presenter->Hide();
    Frames(32);
    EXPECT_GT(group.Alpha, 0.0f) << "half way through the 1 s fade";
    EXPECT_LT(group.Alpha, 1.0f);
    EXPECT_NE(scene.Find("Canvas/LoadingScreen"), nullptr) << "it still covers what lies under it";
    Frames(34);
    EXPECT_EQ(scene.Find("Canvas/LoadingScreen"), nullptr) << "removed after the fade";
    // The presenter holds the view by a Ref: showing or hiding a screen that is gone does nothing.
    Presenter->Show();
    Presenter->Hide();
}

TEST(LoadingScreenModel, FailsWithItsMessagesOutsideAQueue) {
    game::LoadingScreenModel model;
    try {
        (void)model.HasNextOperation();
        ADD_FAILURE() << "asked before setup";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "Setup loading operations");
    }
    model.SetupOperations({});
    EXPECT_FALSE(model.HasNextOperation());
    engine::Task<> next = model.LoadNextOperationAsync();
    ASSERT_TRUE(next.IsDone());
    try {
        next.Result();
        ADD_FAILURE() << "ran an operation from an empty queue";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "No more operations");
    }
    EXPECT_EQ(model.ProgressValue(), 0.0f) << "an empty queue takes no step";
}
