/*
 * Runs the donation chest of a world page, from its looks to the payment. The chest component
 * plays the animation for the manager's state and lets the button be tapped when there is
 * something to collect; the widget around it adds the caption and the sparkles, opens the popup
 * and binds its three buttons. Both follow the same idle-rewards manager and redraw on its update
 * event. The widget holds the open popup in one reference, which prevents a second popup and is
 * tested before the popup is touched, since a video may end after it has closed.
 */
#include "ui/map/idle/UIMiniMapIdleRewards.h"

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/RoutineExtensions.h"
#include "data/GameConstant.h"
#include "data/LootConfigs.h"
#include "engine/animation/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/Rewards.h"
#include "player/timed/PlayerIdleRewardsManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/wallet/TransactionReason.h"
#include "player/worlds/WorldData.h"
#include "services/ads/GameAdsController.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIGameButton.h"
#include "ui/map/idle/UIIdleRewardsPopup.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/rewards/IRewardsController.h"
#include "ui/meta/wallet/UIMenuHudPanel.h"

namespace pelrook {
namespace {

// How long the video button stays off after a tap, in seconds.
constexpr float VideoRepeatDelay = 0.1f;

PlayerIdleRewardsManager& IdleRewards() {
    return App::Instance().GetPlayer().IdleRewardsManager();
}

// The reveal's picture of the chest, as the popup shows it.
std::string ChestPicture(const PlayerIdleRewardsManager& manager) {
    if (!manager.AreRewardsAvailable()) return "idle_reward_chest_sleep";
    return manager.AreRewardsMaxed() ? "idle_reward_chest_full" : "idle_reward_chest_ready";
}

}  // namespace

PELROOK_COMPONENT(UIChestIdleRewards);
PELROOK_COMPONENT(UIMiniMapIdleRewards);

// ---- The chest

void UIChestIdleRewards::Describe(Fields& fields) {
    fields.Sibling(Button);
    fields.Child(_chestImage, "Chest");
    fields.Sibling(_animator);
}

void UIChestIdleRewards::OnCreate() {
    _idleRewardsManager = IdleRewards();
}

void UIChestIdleRewards::OnEnable() {
    if (!_idleRewardsManager) return;
    _idleRewardsManager->Events.IdleRewardChestUpdatedEvent.Subscribe(WhileEnabled(), this,
                                                                      &UIChestIdleRewards::OnIdleRewardChestUpdated);
    // Catches up with changes that came while the chest was disabled and not subscribed.
    UpdateContent();
}

void UIChestIdleRewards::OnIdleRewardChestUpdated() {
    UpdateContent();
}

void UIChestIdleRewards::UpdateContent() {
    if (!_idleRewardsManager) return;
    // The animation is skipped while the node is inactive or the animator is off; the button is
    // brought up to date in either case.
    if (GetNode().IsActive() && _animator->IsEnabled()) {
        _animator->Play(!_idleRewardsManager->AreRewardsAvailable() ? "Sleep"
                        : _idleRewardsManager->AreRewardsMaxed()    ? "Full"
                                                                    : "Ready");
    }
    UpdateButton();
}

void UIChestIdleRewards::UpdateButton() {
    Button->SetInteractable(_idleRewardsManager && _idleRewardsManager->AreRewardsAvailable());
    Button->SetDisabledExplanation("No donations to collect yet!");
}

// ---- The widget

void UIMiniMapIdleRewards::Describe(Fields& fields) {
    fields.Sibling(_canvas);
    fields.Child(_chestIdleRewards, "IdleChest");
    fields.Child(_collectText, "Collect");
}

void UIMiniMapIdleRewards::OnCreate() {
    _idleRewardsManager = IdleRewards();
    _chestIdleRewards->Button->OnClick(this, &UIMiniMapIdleRewards::OnChestButtonClicked);
}

// The reward controller may be null, in which case the loot is paid without a reveal. It is held
// as a plain pointer and must stay alive as long as claims can be made. The world has to be stored
// before UpdateDisplay, which asks whether it is unlocked.
void UIMiniMapIdleRewards::Init(IRewardsController* menuRewardController, WorldData& worldData) {
    _menuRewardController = menuRewardController;
    _idleRewardsManager = IdleRewards();
    _worldData = worldData;
    // The chest itself is turned on or off here; UpdateDisplay asks CanShowChest again, but for
    // the caption.
    _chestIdleRewards->SetActive(CanShowChest());
    UpdateDisplay();
}

bool UIMiniMapIdleRewards::IsUnlocked() const {
    return _worldData && _worldData->IsUnlocked;
}

bool UIMiniMapIdleRewards::CanShowChest() {
    // Reaching the needed count is enough: were it 3, the chest would show from the third game
    // played.
    return App::Instance().GetPlayer().StatsManager().GetGamePlayedCount() >= GameConstant::ShowShopVictoryCountNeeded;
}

void UIMiniMapIdleRewards::UpdateDisplay() {
    if (!_idleRewardsManager) return;
    _collectText->SetEnabled(_idleRewardsManager->AreRewardsAvailable() && CanShowChest());
    if (_idleRewardsManager->AreRewardsMaxed()) {
        // Update events may repeat while the donation stays full, so an effect that already exists
        // is kept. A locked world gets no sparkles, however full the chest is.
        if (!_chestReadyFX && IsUnlocked()) ShowReadyFX();
    } else if (_chestReadyFX) {
        _chestReadyFX->Destroy();
        // Cleared so that the next full donation creates a new effect.
        _chestReadyFX = {};
    }
}

void UIMiniMapIdleRewards::ShowReadyFX() {
    _chestReadyFX = Instantiate<Node>(ReadyFXTemplate, _chestIdleRewards->GetNode());
    // If the effect could not be created the reference stays empty, and the next UpdateDisplay of
    // a full chest tries again.
    if (!_chestReadyFX) return;
    _chestReadyFX->SetLocalPosition(Vec3(0));
    _chestReadyFX->SetLocalScale(1);
    // An effect born while the page is out of focus stays hidden until OnFocusGained turns it on.
    _chestReadyFX->SetActive(_hasFocus);
}

// Hides by alpha and interaction and leaves the node active, so the subscriptions made in OnEnable
// go on. The sparkles are switched separately and also need the focus.
void UIMiniMapIdleRewards::SetVisible(bool isVisible) {
    _canvas->SetAlpha(isVisible ? 1 : 0);
    _canvas->Interactable = isVisible;
    if (_chestReadyFX) _chestReadyFX->SetActive(isVisible && _hasFocus);
    if (isVisible) UpdateDisplay();
}

Vec3 UIMiniMapIdleRewards::GetChestPosition() const {
    return _chestIdleRewards->GetNode().Position();
}

void UIMiniMapIdleRewards::OnFocusGained() {
    // Remembered as well as applied, because the effect may not exist yet; ShowReadyFX reads it
    // later.
    _hasFocus = true;
    if (_chestReadyFX) _chestReadyFX->SetActive(true);
}

void UIMiniMapIdleRewards::OnFocusLost() {
    _hasFocus = false;
    if (_chestReadyFX) _chestReadyFX->SetActive(false);
}

void UIMiniMapIdleRewards::OnEnable() {
    if (!_idleRewardsManager) return;
    const Tracked* life = WhileEnabled();
    _idleRewardsManager->Events.IdleRewardChestUpdatedEvent.Subscribe(life, this,
                                                                      &UIMiniMapIdleRewards::OnIdleRewardChestUpdated);
    if (GameAdsController::IsCreated())
        GameAdsController::Instance().Events.VideoRewardCompletedEvent.Subscribe(
            life, this, &UIMiniMapIdleRewards::OnVideoRewardCompleted);
}

void UIMiniMapIdleRewards::OnIdleRewardChestUpdated() {
    UpdateDisplay();
}

void UIMiniMapIdleRewards::OnChestButtonClicked() {
    // One popup at a time: a second tap while one is open does nothing.
    if (_idleRewardsDetailsPopup) return;
    const Ref<UIIdleRewardsPopup> popup = UIIdleRewardsPopup::Create();
    _idleRewardsDetailsPopup = popup;
    // The dismiss action clears the reference along with the popup, so that the next tap on the
    // chest can open a new one. The reference may already be empty if a claim closed the popup
    // first.
    popup->Init({this, [this] {
                     if (!_idleRewardsDetailsPopup) return;
                     _idleRewardsDetailsPopup->HideAndDestroy();
                     _idleRewardsDetailsPopup = {};
                 }});
    // Bound anew at each opening, because the popup is a new instance each time.
    popup->ClaimButton()->OnClick(this, &UIMiniMapIdleRewards::OnClaimButtonClicked);
    popup->BoostWatchAdButton()->OnClick(this, &UIMiniMapIdleRewards::OnBoostWatchAdButtonClicked);
    popup->BoostPremiumButton()->OnClick(this, &UIMiniMapIdleRewards::OnBoostPremiumButtonClicked);
    popup->Show();
}

// Only the first tap on the popup's claim pays: the popup is gone after it.
void UIMiniMapIdleRewards::OnClaimButtonClicked() {
    if (!_idleRewardsDetailsPopup) return;
    _idleRewardsDetailsPopup->HideAndDestroy();
    _idleRewardsDetailsPopup = {};
    // RedeemRewards takes both the reward list and the chest's picture from the manager, so it
    // runs before the manager is told of the collection. Saving comes last and covers both the
    // loot and the collection.
    RedeemRewards();
    _idleRewardsManager->OnRewardCollected();
    App::Instance().GetPlayer().Save();
}

void UIMiniMapIdleRewards::RedeemRewards() {
    const std::shared_ptr<RewardList> rewards = _idleRewardsManager->GetRewards();
    if (!rewards) return;
    // Locked ahead of the first Redeem, so the loot bar is already held when the amounts change.
    LockLootInventory();
    Player& player = App::Instance().GetPlayer();
    std::vector<std::shared_ptr<Reward>> given;
    for (const std::shared_ptr<Reward>& reward : rewards->Rewards) {
        player.RewardManager().Redeem(reward, TransactionReason::idleRewards);
        given.push_back(reward);
    }
    // By now the loop has credited the rewards; the controller just presents them.
    if (_menuRewardController)
        _menuRewardController->Show(std::move(given), {}, ChestPicture(*_idleRewardsManager),
                                    TransactionReason::idleRewards);
}

void UIMiniMapIdleRewards::LockLootInventory() {
    UILootBarPlayer::LockWallet();
}

// Only asks for the video; the boost comes with OnVideoRewardCompleted. The button goes off for
// 0.1 seconds, so that a quick double tap requests one video, and then comes back for another try.
void UIMiniMapIdleRewards::OnBoostWatchAdButtonClicked() {
    if (_idleRewardsDetailsPopup) {
        const Ref<UIGameButton> button = _idleRewardsDetailsPopup->BoostWatchAdButton();
        if (!button->IsInteractable()) return;
        button->SetInteractable(false);
        RoutineExtensions::Execute(Ref<Component>(this), VideoRepeatDelay, [this] { ReactivateOpenButton(); });
    }
    GameAdsController::Instance().PlayRewardedVideo(GameAdsPlacement::IdleRewardsBoost);
}

void UIMiniMapIdleRewards::ReactivateOpenButton() {
    // The popup may have been claimed or dismissed during the delay.
    if (_idleRewardsDetailsPopup && _idleRewardsDetailsPopup->BoostWatchAdButton())
        _idleRewardsDetailsPopup->BoostWatchAdButton()->SetInteractable(true);
}

// A video never lowers a boost that the donation has already had.
void UIMiniMapIdleRewards::OnVideoRewardCompleted(const std::string& placementId) {
    // The event names the placement of the finished video, and those of other placements earn
    // nothing here.
    if (placementId != ToString(GameAdsPlacement::IdleRewardsBoost)) return;
    if (_idleRewardsManager->GetRewardsMultiplier() > 1) return;
    _idleRewardsManager->OnBoostWatchAd();
    ApplyRewardBoostMultiplier();
}

void UIMiniMapIdleRewards::OnBoostPremiumButtonClicked() {
    // A donation that is already boosted is not charged for again.
    if (_idleRewardsManager->GetRewardsMultiplier() > 1) return;
    const int price = _idleRewardsManager->GetBoostRubyPriceAmount();
    Player& player = App::Instance().GetPlayer();
    // Asked separately from the payment so that a player short of rubies is offered the shop.
    // TryExpense below still decides: if it refuses, no boost is given.
    if (!player.LootManager().CanAfford(LootConfigs::LOOT_RUBY, price)) {
        const Ref<UIConfirmationPopup> confirmation = UIConfirmationPopup::Create();
        confirmation->Init("NOT ENOUGH RUBIES",
                           "You don't have enough rubies.\n\nWould you like to buy some in the shop?", "SHOP",
                           {confirmation.Get(),
                            [handle = confirmation] {
                                // The dialog leaves at once, without its hiding animation, before
                                // the shop opens.
                                if (handle) handle->InstantHideAndDestroy();
                                MetaScreens::ShowShop(ShopSection::Rubies);
                            }},
                           false);
        confirmation->Show();
        return;
    }
    if (!player.LootManager().TryExpense(LootConfigs::LOOT_RUBY, price, TransactionReason::idleRewards)) return;
    _idleRewardsManager->OnBoostPremium();
    ApplyRewardBoostMultiplier();
    // Saved after both the payment and the boost, so that neither is stored without the other.
    player.Save();
}

// If the popup has closed before the video ends, nothing is shown, but the manager keeps the boost
// and the next popup's Init displays it.
void UIMiniMapIdleRewards::ApplyRewardBoostMultiplier() {
    if (!_idleRewardsDetailsPopup) return;
    _idleRewardsDetailsPopup->ApplyRewardBoostMultiplier(_idleRewardsManager->GetRewardsMultiplier());
    App::Instance().GetMenuEvents().IdleRewardsBoostedEvent.Raise(_idleRewardsDetailsPopup->GetMultiplierFXPos());
}

}  // namespace pelrook
