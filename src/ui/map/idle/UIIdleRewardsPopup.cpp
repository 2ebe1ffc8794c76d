/*
 * Fills the donation popup from the player's idle-rewards manager and keeps it current while it is
 * open. As long as the donation gathers, a routine rewrites the amounts every 0.2 seconds beside a
 * running countdown; a full donation gets its final amounts and a fixed caption. Once the
 * manager's multiplier is above 1, the view changes to the amounts before and after the boost. The
 * manager's update event leads back through UpdateTimer, which picks among these three states.
 * Claim and boost taps are not handled here: the buttons are handed out for the owner to bind.
 */
#include "ui/map/idle/UIIdleRewardsPopup.h"

#include "app/App.h"
#include "common/utils/InlineSprites.h"
#include "common/utils/StringUtils.h"
#include "common/utils/TransformExtensions.h"
#include "data/GameConfigs.h"
#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/timed/PlayerIdleRewardsManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/ads/GameAdsController.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/Widgets.h"

namespace pelrook {
namespace {

constexpr float RefreshSeconds = 0.2f;
// Where the amounts stand once the rate lines and the countdown have gone.
constexpr float BoostedBoxY = 18;
constexpr float ClaimPulseScale = 1.1f;
constexpr float ClaimPulseSeconds = 0.6f;

}  // namespace

PELROOK_COMPONENT(UIIdleRewardsPopup);

Ref<UIIdleRewardsPopup> UIIdleRewardsPopup::Create() {
    return CreateFrom<UIIdleRewardsPopup>(Template);
}

void UIIdleRewardsPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_chestImage, "Chest");
    fields.Child(_titleText, "Ribbon/Title");
    fields.Child(_timerLabelText, "Countdown/Caption");
    fields.Child(_timerText, "Countdown/Timer");
    fields.Child(_buttonClaim, "Claim");
    fields.Child(_buttonWatchAds, "BoostVideo");
    fields.Child(_buttonBoostWithCurrency, "BoostRubies");
    fields.Child(_buttonBoostWithCurrencyPriceText, "BoostRubies/Price");
    fields.Child(_buttonClose, "Close");
    fields.Child(_reward1Box, "Coins");
    fields.Child(_reward1Text, "Coins/Amount");
    fields.Child(_reward1AppliedAmountsText, "Coins/Applied");
    fields.Child(_reward1OldText, "Coins/Applied/Old");
    fields.Child(_reward1NewText, "Coins/Applied/New");
    fields.Child(_reward1DetailsText, "Coins/Rate");
    fields.Child(_reward2Box, "Tokens");
    fields.Child(_reward2Text, "Tokens/Amount");
    fields.Child(_reward2AppliedAmountsText, "Tokens/Applied");
    fields.Child(_reward2OldText, "Tokens/Applied/Old");
    fields.Child(_reward2NewText, "Tokens/Applied/New");
    fields.Child(_reward2DetailsText, "Tokens/Rate");
    fields.Child(_rewardMultiplierText, "Multiplier");
}

void UIIdleRewardsPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonClose->OnClick(this, &UIIdleRewardsPopup::OnCloseButtonClicked);
    _buttonClose->ActivateOnBackKey();
    // Fetched already here because OnEnable subscribes only when the manager is known.
    _idleRewardsManager = App::Instance().GetPlayer().IdleRewardsManager();
}

// Must run before the popup is shown, since it sets the title, the state and the close action.
// Without a world config the title ends after the dash.
UIIdleRewardsPopup& UIIdleRewardsPopup::Init(Action onDismiss) {
    _onDismiss = std::move(onDismiss);
    if (!_idleRewardsManager) _idleRewardsManager = App::Instance().GetPlayer().IdleRewardsManager();
    const PlayerWorldManager& worlds = App::Instance().GetPlayer().WorldManager();
    const WorldConfig* world = worlds.GetWorldConfig(worlds.LastUnlockedWorldId());
    _titleText->SetText(fmt::format("KING'S DONATION - {}", world ? world->TitleWithIndex() : ""));
    _rewardMultiplierText->SetEnabled(false);
    UpdateTimer();
    UpdateChestImage();
    GameAdsController::Instance();
    _reward1AppliedAmountsText->SetActive(false);
    _reward2AppliedAmountsText->SetActive(false);
    // UpdateTimer may already have applied the boost, but the two lines above have hidden the
    // before-and-after amounts again, so a boosted donation is applied once more here.
    if (_idleRewardsManager->GetRewardsMultiplier() > 1)
        ApplyRewardBoostMultiplier(_idleRewardsManager->GetRewardsMultiplier());
    return *this;
}

