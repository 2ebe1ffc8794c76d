// What a fight shows over the board: the level's quests and the King Tokens they pay, the turns left, the running
// combo, the loot counters, the "LAST TURN!" and victory banners, the weapon bar, the pause and skip buttons and the
// tutorials. It is part of the scene "Game" and serves one level, since the scene is loaded afresh after each.
//
// Nothing here but real controls takes a tap, so that a tap on the board finds the touch zone alone.
#pragma once

#include <string>
#include <vector>

#include "battle/BattleScreens.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class CanvasGroup;
class Character;
class DebugHUD;
class GameStats;
class Image;
class Text;
class UIGameButton;
class UIGameIntroPanel;
class UIGameWeaponSelector;
class UILevelQuestBox;
class UILevelTopBar;
class UIMenuGameHudPanel;
class UIMenuPausePanel;
class UISpecialPowerBar;

// Slides the skip button in once the main quests are done; a press asks for confirmation and then ends the level.
class UISkipButtonPanel : public Component {
public:
    static constexpr float SlideSeconds = 0.2f;

    // The horizontal pivot that puts the panel beside the screen's right edge.
    static constexpr float HiddenPivot = -2;

    void Init(GameController& gameController);
    void Show();
    void Hide(bool instant);
    void MaybeCompleteTweener() { _visibilityTweener.Complete(); }
    void OnSkipButtonClicked();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<UIGameButton> _skipButton;
    Tween _visibilityTweener;
    Ref<GameController> _gameController;
};

class UIGameHUD : public Component, public IBattleHud {
public:
    static constexpr float CounterOffset = 2.15f;
    static constexpr float TransitionDuration = 0.25f;
    static constexpr float CounterSeconds = 0.3f;
    static constexpr float CounterShownSeconds = 2;
    static constexpr const char* LastTurnText = "LAST TURN!";

    // ---- Called by the fight
    void Init(GameController& controller) override;
    void UpdateDebugHUD() override;
    void HideHUD() override;
    void UpdateWeapons(const std::vector<WeaponData*>& weapons) override;
    void ShowWeaponsMenu() override;
    void HideWeapons(bool instantHide) override;
    void ActiveWeaponsMenu() override;
    void DeactivateWeaponsMenu() override;
    void ShowSkipButton() override;
    void HideSkipButton(bool instantHide) override;
    void ShowTutorialQuestButton() override;
    void HideTutorialQuestButton() override;
    void ShowTutorial(TutorialType type) override;
    void StartLastTurnAnim() override;
    bool IsLevelLastTurnAnimOver() const override { return !_levelLastTurnSequence.IsRunning(); }
    void ShowVictoryBanner() override;

    // Parks the top bar, the pause button, the victory banner and the counters off screen. Init does it, and a second
    // call keeps the resting places of the first.
    void PrepareTransition();

    // The level's intro calls it when it has played; the action runs once the pause button is in.
    void ShowHUD(Action onHUDShown);

    void SetRemainingTurn(int turns);
    void HideCombo();
    void UpdateHero(Character& hero, GameState& gameState, GameEvents& gameEvents);
    void UpdateBoosts(const std::vector<std::string>&) {}
    void StartGameLevelStartedAnim() {}

    // ---- Its handlers
    void OnLootDrop(Vec3 position, const std::string& lootId);
    void OnComboUpdated(int comboCount);
    void OnRoundStarted(int) {}
    void OnRoundEnded();
    void OnSpecialPowerUpdated();

    // What a combo of so many hits shows.
    static std::string ComboText(int comboCount);
    static std::string ComboDetails(int comboCount);
    static const std::string& ComboName(int comboCount);
    static Color RemainingTurnColor(int turns);

    UIGameWeaponSelector& WeaponSelector() const { return *_weaponSelector; }
    UIMenuPausePanel& PausePanel() const { return *_pausePanel; }

protected:
    void Describe(Fields& fields) override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct Counter {
        Ref<Node> Box;
        float TargetX = 0;
        Tween Slide;
        bool IsShown = false;
    };

    void ShowPauseMenu();
    void OnStartTutorialQuestsButtonClicked();
    void OnSpecialPowerButtonClicked();
    void InitQuestBoxes();
    void InitKingTokenRewards();
    void ShowCounter(Counter& counter);
    void HideCounter(Counter& counter);
    void SendTutorialEnded();

    Ref<Node> _hero;
    Ref<UIGameWeaponSelector> _weaponSelector;
    Ref<UILevelTopBar> _topBar;
    Ref<UISpecialPowerBar> _specialPowerBar;
    Ref<UIGameButton> _specialPowerButton;
    Ref<Text> _comboText;
    Ref<Text> _comboNameText;
    Ref<Text> _comboDetailsText;
    Ref<Text> _remainingTurnText;
    Ref<Text> _turnsCaption;
    Ref<UIGameButton> _pauseButton;
    Ref<UIMenuPausePanel> _pausePanel;
    Ref<UIGameIntroPanel> _introPanel;
    Ref<UIMenuGameHudPanel> _gameHudPabel;
    Ref<DebugHUD> _debugHUD;
    Ref<CanvasGroup> _victoryBanner;
    Ref<Text> _levelStateText;
    Ref<UILevelQuestBox> _mainQuest1Box;
    Ref<UILevelQuestBox> _mainQuest2Box;
    Ref<UILevelQuestBox> _secondaryQuestBox;
    Ref<Image> _kingTokenMainImage;
    Ref<Image> _kingTokenSecondaryImage;
    Ref<Text> _kingTokenMainText;
    Ref<Text> _kingTokenSecondaryText;
    Ref<UISkipButtonPanel> _skipButtonPanel;
    Ref<Node> _tutorialParent;
    Ref<UIGameButton> _tutorialQuestsInfoButton;

    Ref<GameController> _gameController;
    GameEvents* _gameEvents = nullptr;
    Ref<GameState> _gameState;
    std::shared_ptr<LevelData> _level;
    float _pauseButtonTargetY = 0;
    float _levelBarTargetY = 0;
    float _victoryBannerTargetY = 0;
    bool _isTransitionPrepared = false;
    Counter _rubyCounter;
    Counter _ktCounter;
    Sequence _levelLastTurnSequence;
};

}  // namespace pelrook
