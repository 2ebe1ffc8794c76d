/*
 * Wires a popup of buttons to debug calls on the current player's managers. The gifts and clock
 * changes act at once on the running player; handlers that change cards or worlds also raise
 * _mustReloadMenu, which OnCloseButtonClicked reads to choose between closing the popup and
 * loading the scene again. The world buttons take another road: PreparedProfile builds a whole
 * save as JSON, and SetGameProgression starts the game again with it in place of the running
 * player's.
 */
#include "ui/meta/cheats/UIMenuCheat.h"

#include <fmt/core.h>

#include "app/App.h"
#include "app/Universe.h"
#include "common/SceneSwitcher.h"
#include "data/GameConfigs.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/profile/PlayerProfile.h"
#include "player/quests/NonLevelQuestManager.h"
#include "player/timed/PlayerIdleRewardsManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/battle/UIMenuPausePanel.h"
#include "ui/framework/UIGameButton.h"
#include "ui/meta/stats/UIStatsPanel.h"

namespace pelrook {
namespace {

// PreparedProfile clamps to this range. The first world is left out, as it has no earlier world to
// complete.
constexpr int FirstPreparedWorld = 2;
constexpr int LastPreparedWorld = 5;
constexpr int PreparedCoinsPerWorld = 2500;
constexpr int PreparedRubies = 300;

// Fetched afresh for each use and never kept, because a reset replaces the save that the player
// stands for.
Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

// A world that is over: every stage open and won, its hero standing on the last one.
std::shared_ptr<WorldProfile> CompletedWorld(const std::string& worldId, const std::string& heroId, int lastIndex) {
    auto world = std::make_shared<WorldProfile>();
    world->Id = worldId;
    world->LastUnlockedLevelIndex = lastIndex;
    // The three indices count from 0 and are equal here, so a world of ten stages has 9 in each.
    world->LastCompletedLevelIndex = lastIndex;
    world->LastSelectedLevelIndex = lastIndex;
    world->Completed = true;
    world->EndGameChestSpawned = 1;
    world->CurrentHeroId = heroId;
    return world;
}

}  // namespace

PELROOK_COMPONENT(UIMenuCheat);

Ref<UIMenuCheat> UIMenuCheat::Create() {
    return CreateFrom<UIMenuCheat>(Template);
}

void UIMenuCheat::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonClose, "Close");
    fields.Child(_buttonAddLootCoins, "AddCoins");
    fields.Child(_buttonAddLootRubies, "AddRubies");
    fields.Child(_buttonAddVictoryChest, "AddVictoryChest");
    fields.Child(_buttonAddWeaponsCards, "AddWeaponXP");
    fields.Child(_buttonIdleRewards, "IdleRewards");
    fields.Child(_buttonAddHeroXP, "AddHeroXP");
    fields.Child(_buttonIncreaseQuestProgress, "QuestProgress");
    fields.Child(_buttonForceQuestExpiration, "ExpireQuests");
    fields.Child(_buttonUnlockNextWorld, "UnlockNextWorld");
    fields.Child(_buttonDebugHUD, "DebugHUD");
    fields.Child(_buttonDebugHUDLabel, "DebugHUD/Label");
    fields.Child(_showVictoryRewards, "VictoryRewards");
    fields.Child(_buttonGotoLastLevel, "GoToLastLevel");
    fields.Child(_buttonStatsMenu, "StatsMenu");
    fields.Child(_buttonMissionsMenu, "MissionsMenu");
    fields.Child(_buttonLoadWorld2Progression, "World2");
    fields.Child(_buttonLoadWorld3Progression, "World3");
    fields.Child(_buttonLoadWorld4Progression, "World4");
    fields.Child(_buttonLoadWorld5Progression, "World5");
    fields.Child(_copyProgress, "CopyProgress");
    fields.Child(_buttonResetAchievements, "ResetAchievements");
}

