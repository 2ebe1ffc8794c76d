// A stage played without the game's screens: the real App, player and battle, a camera, a touch zone, and screens
// that only note what they are asked to show. The fight's tests use it, and so does the fuzzer of the tables.
#pragma once

#include <functional>

#include "battle/GameController.h"
#include "battle/loot/ILootBar.h"
#include "support/Journal.h"

namespace pelrook {

class Player;

class FakeBattleScreens : public Component,
                          public IBattleHud,
                          public IBattleIntroPanel,
                          public IContinuePopup,
                          public IResultsPopup {
public:
    // Of intro, bossIntro, tutorial:TYPE, lastTurn, skipButton, offer, purchase, hideHud, victory and results.
    Journal Shown;
    bool AreWeaponsShown = false;
    bool AreResultsShown = false;

    // Set to keep the level waiting. A tutorial that is held stays open until the test sends TutorialEnded.
    bool HoldsTutorials = false;
    bool HoldsLastTurnBanner = false;

    void Init(GameController& controller) override { _controller = controller; }
    void UpdateDebugHUD() override {}
    void HideHUD() override { Shown.Note("hideHud"); }
    void UpdateWeapons(const std::vector<WeaponData*>&) override {}
    void ShowWeaponsMenu() override { AreWeaponsShown = true; }
    void HideWeapons(bool) override { AreWeaponsShown = false; }
    void ActiveWeaponsMenu() override {}
    void DeactivateWeaponsMenu() override {}
    void ShowSkipButton() override { Shown.Note("skipButton"); }
    void HideSkipButton(bool) override {}
    void ShowTutorialQuestButton() override {}
    void HideTutorialQuestButton() override {}
    void ShowTutorial(TutorialType type) override;
    void StartLastTurnAnim() override { Shown.Note("lastTurn"); }
    bool IsLevelLastTurnAnimOver() const override { return !HoldsLastTurnBanner; }
    void ShowVictoryBanner() override { Shown.Note("victory"); }

    void StartAnim(bool isBossFight) override { Shown.Note(isBossFight ? "bossIntro" : "intro"); }
    bool IsAnimOver() const override { return true; }

    void Init(GameOverContinueManager&) override {}
    void ShowOffer() override;
    void ShowPurchase(const std::shared_ptr<Reward>&) override { Shown.Note("purchase"); }

    void ShowResults(const std::shared_ptr<LevelData>&, GameState&) override;

private:
    Ref<GameController> _controller;
};

// The scene has one for each currency, with the HUD's tag.
class FakeLootBar : public ILootBar {
public:
    // The size of its burst for each particle that has arrived, and "all" after the last.
    Journal Arrived;

    void OnLootParticleReceived(int particleCount) override { Arrived.Note(std::to_string(particleCount)); }
    void OnAllLootParticleCollected() override { Arrived.Note("all"); }
};

struct BattleStage {
    Ref<GameController> Game;
    Ref<FakeBattleScreens> Screens;
};

// Loads a scene of the battle alone, moves the default hero to the world when it has none, and starts the stage as the
// home screen does; the level is then in its intro. The step runs a frame.
BattleStage StartStage(Player& player, const std::string& worldId, int levelIndex, uint64_t seed,
                       const std::function<void()>& step);

}  // namespace pelrook
