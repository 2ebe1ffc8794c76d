// The application root: the way to the player, the tables, the clock and the application-wide hubs. It only
// forward-declares what it holds, so every floor may include it. A reboot replaces it as a whole.
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace pelrook {

class Analytics;
class Cloud;
class CommonFXManager;
class GameConfigs;
class LocalServices;
class NotificationsManager;
class Player;
class PlayerManager;
class RatingManager;
class RewardFactory;
class TimeManager;
struct AppEvents;
struct MenuEvents;

// What the home screen opens when it is entered from a battle.
enum class MenuType { Default, NextLevel };

class App : public Component {
public:
    // The preference that holds the profile.
    static constexpr const char* ProfileVersion = "profile-v17-00";

    MenuType NextMenuType = MenuType::Default;

    // In a scene started without the boot this makes one on empty tables, so teardown code asks IsCreated() first.
    // Throws between a reboot and the next boot.
    static App& Instance();
    static bool IsCreated() { return bool(_instance); }

    // False until the boot has chosen the profile.
    static bool HasPlayer() { return _instance && _instance->_player; }
    Player& GetPlayer() const { return *_player; }

    AppEvents& Events() const { return *_events; }
    MenuEvents& GetMenuEvents() const { return *_menuEvents; }
    const GameConfigs& Configs() const { return *_configs; }
    TimeManager& Time() const { return *_time; }
    PlayerManager& GetPlayerManager() const { return *_playerManager; }
    RatingManager& Rating() const { return *_rating; }
    Analytics& GetAnalytics() const { return *_analytics; }

    // These exist together with the player.
    RewardFactory& GetRewardFactory() const;
    CommonFXManager& FXManager() const { return *_fxManager; }

    // Reloads the scene "Game" and starts the menu music.
    void LoadMainMenuFromGame(MenuType menuType);

    // For the persistent root and the boot.
    static Ref<App> Create(std::shared_ptr<const GameConfigs> configs, std::shared_ptr<LocalServices> services,
                           std::shared_ptr<Cloud> cloud);
    void InitPlayer();
    void Destroy();

private:
    void Init();
    void SettleInterruptedLevel() const;
    void OnPause(bool isPaused);

    static inline Ref<App> _instance;

    // The player is built on everything above it, and so is destroyed before it.
    std::shared_ptr<LocalServices> _services;
    std::shared_ptr<Cloud> _cloud;
    std::shared_ptr<const GameConfigs> _configs;
    std::shared_ptr<AppEvents> _events;
    std::shared_ptr<MenuEvents> _menuEvents;
    Ref<TimeManager> _time;
    std::shared_ptr<PlayerManager> _playerManager;
    std::shared_ptr<NotificationsManager> _notifications;
    Ref<RatingManager> _rating;
    Ref<Analytics> _analytics;
    Ref<CommonFXManager> _fxManager;
    Ref<Player> _player;
};

}  // namespace pelrook
