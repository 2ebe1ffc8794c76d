// The application root: the way to the player, the tables, the clock and the application-wide hubs. It only
// forward-declares what it holds, so every floor may include it. A reboot replaces it as a whole.
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace pelrook {

class CommonFXManager;
class GameConfigs;
class PelrookAnalytics;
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

    AppEvents& Events() const { return *_events; }
    MenuEvents& GetMenuEvents() const { return *_menuEvents; }
    const GameConfigs& Configs() const { return *_configs; }
    TimeManager& Time() const { return *_time; }

private:
    static inline Ref<App> _instance;

    std::shared_ptr<const GameConfigs> _configs;
    std::shared_ptr<AppEvents> _events;
    std::shared_ptr<MenuEvents> _menuEvents;
    Ref<TimeManager> _time;
    Ref<Player> _player;
};

}  // namespace pelrook
