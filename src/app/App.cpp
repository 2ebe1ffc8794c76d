/*
 * Builds the application in two stages and takes it down again. Create fills in the tables,
 * services and cloud and then runs Init, which makes what can exist without a player. InitPlayer
 * follows once the profile has been chosen: it builds the player and connects music, analytics,
 * ads, effects, notifications and purchases to it. Pausing and resuming are passed on as events,
 * and a pause also saves the player.
 */
#include "app/App.h"

#include "app/Universe.h"
#include "battle/GameController.h"
#include "battle/MiniMapState.h"
#include "common/SceneSwitcher.h"
#include "common/audio/GameMusicManager.h"
#include "common/config/ConfigsData.h"
#include "common/events/AppEvents.h"
#include "common/events/MenuEvents.h"
#include "common/time/TimeManager.h"
#include "effects/CommonFXManager.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/account/PlayerSettingsManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/shop/InAppManager.h"
#include "player/timed/NotificationsManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/RatingManager.h"
#include "services/ads/GameAdsController.h"
#include "services/analytics/Analytics.h"
#include "services/cloud/Cloud.h"
#include "services/games/PlatformGameServices.h"
#include "services/local/LocalServices.h"

namespace pelrook {

App& App::Instance() {
    // After a reboot the Universe still exists but holds no App. Create then returns it unchanged,
    // and the dereference below fails until the next boot.
    if (!IsCreated()) Universe::Create(ConfigsData());
    return *_instance;
}

RewardFactory& App::GetRewardFactory() const {
    return GetPlayer().GetRewardFactory();
}

void App::LoadMainMenuFromGame(MenuType menuType) {
    // Set before the load is asked for, so that the scene finds the choice in place.
    NextMenuType = menuType;
    SceneSwitcher::Instance().LoadScene("Game");
    GameMusicManager::Instance().PlayMusicMenu();
}

Ref<App> App::Create(std::shared_ptr<const GameConfigs> configs, std::shared_ptr<LocalServices> services,
                     std::shared_ptr<Cloud> cloud) {
    Ref<App> app = Node::Create("App")->Add<App>();
    // These three must be set before Init, which dereferences the services and hands the cloud on.
    app->_configs = std::move(configs);
    app->_services = std::move(services);
    app->_cloud = std::move(cloud);
    app->Init();
    return app;
}

void App::Init() {
    Device::RequestFullScreen(true);
    // Set before the members below are built, so that code they call can already reach this App
    // through Instance(). The getters for members not yet assigned must not be used until then.
    _instance = this;
    MiniMapState::KeepWith(*this);
    _events = std::make_shared<AppEvents>();
    _menuEvents = std::make_shared<MenuEvents>();
    // Purchases that the store finishes while no player exists yet wait in it for the player.
    InAppManager::Instance();
    _analytics = GetNode().Add<Analytics>();
    // The manager gets plain pointers to the cloud and the localization. The App keeps their
    // owners in members declared before _playerManager, which are therefore released after it.
    _playerManager =
        std::make_shared<PlayerManager>(ProfileVersion, PlayerServices{
                                                            .Cloud = _cloud.get(),
                                                            .GamesService = &PlatformGameServices::Instance(),
                                                            .Localization = &_services->Localization(),
                                                        });
    GameMusicManager::Instance().GetNode().SetParent(GetNode());
    _time = GetNode().Add<TimeManager>();
    _rating = GetNode().Add<RatingManager>();
    _rating->Init(_services->Review());
    Engine::Get().PauseEvent.Subscribe(this, &App::OnPause);
}

void App::InitPlayer() {
    // Comes before the new player is built, because the player receives this same TimeManager and
    // a later clearing would also drop what it had registered.
    _time->ClearRegistries();
    Player& player = _playerManager->InitPlayer(_configs, *_time, *_events);
    _player = player;
    GameMusicManager::Instance().Follow(player.SettingsManager());
    AudioManager::Instance().Follow(player.SettingsManager());
    // Needs _player, so it cannot move above the assignment.
    SettleInterruptedLevel();
    Clock::SetTargetFrameRate(player.SettingsManager().BatterySavingEnabled() ? 30 : 60);

    _analytics->Setup(player, *_events, _playerManager->NewAccount());
    GameAdsController::Instance().SetPlayer(player);
    _fxManager = GetNode().Add<CommonFXManager>();
    _fxManager->Setup(player);
    _notifications = std::make_shared<NotificationsManager>(player, &_services->Notifications());
    // Comes last, so that purchases which waited for a player meet one whose analytics, effects
    // and notifications are already set up.
    InAppManager::Instance().SetPlayer(player);
}

// The flag is still set when the process was killed during a level.
void App::SettleInterruptedLevel() const {
    const bool wasInterrupted = Preferences::GetInt(GameController::GameStartedKey) == 1;
    // Cleared once it has been read, so that one interruption is settled once: a stored 1 gives
    // true on this start, and the next start reads 0 unless a level has set it again.
    Preferences::SetInt(GameController::GameStartedKey, 0);
    PlayerWorldManager& worlds = _player->WorldManager();
    PlayerHeroManager& heroes = _player->HeroManager();
    worlds.MaybeResetProgress(heroes.GetHeroData(worlds.GetCurrentWorldHeroId()), wasInterrupted);
    heroes.CheckHeroesHP();
}

// Whatever still runs in this frame finds the App in place; it stops being the instance when it is freed or replaced.
void App::Destroy() {
    // The node may live on for the rest of the frame, so it leaves the Universe at once and the
    // next App can take its place there.
    GetNode().SetParent(nullptr);
    GetNode().Destroy();
}

void App::OnPause(bool isPaused) {
    if (!isPaused) return _events->AppResumedEvent.Raise();
    // Subscribers run before the save, so what they change in the player is still written.
    _events->AppPausedEvent.Raise();
    // A pause during the boot can come before InitPlayer, when there is nothing to save.
    if (_player) _player->Save();
}

}  // namespace pelrook