void UIIdleRewardsPopup::UpdateTimer() {
    if (!_idleRewardsManager) return;
    // The boost is tested first: a boosted popup has no countdown, and going on would start the
    // tick again, whose UpdateContent brings back the rate lines.
    if (_idleRewardsManager->GetRewardsMultiplier() > 1) {
        ApplyRewardBoostMultiplier(_idleRewardsManager->GetRewardsMultiplier());
        return;
    }
    const bool isMaxed = _idleRewardsManager->AreRewardsMaxed();
    if (isMaxed) {
        // The tick does not run for a full donation, so the final amounts are written directly.
        UpdateContent();
        _timerText->StopForever();
        _timerLabelText->SetText("Max donation reached!");
    } else {
        // The label wants a moment, not a duration: with 90 seconds left it counts towards now
        // plus 90 seconds.
        _timerText->Init(Clock::NowUtc() + TimeSpan::FromSeconds(_idleRewardsManager->GetRemainingSecondsToMax()));
        _timerLabelText->SetText("Max donation reached in:");
        // Update events come back here while the tick is running. Without this test each would
        // start another routine and overwrite the handle of the last, which Stop could then no
        // longer reach.
        if (!_timerTickCR.IsRunning()) _timerTickCR = StartRoutine(TimerTickCR());
    }
    _timerText->GetNode().Get<Text>()->SetEnabled(!isMaxed);
}

// Ends by itself when the donation is full or the manager is gone. The caption and the final
// amounts belong to the full branch of UpdateTimer.
Routine UIIdleRewardsPopup::TimerTickCR() {
    while (_idleRewardsManager && !_idleRewardsManager->AreRewardsMaxed()) {
        UpdateContent();
        co_await Seconds(RefreshSeconds);
    }
    // A frame later UpdateTimer has surely stored the handle that StartRoutine gave it, so that
    // store cannot undo the clearing below, even if the loop made no pass.
    co_await NextFrame();
    _timerTickCR = {};
}

void UIIdleRewardsPopup::UpdateContent() {
    if (!_idleRewardsManager) return;
    const PlayerIdleRewardsManager& manager = *_idleRewardsManager;
    // The bonus is a fraction: 0.25 becomes 25 and stands as a percentage behind both rates. At
    // zero the rates have no suffix.
    const float bonus = manager.GetRewardAmountBonus();
    const std::string bonusText = bonus > 0 ? fmt::format(" +{}%", StringUtils::FormatFloat(bonus * 100)) : "";
    const bool isMaxed = manager.AreRewardsMaxed();

    _reward1Text->SetText(StringUtils::GroupDigits(manager.GetRewardCoinsAmount()));
    _reward1DetailsText->SetText(fmt::format("+{} /m", manager.GetRewardCoinsAmountPerMinute()) + bonusText);
    _reward1DetailsText->SetEnabled(!isMaxed);

    _reward2Text->SetText(std::to_string(manager.GetRewardKTAmount()));
    _reward2DetailsText->SetText(fmt::format("+{} /10m", manager.GetRewardKTAmountPer10Minutes()) + bonusText);
    _reward2DetailsText->SetEnabled(!isMaxed);

    _buttonBoostWithCurrencyPriceText->SetText(std::to_string(manager.GetBoostRubyPriceAmount()) +
                                               InlineSprites::GetInlineSprite(InlineSprites::Ruby));
}

