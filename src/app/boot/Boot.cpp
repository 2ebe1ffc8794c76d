#include "app/boot/Boot.h"

#include "app/App.h"
#include "app/Universe.h"
#include "common/SceneSwitcher.h"
#include "common/audio/GameMusicManager.h"
#include "common/config/ConfigLoader.h"
#include "data/GameConfigs.h"
#include "data/TablesAudit.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "engine/platform/Threads.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/account/SystemMessageManager.h"
#include "player/profile/PlayerProfile.h"
#include "services/Providers.h"
#include "services/cloud/BackendClient.h"
#include "services/cloud/Cloud.h"
#include "ui/meta/boot/BootPopups.h"
#include "ui/meta/boot/UILoadingPanel.h"

namespace pelrook {
namespace {

// An absent local profile has not been played at all.
std::optional<float> TimePlayed(const std::string& json) {
    const std::optional<PlayerProfile> profile = PlayerProfile::Parse(json);
    if (!profile) return std::nullopt;
    return profile->Stats.TimePlayedSec;
}

}  // namespace

PELROOK_COMPONENT(Boot);

std::vector<int32_t> Boot::VersionStringToList(std::string_view version) {
    std::vector<int32_t> parts;
    if (version.empty()) return parts;
    for (const std::string& piece : Split(version, '.')) {
        const std::optional<int> part = ParseInt(piece);
        if (!part) break;
        parts.push_back(*part);
    }
    return parts;
}

bool Boot::IsVersionAccepted(std::string_view installed, std::string_view required) {
    const std::vector<int32_t> current = VersionStringToList(installed);
    const std::vector<int32_t> wanted = VersionStringToList(required);
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (i >= current.size()) {
            Log::Warning("GameVersion check failed. Current = {}, compared to {}", installed, required);
            return true;
        }
        if (wanted[i] != current[i]) return wanted[i] < current[i];
    }
    return true;
}

std::string Boot::ConnectionStatus(bool isBackendConnected, const std::string* backendId) {
    if (isBackendConnected) return "Connected: " + (backendId ? *backendId : std::string("(null)"));
    return backendId ? "Connection resumed: " + *backendId : "Connection failed";
}

std::string Boot::ChooseCloudProfile(const std::string& cloudJsonData, const std::string& error,
                                     const std::string& localJsonData) {
    if (!error.empty() || cloudJsonData.empty()) return "";
    // A local profile that cannot be read is put aside by the player manager, and counts as a fresh one.
    const float local = TimePlayed(localJsonData).value_or(0);
    const std::optional<float> cloud = TimePlayed(cloudJsonData);
    return cloud && *cloud > local ? cloudJsonData : "";
}

void Boot::Describe(Fields& fields) {
    fields("LoadingScreen", _loadingScreen);
    fields("SimpleLoading", _simpleLoading);
    fields("ProfileNoticePopup", _profileNoticePopup);
    fields("PrivacyPopup", _privacyPopup);
    fields("ForceUpdatePopup", _forceUpdatePopup);
    fields("SystemMessageContext", _systemMessageContext);
}

void Boot::OnCreate() {
    UpdateStatus("Loading game...");
    UpdateStatus("Loading configurations...");
    _sceneLoadParam = std::exchange(LoadSceneParameters::Data, {});
    GetNode().Add<ConfigLoader>()->LoadAll(TablesAudit::WhatStopsTheGame, {this, &Boot::OnConfigAllUpdated});
}

void Boot::OnConfigAllUpdated(const std::optional<ConfigsData>& bundle) {
    if (!bundle) {
        Log::Error("Boot.OnConfigAllUpdated(): there are no tables to start from");
        return UpdateStatus("The game's tables are missing.\nPlease reinstall the game.");
    }
    _configs = std::make_shared<const GameConfigs>(*bundle);
    Then(&Boot::BuildRoots);
}

// The tables are read in a frame of their own, and the roots built in the next: in one, they took a tenth of a second
// at a phone's speed.
void Boot::BuildRoots() {
    std::shared_ptr<const GameConfigs> configs = std::exchange(_configs, {});
    if (Universe::IsCreated()) {
        Log::Info("Boot.BuildRoots() Universe already exists, should not be a common thing");
        Universe::Instance().InitApp(std::move(configs));
    } else {
        Universe::Create(std::move(configs));
    }
    UpdateStatus("Connecting...");
    Then(&Boot::PrepareLogin);
}

// The backend makes ready for the login in frames of its own: a new player's first login, which makes the backend's
// database, took a fifth of a second at a phone's speed.
void Boot::PrepareLogin() {
    if (Providers::Backend && !Providers::Backend->Prepare()) return Then(&Boot::PrepareLogin);
    Then(&Boot::Connect);
}

