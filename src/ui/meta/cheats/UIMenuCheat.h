// The developers' popup, behind ten taps in the settings: wallet and card gifts, world progress, the clocks of the idle
// rewards and of the daily quests, prepared saves of later worlds, a copy of the save, and the battle's debug text.
// Every build has it. It is made for each use.
#pragma once

#include <string>

#include "ui/framework/UIMenu.h"

namespace pelrook {

class Text;
class UIGameButton;

class UIMenuCheat : public UIMenuPopup {
public:
    static constexpr const char* Template = "UI/UICheatPopup";

    // The player's coins, and the checkpoints that go with them.
    static constexpr int CheatCoins = 9999;
    static constexpr int CheatCheckpoints = 3;
    static constexpr int CheatRubies = 100;
    static constexpr int CheatXP = 10;

    // Flipped here for the whole run and never saved; nothing reads it.
    static inline bool ShowVicotryRewards = false;

    static Ref<UIMenuCheat> Create();

    // A whole save in which the worlds before this one (2 to 5) are completed, and this one is open and selected.
    static std::string PreparedProfile(int worldNumber);

    // Wipes every preference and boots again into this save.
    static void SetGameProgression(const std::string& profileJson);

    void UpdateDebugHUDButtonLabel();

    void OnAddLootCoinsButtonClicked();
    void OnAddLootRubiesButtonClicked();
    void OnAddVictoryChestsButtonClicked() {}
    void OnAddWeaponAndHeroXPButtonClicked();
    void OnIncreaseDailyQuestMissionClicked() { _mustReloadMenu = true; }
    void OnForceDailyQuestExpirationClicked();
    void OnUnlockNextWorldButtonClicked();
    void OnDebugHUDButtonClicked();
    void OnShowVictoryRewardsButtonClicked() { ShowVicotryRewards = !ShowVicotryRewards; }
    void OnGoToLevel10ButtonClicked();
    void OnStatsButtonClicked();
    void OnLoadWorldProgressionButtonClicked(int worldNumber);
    void OnCopyProgressionButtonClicked();
    void OnResetAchievementsButtonClicked() {}
    void OnIdleRewardsButtonClicked();
    void OnCloseButtonClicked();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<UIGameButton> _buttonClose;
    Ref<UIGameButton> _buttonAddLootCoins;
    Ref<UIGameButton> _buttonAddLootRubies;
    Ref<UIGameButton> _buttonAddVictoryChest;
    Ref<UIGameButton> _buttonAddWeaponsCards;
    Ref<UIGameButton> _buttonIdleRewards;
    Ref<UIGameButton> _buttonAddHeroXP;
    Ref<UIGameButton> _buttonIncreaseQuestProgress;
    Ref<UIGameButton> _buttonForceQuestExpiration;
    Ref<UIGameButton> _buttonUnlockNextWorld;
    Ref<UIGameButton> _buttonDebugHUD;
    Ref<UIGameButton> _showVictoryRewards;
    Ref<UIGameButton> _buttonGotoLastLevel;
    Ref<UIGameButton> _buttonStatsMenu;
    Ref<UIGameButton> _buttonMissionsMenu;
    Ref<UIGameButton> _buttonLoadWorld2Progression;
    Ref<UIGameButton> _buttonLoadWorld3Progression;
    Ref<UIGameButton> _buttonLoadWorld4Progression;
    Ref<UIGameButton> _buttonLoadWorld5Progression;
    Ref<UIGameButton> _copyProgress;
    Ref<UIGameButton> _buttonResetAchievements;
    Ref<Text> _buttonDebugHUDLabel;
    bool _mustReloadMenu = false;
};

}  // namespace pelrook
