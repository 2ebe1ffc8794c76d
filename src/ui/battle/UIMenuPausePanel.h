// The pause screen of a fight with its volumes, the popup that confirms leaving the level, the two panels that the
// notification strip could slide in, and the developers' text of the level's tuning.
//
// Pausing only keeps taps off the board: the monsters, the turning area and the clock go on.
#pragma once

#include <string>

#include "ui/framework/UIMenu.h"
#include "ui/framework/Widgets.h"

namespace pelrook {

class GameState;
class GameStats;
class Image;
class Slider;
class Text;
class UIGameButton;
struct GameEvents;
struct MiniMapState;
struct WeaponConfig;

// An instance in the HUD that Show and Hide push and pop, any number of times in a level.
class UIMenuPausePanel : public UIMenuPopup {
public:
    void Init(GameEvents& gameEvents, GameStats& gameStats, GameState& gameState, Action onHide);

    // "Victory in" counts the turn being played.
    static std::string RemainingTurnText(int remainingTurns);

    void OnCloseButtonClicked();
    void OnQuitButtonClicked();
    void OnMusicUpdated(float musicVolume01);
    void OnSoundFXUpdated(float soundVolume01);
    void OnSoundEndDrag();

protected:
    void Describe(Fields& fields) override;
    void OnPush() override;

private:
    Ref<UIGameButton> _buttonClose;
    Ref<UIGameButton> _buttonQuit;
    Ref<Slider> _musicSlider;
    Ref<Slider> _soundSlider;
    Ref<Text> _levelText;
    Ref<Text> _remainingTurnText;
    GameEvents* _gameEvents = nullptr;
    Ref<GameState> _gameState;
    GameStats* _gameStats = nullptr;
    Action _onHide;
    float _previousValue = 0;
};

// Leaving loses the level's loot and, in a world not yet completed, steps back one stage.
class UIAbandonGamePopup : public UIMenuPopup {
public:
    static Ref<UIAbandonGamePopup> Create() { return CreateFrom<UIAbandonGamePopup>("UI/UIAbandonGamePopup"); }

    void Init(GameEvents& gameEvents, GameState& gameState, GameStats& gameStats);
    void OnQuitButtonClicked();

    // What the world map is told of an abandon, with the frontier as it was before.
    static MiniMapState AbandonState(const GameState& gameState, int lastUnlockedLevelIndex, bool isWorldCompleted);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<UIGameButton> _cancelButton;
    Ref<UIGameButton> _quitButton;
    Ref<Text> _messageLabel;
    Ref<GameState> _gameState;
    GameEvents* _gameEvents = nullptr;
    GameStats* _gameStats = nullptr;
    bool _hasQuit = false;
};

// Nothing in the game slides these in at present.
class UINotificationQuestCompleted : public UINotificationPanel {
public:
    void Init(const std::string& monsterId);
    void OnShown() override;

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Image> _monsterImage;
    Ref<Image> _missionSliderFillImage;
    Ref<Text> _text;
    Ref<Slider> _slider;
};

class UINotificationNewWeapon : public UINotificationPanel {
public:
    void Init(const WeaponConfig& weapon);
    void OnShown() override;

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Image> _weaponShadowImage;
    Ref<Image> _missionSliderFillImage;
};

// Shown only while the developers' switch is on, which the cheat popup flips.
class DebugHUD : public Component {
public:
    static inline bool ShowDebugHUD = false;

    void SetText(std::string text);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override { GetNode().SetActive(ShowDebugHUD); }

private:
    Ref<Text> _label;
};

}  // namespace pelrook
