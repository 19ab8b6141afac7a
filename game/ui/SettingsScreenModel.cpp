/*
 * Carries out the two settings actions that go to the engine and not to the settings service:
 * opening the policy page and reloading the main scene.
 */
#include "game/ui/SettingsScreenModel.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/core/Constants.h"

namespace game {

void SettingsScreenModel::OpenPolicyWebPage() {
    engine::platform::Device::OpenUrl(Constants::Links::PrivacyPolicy);
}

void SettingsScreenModel::RestartGame() {
    engine::Application* app = engine::Application::Current();
    // With no current application the request is dropped after logging.
    if (!app) {
        engine::Log::Error("the settings screen's restart found no application to reload the scene");
        return;
    }
    app->RequestLoadScene(Constants::Scenes::Main);
}

} // namespace game