void UIMenuCheat::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonClose->OnClick(this, &UIMenuCheat::OnCloseButtonClicked);
    // The back key does what the close button does, including the reload that a change may call
    // for.
    _buttonClose->ActivateOnBackKey();
    _buttonAddLootCoins->OnClick(this, &UIMenuCheat::OnAddLootCoinsButtonClicked);
    _buttonAddLootRubies->OnClick(this, &UIMenuCheat::OnAddLootRubiesButtonClicked);
    _buttonAddVictoryChest->OnClick(this, &UIMenuCheat::OnAddVictoryChestsButtonClicked);
    // Both XP buttons share one handler, so either of them raises the weapons and the heroes
    // together.
    _buttonAddWeaponsCards->OnClick(this, &UIMenuCheat::OnAddWeaponAndHeroXPButtonClicked);
    _buttonAddHeroXP->OnClick(this, &UIMenuCheat::OnAddWeaponAndHeroXPButtonClicked);
    _buttonIncreaseQuestProgress->OnClick(this, &UIMenuCheat::OnIncreaseDailyQuestMissionClicked);
    _buttonForceQuestExpiration->OnClick(this, &UIMenuCheat::OnForceDailyQuestExpirationClicked);
    _buttonUnlockNextWorld->OnClick(this, &UIMenuCheat::OnUnlockNextWorldButtonClicked);
    _buttonDebugHUD->OnClick(this, &UIMenuCheat::OnDebugHUDButtonClicked);
    _showVictoryRewards->OnClick(this, &UIMenuCheat::OnShowVictoryRewardsButtonClicked);
    _buttonGotoLastLevel->OnClick(this, &UIMenuCheat::OnGoToLevel10ButtonClicked);
    _buttonStatsMenu->OnClick(this, &UIMenuCheat::OnStatsButtonClicked);
    const std::pair<Ref<UIGameButton>, int> worldButtons[] = {{_buttonLoadWorld2Progression, 2},
                                                              {_buttonLoadWorld3Progression, 3},
                                                              {_buttonLoadWorld4Progression, 4},
                                                              {_buttonLoadWorld5Progression, 5}};
    // Each handler keeps its own copy of the number, since the array is gone by the time a button
    // is tapped.
    for (const auto& [button, world] : worldButtons)
        button->OnClick(this, [this, number = world] { OnLoadWorldProgressionButtonClicked(number); });
    _copyProgress->OnClick(this, &UIMenuCheat::OnCopyProgressionButtonClicked);
    _buttonResetAchievements->OnClick(this, &UIMenuCheat::OnResetAchievementsButtonClicked);
    _buttonIdleRewards->OnClick(this, &UIMenuCheat::OnIdleRewardsButtonClicked);
    _buttonStatsMenu->GetNode().SetActive(false);
    _buttonMissionsMenu->GetNode().SetActive(false);
    // The flag is static and outlives the popup, so a new popup must read it to start with the
    // right label.
    UpdateDebugHUDButtonLabel();
}

void UIMenuCheat::UpdateDebugHUDButtonLabel() {
    _buttonDebugHUDLabel->SetText(DebugHUD::ShowDebugHUD ? "HIDE DEBUG HUD" : "SHOW DEBUG HUD");
}

void UIMenuCheat::OnAddLootCoinsButtonClicked() {
    PlayerLootManager& wallet = CurrentPlayer().LootManager();
    wallet.Add("lootCoin", CheatCoins, TransactionReason::generic);
    wallet.Add("lootCheckpoint", CheatCheckpoints, TransactionReason::generic);
}

void UIMenuCheat::OnAddLootRubiesButtonClicked() {
    CurrentPlayer().LootManager().Add("lootRuby", CheatRubies, TransactionReason::generic);
}

// Goes through the whole config tables, so cards that the player does not own yet are passed to
// AddXP as well.
void UIMenuCheat::OnAddWeaponAndHeroXPButtonClicked() {
    Player& player = CurrentPlayer();
    for (const WeaponConfig* weapon : player.Configs().Weapons.GetConfigs())
        player.WeaponManager().AddXP(weapon->Id, CheatXP);
    for (const HeroConfig* hero : player.Configs().Heroes.GetConfigs()) player.HeroManager().AddXP(hero->Id, CheatXP);
    _mustReloadMenu = true;
}

void UIMenuCheat::OnForceDailyQuestExpirationClicked() {
    CurrentPlayer().GetNonLevelQuestManager().ForceExpiration();
}

void UIMenuCheat::OnUnlockNextWorldButtonClicked() {
    CurrentPlayer().WorldManager().DebugUnlockNextWorld();
    _mustReloadMenu = true;
}