void UIIdleRewardsPopup::UpdateChestImage() {
    if (!_idleRewardsManager) return;
    // Emptiness is tested before fullness, in the same order as the map's chest and the reveal's
    // picture, so that the three agree.
    const char* state = !_idleRewardsManager->AreRewardsAvailable() ? "sleep"
                        : _idleRewardsManager->AreRewardsMaxed()    ? "full"
                                                                    : "ready";
    _chestImage->SetSprite(std::string("UI/UI_idle_reward_chest_") + state);
}

// Takes the manager's amounts as those before the boost: with 1200 coins, 3 tokens and a
// multiplier of 2 it shows 1200 and 2400, 3 and 6. It may run repeatedly, as Init and update
// events make it do, because it sets fixed states and adds nothing to earlier ones.
void UIIdleRewardsPopup::ApplyRewardBoostMultiplier(int multiplier) {
    // The tick has to end first, or its next UpdateContent would turn the rate lines on again
    // while the donation is not full. This also kills the pulse of an earlier call, so that two
    // never scale the claim button together.
    Stop();
    _reward1DetailsText->SetEnabled(false);
    _reward2DetailsText->SetEnabled(false);
    _timerText->GetNode().Get<Text>()->SetEnabled(false);
    _timerLabelText->SetEnabled(false);

    for (const Ref<Node>& box : {_reward1Box, _reward2Box})
        box->SetAnchoredPosition(Vec2(box->AnchoredPosition().x, BoostedBoxY));

    const int coins = _idleRewardsManager ? _idleRewardsManager->GetRewardCoinsAmount() : 0;
    const int tokens = _idleRewardsManager ? _idleRewardsManager->GetRewardKTAmount() : 0;
    _reward1OldText->SetText(StringUtils::GroupDigits(coins));
    // Widened before multiplying: 1,500,000,000 coins doubled are 3,000,000,000, more than a
    // 32-bit int holds.
    _reward1NewText->SetText(StringUtils::GroupDigits(int64_t{coins} * multiplier));
    _reward1AppliedAmountsText->SetActive(true);
    _reward1Text->SetEnabled(false);
    _reward2OldText->SetText(std::to_string(tokens));
    _reward2NewText->SetText(std::to_string(int64_t{tokens} * multiplier));
    _reward2AppliedAmountsText->SetActive(true);
    _reward2Text->SetEnabled(false);

    _rewardMultiplierText->SetText(fmt::format("×{} Boost applied!", multiplier));
    _rewardMultiplierText->SetEnabled(true);

    _buttonClose->SetActive(false);
    _buttonWatchAds->SetActive(false);
    _buttonBoostWithCurrency->SetActive(false);
    _buttonClaimAnim = TransformExtensions::Pulse(_buttonClaim, 1, ClaimPulseScale, ClaimPulseSeconds);
}

Vec3 UIIdleRewardsPopup::GetMultiplierFXPos() const {
    return _rewardMultiplierText->GetNode().Position();
}

void UIIdleRewardsPopup::Stop() {
    _timerTickCR.Stop();
    _timerTickCR = {};
    _buttonClaimAnim.Kill();
}

void UIIdleRewardsPopup::OnCloseButtonClicked() {
    // The action may destroy this popup, so it runs from a copy.
    if (const Action dismiss = _onDismiss) dismiss();
}

void UIIdleRewardsPopup::OnIdleRewardChestUpdated() {
    UpdateTimer();
    UpdateChestImage();
}

void UIIdleRewardsPopup::OnEnable() {
    UIMenuPopup::OnEnable();
    if (!_idleRewardsManager) return;
    _idleRewardsManager->Events.IdleRewardChestUpdatedEvent.Subscribe(WhileEnabled(), this,
                                                                      &UIIdleRewardsPopup::OnIdleRewardChestUpdated);
}

void UIIdleRewardsPopup::OnDisable() {
    UIMenuPopup::OnDisable();
    _timerText->StopForever();
}

void UIIdleRewardsPopup::OnDestroy() {
    // The tick writes to this popup's texts and the pulse scales its button, so neither may
    // outlive it.
    Stop();
}

}  // namespace pelrook
