/*
 * Drives the popup that offers a fallen hero another chance, the wait for its video, and the popup
 * that ends a finished level. OnPush starts the offer and its listeners; OnUpdate drains the bar
 * from the offer's clock, which pauses while the popup lacks focus. The buttons ask the manager to
 * accept or decline, and its events then bring OnOfferEnded, which closes the popup. Init must
 * therefore run before the popup is shown. The video wait sits on top and hides itself on close,
 * completion or failure.
 */
#include "ui/battle/UIMenuGameOverContinue.h"

#include "app/App.h"
#include "battle/GameController.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "common/audio/GameMusicManager.h"
#include "common/utils/InlineSprites.h"
#include "common/utils/RoutineExtensions.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/heroes/HeroData.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/wallet/TransactionReason.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/ads/GameAdsController.h"
#include "ui/battle/UIStorySelector.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/rewards/IRewardsController.h"
#include "ui/meta/wallet/UIMenuHudPanel.h"

namespace pelrook {
namespace {

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

}  // namespace

PELROOK_COMPONENT(UIMenuGameOverContinue);
PELROOK_COMPONENT(UIMenuWatchAdStatus);
PELROOK_COMPONENT(UIMainQuestCompletedPopup);

// The game controller is looked up on the offer's own node; if there is none, OnPush leaves the
// level title and turn count as they are.
void UIMenuGameOverContinue::Init(GameOverContinueManager& offer) {
    _gameOverManager = offer;
    _gameController = offer.GetNode().Get<GameController>();
}

void UIMenuGameOverContinue::ShowPurchase(const std::shared_ptr<Reward>& reward) {
    if (!Resources::Load<Node>(IRewardsController::Template)) {
        return Log::Warning("UIMenuGameOverContinue: there is no reward reveal to show the purchase");
    }
    CreateRewardsController({}).Show({reward}, {}, "", TransactionReason::iap);
}

// Completing the GameOver tutorial is what uses up the free revive. OnPurchaseContinueButton marks
// it when the revive is taken, so declining the offer leaves it for the next fall.
bool UIMenuGameOverContinue::IsFreeFirstReviveAvailable() const {
    return !CurrentPlayer().TutorialManager().IsTutorialCompleted(TutorialType::GameOver);
}

// The two free ways never overlap: while the first revive is unused, no video is offered.
bool UIMenuGameOverContinue::IsFreeVideoAdReviveAvailable() const {
    return GameConstant::AllowHealingVideo && !IsFreeFirstReviveAvailable();
}

// The free revive is free whatever becomes of the videos.
void UIMenuGameOverContinue::RefreshPurchaseButton(bool /*areAdsAvailable*/) {
    if (IsFreeFirstReviveAvailable()) {
        _priceText->SetText("CONTINUE\nFREE");
        return;
    }
    const LootProfile price = _gameOverManager->GetContinuePrice();
    _priceText->SetText(fmt::format("CONTINUE\n{}{}", price.Amount, InlineSprites::GetLootInlineSprite(price.LootId)));
}

void UIMenuGameOverContinue::OnCreate() {
    UIMenuPopup::OnCreate();
    _watchAdStatusMenu->GetNode().SetParent(GetNode());
    _purchaseContinueButton->OnClick(this, &UIMenuGameOverContinue::OnPurchaseContinueButton);
    _purchaseContinueAdsButton->OnClick(this, &UIMenuGameOverContinue::OnPurchaseContinueWithAdsButton);
    _skipContinueButton->OnClick(this, &UIMenuGameOverContinue::OnSkipContinueButton);
    _priceAdsText->SetText("CONTINUE\n" + InlineSprites::GetInlineSprite(InlineSprites::Video) + " Free");
}

// Focus comes back when a screen above has gone, and the clock then runs on. The check covers a
// popup that gains focus with no offer set.
void UIMenuGameOverContinue::OnFocusGained() {
    if (_gameOverManager) _gameOverManager->ResumeTimer();
    UIMenuPopup::OnFocusGained();
}

void UIMenuGameOverContinue::OnFocusLost() {
    if (_gameOverManager) _gameOverManager->PauseTimer();
}

void UIMenuGameOverContinue::OnPush() {
    if (!_gameOverManager) return Log::Warning("UIMenuGameOverContinue: there is no offer to show");
    Player& player = CurrentPlayer();
    // The video revive is offered for the first continue only; once ContinueCount is above 0, its
    // button is hidden.
    _purchaseContinueAdsButton->SetActive(IsFreeVideoAdReviveAvailable() && _gameOverManager->ContinueCount() == 0);
    if ((_menuHud = Scenes::FindComponent<UIMenuHudPanel>())) _menuHud->Show();
    _gameOverManager->StartOffer();
    _progressBar->SetValue(1);
    const Tracked* life = WhileShown();
    _gameOverManager->OfferAcceptedEvent.Subscribe(life, this, &UIMenuGameOverContinue::OnOfferEnded);
    _gameOverManager->OfferDeclinedEvent.Subscribe(life, this, &UIMenuGameOverContinue::OnOfferEnded);

    // As much as the revive heals.
    const HeroData* hero = player.HeroManager().GetHeroData(player.WorldManager().GetCurrentWorldHeroId());
    const int hpMax = hero ? hero->GetHPMax() : 0;
    // With a share of 0.5, 90 HP gives 45. A hero without data counts as 0 HP, and the floor of 1
    // then keeps the text at +1.
    const int heal = std::max(1, RoundToInt(GameConstant::GameOverContinueHealPercent * static_cast<float>(hpMax)));
    _descriptionText->SetText(fmt::format("+{}{}", heal, InlineSprites::GetInlineSprite(InlineSprites::Heart)));
    if (_gameController) {
        _levelText->SetText(_gameController->LevelTitle());
        _remainingTurnText->SetText(
            fmt::format("<size=+20> {} </size> remaining turns", _gameController->State().RemainingTurns()));
    }
    RefreshPurchaseButton(true);

    GameAdsEvents& ads = GameAdsController::Instance().Events;
    ads.VideoPlayFailedEvent.Subscribe(life, this, &UIMenuGameOverContinue::OnVideoFailed);
    ads.VideoLoadingFailedEvent.Subscribe(life, this, &UIMenuGameOverContinue::OnVideoFailed);

    // The flag is saved before the story opens, so quitting in the middle of it does not bring it
    // back at the next fall.
    if (!player.IsStoryGameOverSeen()) {
        player.SetStoryGameOverSeen(true);
        player.Save();
        const Ref<UIMenuStory> story = UIMenuStory::Create(UIMenuStory::GameOverPath, UIMenuStory::GameOverId);
        _gameOverStory = story;
        story->Show();
    }
}

void UIMenuGameOverContinue::OnPop() {
    if (_menuHud) _menuHud->Hide();
}

// The elapsed time becomes a share of the whole offer and the bar shows the rest: a quarter gone
// leaves it at 0.75.
void UIMenuGameOverContinue::OnUpdate() {
    if (!_gameOverManager || !_gameOverManager->IsOfferActive()) return;
    const float elapsed = _gameOverManager->GetElapsedTime() / GameOverContinueManager::GameOverContinueDuration;
    _progressBar->SetValue(Lerp(1.0f, 0.0f, elapsed));
}

void UIMenuGameOverContinue::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_purchaseContinueButton, "Purchase");
    fields.Child(_purchaseContinueAdsButton, "PurchaseAds");
    fields.Child(_skipContinueButton, "Skip");
    fields.Child(_progressBar, "Progress");
    fields.Child(_priceText, "Purchase/Label");
    fields.Child(_priceAdsText, "PurchaseAds/Label");
    fields.Child(_descriptionText, "Description");
    fields.Child(_levelText, "LevelTitle");
    fields.Child(_remainingTurnText, "RemainingTurns");
    fields.Child(_watchAdStatusMenu, "WatchAdStatus");
}

