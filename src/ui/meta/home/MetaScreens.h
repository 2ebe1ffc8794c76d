// The screens that the home screen opens, found by their templates. Each is made once, under the application canvas,
// and kept for the next time. A screen whose template is missing is not opened, and says so in the log.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"

namespace pelrook {

class UIMenu;

enum class ShopSection { Top, Coins, Rubies };

// The shop, opened at one of its sections. It shows itself, unless it is on the menu stack already.
class IShopScreen {
public:
    virtual ~IShopScreen() = default;

    virtual void ShowSection(ShopSection section) = 0;
};

// The briefing before a stage: the stage, what Play does and what closing it does.
class IPreFightScreen {
public:
    virtual ~IPreFightScreen() = default;

    virtual void Init(const std::string& worldId, int levelIndex, Action onPlay, Action onClose) = 0;
};

// The weapons screen, which marks its cards against the monsters of a stage.
class IStageWeaponsScreen {
public:
    virtual ~IStageWeaponsScreen() = default;

    virtual void Init(const std::vector<std::string>& monsterIds) = 0;
};

namespace MetaScreens {

inline constexpr const char* Heroes = "UI/UIHeroesPanel";
inline constexpr const char* Weapons = "UI/UIWeaponsPanel";
inline constexpr const char* Shop = "UI/UIShopPanel";
inline constexpr const char* Settings = "UI/UIMenuSettingsPanel";
inline constexpr const char* Stats = "UI/UIStatsPanel";
inline constexpr const char* DailyQuests = "UI/UIDailyQuestsPanel";
inline constexpr const char* PreFight = "UI/UIPreFightPanel";

// The kept screen of that template, made now if need be and put away until its Show; null, with a warning, when there
// is no such screen. A screen that is made afresh each time (the worlds list) is not kept.
Ref<UIMenu> Find(const std::string& templatePath, bool keep = true);

// Shows the screen; false when there is none.
bool Show(const std::string& templatePath, bool keep = true);

void ShowShop(ShopSection section);

}  // namespace MetaScreens

}  // namespace pelrook