void UIMenuCheat::OnDebugHUDButtonClicked() {
    DebugHUD::ShowDebugHUD = !DebugHUD::ShowDebugHUD;
    UpdateDebugHUDButtonLabel();
}

// The flag must be up before the close handler runs, or the popup would just hide and leave the
// old home screen behind it.
void UIMenuCheat::OnGoToLevel10ButtonClicked() {
    CurrentPlayer().WorldManager().DebugGoToLastLevel();
    _mustReloadMenu = true;
    OnCloseButtonClicked();
}

void UIMenuCheat::OnStatsButtonClicked() {
    UIStatsPanel::Create()->Show();
}

void UIMenuCheat::OnLoadWorldProgressionButtonClicked(int worldNumber) {
    SetGameProgression(PreparedProfile(worldNumber));
}

void UIMenuCheat::OnCopyProgressionButtonClicked() {
    // The clipboard is filled from the stored text, not from the player in memory, so saving first
    // is what makes the copy current.
    CurrentPlayer().Save();
    Device::SetClipboard(Preferences::GetString(App::ProfileVersion));
}

void UIMenuCheat::OnIdleRewardsButtonClicked() {
    CurrentPlayer().IdleRewardsManager().DebugForward1Hour();
}

// A change to the cards or the worlds shows only on a home screen built afresh.
void UIMenuCheat::OnCloseButtonClicked() {
    // The flag is never lowered, so one change is enough to reload however many other buttons were
    // tapped after it.
    if (_mustReloadMenu) return SceneSwitcher::Instance().LoadScene("Game");
    HideAndDestroy();
}

void UIMenuCheat::SetGameProgression(const std::string& profileJson) {
    // Stops running tweens first, so that none of them is still moving the old screens while the
    // game boots again.
    Tweens::KillAll();
    Universe::Instance().ResetSave(profileJson);
}

// The result depends on the config tables and the number alone; nothing is read from the current
// player.
std::string UIMenuCheat::PreparedProfile(int worldNumber) {
    const GameConfigs& tables = App::Instance().Configs();
    const std::vector<const HeroConfig*>& heroes = tables.Heroes.GetConfigs();
    // Turns a world number into a table index, which is also how many worlds come before it: 3
    // gives 2, so indices 0 and 1 are completed and index 2 is the open one.
    const int world = std::clamp(worldNumber, FirstPreparedWorld, LastPreparedWorld) - 1;

    PlayerProfile profile;
    // A save that starts in a later world must not count as one whose story is still to be shown.
    profile.Story.IntroSeen = true;
    // Heroes are dealt out in table order and wrap round: with three heroes, index 3 gets the
    // first again. An empty table gives an empty id instead of a division by zero.
    const auto heroOf = [&](int index) { return heroes.empty() ? "" : heroes[index % heroes.size()]->Id; };
    for (int index = 0; index < world; ++index) {
        const std::string& worldId = tables.Worlds.GetConfigByIndex(index).Id;
        // The index of the last stage, one less than the count: ten stages give 9, and a world
        // without stages gives -1.
        const int lastStage = static_cast<int>(tables.Levels.GetConfigs(worldId).size()) - 1;
        profile.Worlds.Worlds.push_back(CompletedWorld(worldId, heroOf(index), lastStage));
    }
    // Gets only its id and its hero; the progress fields keep their defaults, which is what sets
    // it apart from the completed worlds before it.
    auto current = std::make_shared<WorldProfile>();
    current->Id = tables.Worlds.GetConfigByIndex(world).Id;
    current->CurrentHeroId = heroOf(world);
    profile.Worlds.Worlds.push_back(current);
    // The three ids name the same world, so that selection, unlocking and last play agree on where
    // the player stands.
    profile.Worlds.LastSelectedWorldId = profile.Worlds.LastUnlockedWorldId = profile.Worlds.LastPlayedWorldId =
        current->Id;
    // Coins grow with the world number, 7500 for world 3, while the rubies are the same for each
    // world.
    profile.Loots.Loots["lootCoin"] = {"lootCoin", PreparedCoinsPerWorld * worldNumber};
    profile.Loots.Loots["lootRuby"] = {"lootRuby", PreparedRubies};
    return profile.ToJson();
}

}  // namespace pelrook