void Boot::Connect() {
    Cloud& cloud = Universe::Instance().GetCloud();
    cloud.CloudSyncFinishedEvent.Subscribe(_syncLife.Begin(), this, &Boot::OnCloudSyncFinished);
    // A stored profile that could not all be read may have a whole copy in the backend's record.
    cloud.SilentLoginAndProfileFetch(App::Instance().GetPlayerManager().Loss() != ProfileLoss::None);
}

void Boot::OnCloudSyncFinished(const std::string& cloudJsonData, const std::string& error) {
    Cloud& cloud = Universe::Instance().GetCloud();
    const CloudUser* user = cloud.CurrentUser();
    UpdateStatus(ConnectionStatus(cloud.IsBackendConnected(), user ? &user->BackendId : nullptr));
    _syncLife.End();

    App& app = App::Instance();
    if (App::HasPlayer()) Log::Warning("App and Player shouldn't be created before the cloud sync");
    PlayerManager& manager = app.GetPlayerManager();
    // A reboot's profile wins over the cloud's. Otherwise a stored profile that could not all be read gives way to
    // the newest whole copy first, and that to a slot that has been played longer.
    if (_sceneLoadParam.empty()) {
        if (error.empty()) manager.Recover(ProfileCopy::Slot, cloudJsonData);
        manager.Recover(ProfileCopy::Backend, cloud.BackendProfile());
    }
    std::string candidate = ChooseCloudProfile(cloudJsonData, error, manager.ProfileText());
    if (!_sceneLoadParam.empty()) candidate = std::move(_sceneLoadParam);
    manager.SetCloudProfile(candidate, true);
    _sceneLoadParam.clear();
    Then(&Boot::BuildPlayer);
}

// In a frame of its own, after the login's: the player, with its quests and its analytics, took a tenth of a second at
// a phone's speed.
void Boot::BuildPlayer() {
    App::Instance().InitPlayer();
    Then(&Boot::CheckProfileLoss);
}

// Before any other dialog, since the privacy agreement may be asked again of a player whose profile was lost.
void Boot::CheckProfileLoss() {
    const PlayerManager& manager = App::Instance().GetPlayerManager();
    if (manager.Loss() == ProfileLoss::None) return CheckPrivacyAgreement();
    _profileNoticePopup->Init(LoadingCamera(), manager.Loss(), manager.RestoredFrom(),
                              {this, &Boot::CheckPrivacyAgreement});
}

void Boot::CheckPrivacyAgreement() {
    App& app = App::Instance();
    const bool isNeeded = app.Configs().App.GetValue(AppConfigKey::UsePrivacyAgreement, false);
    if (app.GetPlayer().PrivacyPolicyAgreementAccepted() || !isNeeded) return CheckGameVersion();
    _privacyPopup->Init(LoadingCamera(), {this, &Boot::OnPrivacyAccepted});
}

void Boot::OnPrivacyAccepted() {
    CheckGameVersion();
}

void Boot::CheckGameVersion() {
    const std::string installed = Device::ApplicationVersion();
    const std::string required = App::Instance().Configs().App.GetValue(AppConfigKey::GameVersionAndroid, installed);
    if (!IsVersionAccepted(installed, required)) return _forceUpdatePopup->Init(LoadingCamera());
    OnGameVersionValidated();
}

void Boot::OnGameVersionValidated() {
    App& app = App::Instance();
    Player& player = app.GetPlayer();
    const SystemMessageConfig& message = player.SystemMessages().GetNextMessageConfig(player.PublicId());
    if (!message.IsValid()) return OnSystemMessageHandled();
    UISystemMessagePopup::Create(_systemMessageContext, LoadingCamera(), message, player.RewardManager(),
                                 app.GetMenuEvents(), {this, &Boot::OnSystemMessageHandled});
}

void Boot::OnSystemMessageHandled() {
    if (App::Instance().GetPlayer().IsStoryIntroSeen()) return LoadMainMenu();
    if (_simpleLoading) _simpleLoading->SetActive(true);
    LoadStoryIntro();
}

void Boot::LoadMainMenu() {
    GameMusicManager::Instance().PlayMusicMenu();
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync("Game");
    if (!_loadingScreen) return Log::Warning("_loadingScreen is null... WTF...");
    _loadingScreen->Show(load);
}

void Boot::LoadStoryIntro() {
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync("StoryIntro");
    if (_loadingScreen) _loadingScreen->Show(load);
}

void Boot::Then(void (Boot::*step)()) {
    if (Threads::AreAvailable) return (this->*step)();
    StartRoutine(NextFrameCR(step));
}

Routine Boot::NextFrameCR(void (Boot::*step)()) {
    co_await NextFrame();
    (this->*step)();
}

Ref<Camera> Boot::LoadingCamera() const {
    return _loadingScreen ? _loadingScreen->GetCamera() : nullptr;
}

void Boot::UpdateStatus(std::string text) const {
    if (_loadingScreen) _loadingScreen->UpdateLoadingStatus(std::move(text));
}

}  // namespace pelrook
