// The application root: the way to the player, the tables, the clock and the application-wide hubs. It only
// forward-declares what it holds, so every floor may include it. A reboot replaces it as a whole.
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace pelrook {

class Analytics;
class CommonFXManager;
class GameConfigs;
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

    // Throws between a reboot and the next boot, when there is none. Teardown code asks IsCreated() first.
    static App& Instance();
    static bool IsCreated() { return bool(_instance); }

    // False until the boot has chosen the profile.
    static bool HasPlayer() { return _instance && _instance->_player; }
    Player& GetPlayer() const { return *_player; }

    // The player's settings; 0 while there is no player.
    static float SoundVolume();
    static float MusicVolume();

    AppEvents& Events() const { return *_events; }
    MenuEvents& GetMenuEvents() const { return *_menuEvents; }
    const GameConfigs& Configs() const { return *_configs; }
    TimeManager& Time() const { return *_time; }
    PlayerManager& GetPlayerManager() const { return *_playerManager; }
    RewardFactory& GetRewardFactory() const { return *_rewardFactory; }
    RatingManager& Rating() const { return *_rating; }
    Analytics& GetAnalytics() const { return *_analytics; }

    // Exists together with the player.
    CommonFXManager& FXManager() const { return *_fxManager; }

    // Reloads the scene "Game" and starts the menu music.
    void LoadMainMenuFromGame(MenuType menuType);

    // For the persistent root and the boot.
    static Ref<App> Create(std::shared_ptr<const GameConfigs> configs);
    void InitPlayer();
    void Destroy();

private:
    void Init(std::shared_ptr<const GameConfigs> configs);
    void OnPause(bool isPaused);

    static inline Ref<App> _instance;

    std::shared_ptr<const GameConfigs> _configs;
    std::shared_ptr<AppEvents> _events;
    std::shared_ptr<MenuEvents> _menuEvents;
    Ref<TimeManager> _time;
    Ref<PlayerManager> _playerManager;
    Ref<RewardFactory> _rewardFactory;
    Ref<RatingManager> _rating;
    Ref<Analytics> _analytics;
    Ref<CommonFXManager> _fxManager;
    Ref<Player> _player;
};

}  // namespace pelrook
