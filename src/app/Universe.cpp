/*
 * Keeps one root node alive across scenes, with the services and the cloud that successive Apps
 * share. Init builds these once and then the first App. Reboot drops only the App and loads the
 * boot scene, which calls InitApp on the same root. ResetSave gives up the root as well, so the
 * next boot creates everything again.
 */
#include "app/Universe.h"

#include "app/App.h"
#include "common/SceneSwitcher.h"
#include "data/GameConfigs.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scenes.h"
#include "player/PlayerManager.h"
#include "services/ads/GameAdsController.h"
#include "services/cloud/Cloud.h"
#include "services/cloud/CloudBackend.h"
#include "services/games/PlatformGameServices.h"
#include "services/local/LocalServices.h"

namespace pelrook {

Universe& Universe::Create(const ConfigsData& bundle) {
    // Checked here too, so that no tables are built from a bundle that would be ignored.
    if (IsCreated()) return Instance();
    return Create(std::make_shared<const GameConfigs>(bundle));
}

Universe& Universe::Create(std::shared_ptr<const GameConfigs> configs) {
    if (!IsCreated()) Node::Create("Universe")->Add<Universe>()->Init(std::move(configs));
    return Instance();
}

void Universe::Init(std::shared_ptr<const GameConfigs> configs) {
    _instance = this;
    Scenes::KeepAcrossScenes(GetNode());
    _services = std::make_shared<LocalServices>();
    PlatformGameServices::Instance().GetNode().SetParent(GetNode());
    GameAdsController::Instance().GetNode().SetParent(GetNode());

    // The cloud reads the tables' App part, so it must be made before the pointer is moved into
    // InitApp.
    _cloud = std::make_shared<Cloud>(configs->App, Callback<const std::string&>(this, &Universe::Reboot));
    InitApp(std::move(configs));
}

void Universe::InitApp(std::shared_ptr<const GameConfigs> configs) {
    if (_app) Log::Warning("About to create a new app while _app still has an instance!");
    DestroyApp();
    _app = App::Create(std::move(configs), _services, _cloud);
    _app->GetNode().SetParent(GetNode());
}

void Universe::Reboot(const std::string& playerProfileJson) {
    DestroyApp();
    SceneSwitcher::Instance().LoadSceneNoFade("Boot", playerProfileJson);
}

void Universe::ResetSave(const std::string& playerProfileJson) {
    PlayerManager::SkipNextCloudProfile = true;
    DestroyApp();
    Preferences::DeleteAll();
    // Written after the wipe, which would otherwise delete it, and under the key that the App
    // gives its player manager.
    if (!playerProfileJson.empty()) Preferences::SetString(App::ProfileVersion, playerProfileJson);
    Preferences::Flush();
    CloudBackend::Reset();
    GetNode().Destroy();
    // Emptied by hand so that IsCreated() is false for the next boot, even if the destroyed node
    // has not been freed yet.
    _instance = {};
    SceneSwitcher::Instance().LoadScene("Boot");
}

void Universe::DestroyApp() {
    // _app is emptied before the App is destroyed, so a second call finds nothing to do.
    if (const Ref<App> app = std::exchange(_app, {})) app->Destroy();
}

}  // namespace pelrook