// Holds from the story's creation until its node is marked for destruction. With no story shown,
// the reference is null and the buttons work.
bool UIMenuGameOverContinue::IsStoryCovering() const {
    return _gameOverStory && !_gameOverStory->GetNode().IsDoomed();
}

// A press ends in the free revive, a revive paid with loot, or a question that leads to the shop.
// The question leaves the offer active, so the player can come back and press again.
void UIMenuGameOverContinue::OnPurchaseContinueButton() {
    if (!_gameOverManager || !_gameOverManager->IsOfferActive() || !HasFocus() || IsStoryCovering()) return;
    if (IsFreeFirstReviveAvailable()) {
        // Marked and saved before the revive, so that a restart right after it does not hand out
        // the free one again.
        CurrentPlayer().TutorialManager().OnTutorialCompleted(TutorialType::GameOver);
        CurrentPlayer().Save();
        return _gameOverManager->AcceptOffer(false);
    }
    const LootProfile price = _gameOverManager->GetContinuePrice();
    if (CurrentPlayer().LootManager().CanAfford(price.LootId, price.Amount)) {
        // Spending comes before accepting: if it fails, no revive is given and the offer stays
        // open.
        if (!_gameOverManager->TryExpenseOffer())
            return Log::Warning("Accept continue offer should not failed at this point...");
        // The rubies are spent for good, as a revive that a video paid for is saved.
        CurrentPlayer().Save();
        return _gameOverManager->AcceptOffer(true);
    }
    const Ref<UIConfirmationPopup> confirmation = UIConfirmationPopup::Create();
    confirmation->Init("NOT ENOUGH RUBIES", "You don't have enough rubies.\n\nWould you like to buy some in the shop?",
                       "SHOP",
                       {this,
                        [this, confirmation] {
                            if (confirmation) confirmation->InstantHideAndDestroy();
                            OpenRubyShop();
                        }},
                       false);
    confirmation->Show();
}

