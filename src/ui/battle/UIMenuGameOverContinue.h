// The popups of a battle's close calls: the offer to fight on after the hero has fallen, the wait for its video, and
// the confirmation that ends a level whose main quests are done.
#pragma once

#include "battle/BattleScreens.h"
#include "data/Enums.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class GameController;
class Slider;
class Text;
class UIGameButton;
class UIMenuHudPanel;

class UIMenuWatchAdStatus;

// Shows the battle's offer and forwards the player's choice; the offer itself keeps the time and the price. Any screen
// over it stops the clock.
class UIMenuGameOverContinue : public UIMenuPopup, public IContinuePopup {
public:
    void Init(GameOverContinueManager& offer) override;
    void ShowOffer() override { Show(); }
    void ShowPurchase(const std::shared_ptr<Reward>& reward) override;

    // The first revive of the player's life is free.
    bool IsFreeFirstReviveAvailable() const;
    bool IsFreeVideoAdReviveAvailable() const;
    void RefreshPurchaseButton(bool areAdsAvailable);

protected:
    void OnCreate() override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnPush() override;
    void OnPop() override;
    void OnUpdate() override;

    void Describe(Fields& fields) override;

private:
    // The story of a first fall covers the offer. It is pushed after the offer, so between the two pushes the offer
    // would take a tap that it must not: giving up there put the results under the story, whose button then did
    // nothing.
    bool IsStoryCovering() const;
    void OnPurchaseContinueButton();
    void OnPurchaseContinueWithAdsButton();
    void OnSkipContinueButton();
    void OnOfferEnded();
    void OnVideoFailed(const std::string& placementId, int errorCode, const std::string& errorMessage);
    void OpenRubyShop();

    Ref<UIGameButton> _purchaseContinueButton;
    Ref<UIGameButton> _purchaseContinueAdsButton;
    Ref<UIGameButton> _skipContinueButton;
    Ref<Slider> _progressBar;
    Ref<Text> _priceText;
    Ref<Text> _priceAdsText;
    Ref<Text> _descriptionText;
    Ref<Text> _levelText;
    Ref<Text> _remainingTurnText;
    Ref<UIMenuHudPanel> _menuHud;
    Ref<UIMenuWatchAdStatus> _watchAdStatusMenu;
    Ref<GameController> _gameController;
    Ref<GameOverContinueManager> _gameOverManager;
    Ref<UIMenu> _gameOverStory;
};

// Sits over the offer while the revive's video is asked for and played.
class UIMenuWatchAdStatus : public UIMenuPopup {
public:
    static constexpr float PlayVideoDelay = 0.3f;

    GameAdsPlacement Placement = GameAdsPlacement::None;

    void Init(GameAdsPlacement placement) { Placement = placement; }

protected:
    void OnCreate() override;
    Routine PushAnimationCR(bool skipAnim) override;
    void OnPush() override;
    void OnPop() override;

    void Describe(Fields& fields) override;

private:
    void PlayVideo();
    void OnCloseWatchAdStatus() { Hide(); }
    void OnVideoEnded(const std::string&) { Hide(); }
    void OnVideoPlayFailed(const std::string&, int, const std::string&) { Hide(); }

    Ref<Text> _watchAdStatusText;
    Ref<UIGameButton> _watchAdStatusCloseButton;

    // A close before the video starts cancels it.
    RoutineHandle _playVideo;
};

// Skip ends the level at once; close plays on.
class UIMainQuestCompletedPopup : public UIMenuPopup {
public:
    static constexpr const char* Template = "UI/MainQuestCompletedPopup";

    static Ref<UIMainQuestCompletedPopup> Create(Action onSkipButtonClicked);
    void Init(Action onSkipButtonClicked) { _onSkipButtonClicked = std::move(onSkipButtonClicked); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void Describe(Fields& fields) override;

private:
    void OnSkipButtonClicked();
    void OnCloseButtonClicked() { HideAndDestroy(); }

    Ref<UIGameButton> _buttonSkip;
    Ref<UIGameButton> _buttonClose;
    Action _onSkipButtonClicked;
    bool _hasSkipped = false;
};

}  // namespace pelrook