void UIMenuGameOverContinue::OpenRubyShop() {
    MetaScreens::ShowShop(ShopSection::Rubies);
}

void UIMenuGameOverContinue::OnPurchaseContinueWithAdsButton() {
    if (!_gameOverManager || !_gameOverManager->IsOfferActive() || !IsFreeVideoAdReviveAvailable()) return;
    if (IsStoryCovering()) return;
    // Set before Show, because PlayVideo reads the placement later, after the push animation and
    // the delay.
    _watchAdStatusMenu->Placement = GameAdsPlacement::HeroRevive;
    _watchAdStatusMenu->Show();
}

void UIMenuGameOverContinue::OnSkipContinueButton() {
    if (_gameOverManager && _gameOverManager->IsOfferActive() && HasFocus() && !IsStoryCovering())
        _gameOverManager->DeclineOffer();
}

// Runs for acceptance and refusal alike. The offer can end while the video wait is on top of the
// stack, so the wait is hidden first and the offer popped after it.
void UIMenuGameOverContinue::OnOfferEnded() {
    if (_watchAdStatusMenu && GetStack().Peek() == _watchAdStatusMenu) _watchAdStatusMenu->Hide();
    Pop();
}

// A failed video ends nothing here: the offer stays as it is and only the paid button's label is
// redrawn.
void UIMenuGameOverContinue::OnVideoFailed(const std::string&, int, const std::string&) {
    RefreshPurchaseButton(false);
}

void UIMenuWatchAdStatus::OnCreate() {
    UIMenuPopup::OnCreate();
    _watchAdStatusCloseButton->OnClick(this, &UIMenuWatchAdStatus::OnCloseWatchAdStatus);
}

// The video is asked for PlayVideoDelay, 0.3 seconds, after the popup has finished coming in. The
// handle is kept so that OnPop can still cancel it.
Routine UIMenuWatchAdStatus::PushAnimationCR(bool skipAnim) {
    co_await UIMenuPopup::PushAnimationCR(skipAnim);
    _playVideo = RoutineExtensions::Execute(Ref<Component>(this), PlayVideoDelay, [this] { PlayVideo(); });
}

void UIMenuWatchAdStatus::OnPush() {
    const Tracked* life = WhileShown();
    GameAdsEvents& ads = GameAdsController::Instance().Events;
    ads.VideoPlayFailedEvent.Subscribe(life, this, &UIMenuWatchAdStatus::OnVideoPlayFailed);
    ads.VideoClosedEvent.Subscribe(life, this, &UIMenuWatchAdStatus::OnVideoEnded);
    ads.VideoRewardCompletedEvent.Subscribe(life, this, &UIMenuWatchAdStatus::OnVideoEnded);
}

void UIMenuWatchAdStatus::OnPop() {
    _playVideo.Stop();
}

void UIMenuWatchAdStatus::PlayVideo() {
    GameAdsController::Instance().PlayRewardedVideo(Placement);
}

void UIMenuWatchAdStatus::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_watchAdStatusText, "Message");
    fields.Child(_watchAdStatusCloseButton, "Close");
}

Ref<UIMainQuestCompletedPopup> UIMainQuestCompletedPopup::Create(Action onSkipButtonClicked) {
    Ref<UIMainQuestCompletedPopup> popup = CreateFrom<UIMainQuestCompletedPopup>(Template);
    popup->Init(std::move(onSkipButtonClicked));
    return popup;
}

void UIMainQuestCompletedPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonSkip->OnClick(this, &UIMainQuestCompletedPopup::OnSkipButtonClicked);
    _buttonClose->OnClick(this, &UIMainQuestCompletedPopup::OnCloseButtonClicked);
    _buttonClose->ActivateOnBackKey();
}

// The results come up over it, a moment later: a second press must not end the level again.
void UIMainQuestCompletedPopup::OnSkipButtonClicked() {
    // The exchange returns the old value: false for the first press, which goes on, and true for
    // later ones, which stop here. It is never set back, so each popup can skip once.
    if (std::exchange(_hasSkipped, true)) return;
    _buttonSkip->SetInteractable(false);
    GameMusicManager::Instance().StopMusic();
    if (_onSkipButtonClicked) _onSkipButtonClicked();
}

void UIMainQuestCompletedPopup::OnUpdate() {
    // The back key is polled only with focus, so a press meant for a screen above does not close
    // this one too.
    if (HasFocus()) _buttonClose->CheckKeyDown();
}

void UIMainQuestCompletedPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonSkip, "SkipButton");
    fields.Child(_buttonClose, "Close");
}

}  // namespace pelrook
