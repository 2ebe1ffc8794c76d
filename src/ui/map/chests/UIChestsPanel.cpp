/*
 * Runs the one chest box on the map page, which stands for either the video's chest or the bonus
 * chest. UpdateChestVisibility picks the chest and decides whether the box is active; it runs at
 * Init, on enabling, and after a redeemed chest, a chest update or a completed video. A tap opens
 * the details of the chest that is due: the video popup takes its own course, while the bonus
 * popup reports back to RedeemExtraChestAds, which spends the video count, opens the chest and
 * passes the rewards to the reveal. Init must come first, as it supplies the chests and the click
 * handler.
 */
#include "ui/map/chests/UIChestsPanel.h"

#include "app/App.h"
#include "common/utils/InlineSprites.h"
#include "data/GameConstant.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/timed/PlayerChestManager.h"
#include "player/wallet/TransactionReason.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/ads/GameAdsController.h"
#include "ui/framework/UIGameButton.h"
#include "ui/map/chests/UIChestAdsDetailsPopup.h"
#include "ui/meta/rewards/IRewardsController.h"
#include "ui/meta/shop/UIChestShopDetailsPopup.h"
#include "ui/meta/wallet/UIMenuHudPanel.h"

namespace pelrook {
namespace {

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

}  // namespace

PELROOK_COMPONENT(UIChestBox);
PELROOK_COMPONENT(UIChestsPanel);

// ---- Box

void UIChestBox::Describe(Fields& fields) {
    fields.Sibling(Button);
    fields.Child(_chestImage, "Chest");
    fields.OptionalChild(_shadow, "Shadow");
    fields.OptionalChild(_caption, "Caption");
    fields.OptionalChild(_animator, "Chest");
}

// UpdateAdsChestType calls this at every visibility update, often with the same chest, so the
// subscriptions hang on a life begun anew here and not on the component's own.
void UIChestBox::Init(ChestData& chest) {
    const Tracked* life = _chestLife.Begin();
    _chestData = chest;
    chest.Events.ChestRedeemedEvent.Subscribe(life, [this](const std::string& chestId) {
        // The event carries a chest's id, so redeeming another chest leaves this box alone.
        if (_chestData && chestId == _chestData->Config.Id) UpdateContent();
    });
    chest.ChestUpdatedEvent.Subscribe(life, this, &UIChestBox::UpdateContent);
    UpdateContent();
}

void UIChestBox::UpdateContent() {
    if (!_chestData) return;
    // The sprite's name is put together from the asset id: an id of "X" loads "UI/UI_X".
    _chestImage->SetSprite("UI/UI_" + _chestData->Config.AssetId());
    if (_shadow) _shadow->SetEnabled(!_chestData->IsOpenLimitReached());
    // A chest that a video opens shows the video's mark; the bonus chest is simply free.
    if (_caption) {
        const bool isVideo = _chestData->Config.PlacementId != GameAdsPlacement::None;
        _caption->SetText(isVideo ? InlineSprites::GetInlineSprite(InlineSprites::Video) : "FREE");
    }
}

void UIChestBox::UpdateButton() {
    if (!_chestData) return;
    Button->SetInteractable(!_chestData->IsOpenLimitReached());
    Button->SetDisabledExplanation("You have reached the limit for now.");
}

// ---- Panel

void UIChestsPanel::Describe(Fields& fields) {
    fields.Sibling(_canvas);
    fields.Child(_chestAdsBox, "ChestAdsBox");
}

void UIChestsPanel::Init(PlayerChestManager& chestManager, IRewardsController* menuRewardController) {
    _menuRewardController = menuRewardController;
    // Either chest may be missing from the manager. Its reference then stays empty, and the
    // methods below check for that before using it.
    if (ChestData* ads = chestManager.GetChestData(ChestConfigs::CHEST_ADS_ID)) _chestAdsData = *ads;
    if (ChestData* extra = chestManager.GetChestData(ChestConfigs::CHEST_ADS_EXTRA_ID)) _chestAdsExtraData = *extra;
    UpdateChestVisibility();
    GameAdsController::Instance();
    UpdateChestVisibility();
    _chestAdsBox->Button->OnClick(this, &UIChestsPanel::OnAdsButtonClicked);

    const Tracked* life = _chestsLife.Begin();
    if (_chestAdsData || _chestAdsExtraData)
        chestManager.Events.ChestRedeemedEvent.Subscribe(life, this, &UIChestsPanel::OnChestRedeemed);
    if (_chestAdsData) _chestAdsData->ChestUpdatedEvent.Subscribe(life, this, &UIChestsPanel::OnChestUpdated);
    // Every video counts toward the bonus chest, so that the box shows what a tap on it opens.
    GameAdsEvents& ads = GameAdsController::Instance().Events;
    ads.VideoRewardCompletedEvent.Subscribe(life, [this](const std::string&) { UpdateChestVisibility(); });
}

// The videos watched while the page was away count too.
void UIChestsPanel::OnEnable() {
    // Enabling can come before Init, when neither chest is known and there is nothing to update.
    if (_chestAdsData || _chestAdsExtraData) UpdateChestVisibility();
}

void UIChestsPanel::SetVisible(bool isVisible) {
    // Hides through the canvas and leaves the nodes active, so the box keeps the active state that
    // UpdateChestVisibility gave it.
    _canvas->SetAlpha(isVisible ? 1 : 0);
    _canvas->Interactable = isVisible;
}

Vec3 UIChestsPanel::GetAdsChestPosition() const {
    return _chestAdsBox->GetNode().Position();
}

bool UIChestsPanel::CanShowAdsChest() {
    // Holds back only the video's chest until enough games have been played; a bonus chest that is
    // ready is shown without this test.
    return CurrentPlayer().StatsManager().GetGamePlayedCount() >= GameConstant::ShowShopVictoryCountNeeded;
}

void UIChestsPanel::UpdateAdsChestType() {
    // The bonus chest wins whenever it is ready and known; otherwise the video's chest is taken.
    // If that is missing too, the box keeps what it showed before.
    ChestData* shown = CurrentPlayer().ChestAdsExtraChestReady() && _chestAdsExtraData ? _chestAdsExtraData.Get()
                                                                                       : _chestAdsData.Get();
    if (shown) _chestAdsBox->Init(*shown);
}

void UIChestsPanel::UpdateChestVisibility() {
    // The chest is chosen before the box is switched on, so the box doesn't appear with the other
    // chest's picture.
    UpdateAdsChestType();
    if (CurrentPlayer().ChestAdsExtraChestReady() && _chestAdsExtraData) {
        _chestAdsBox->SetActive(true);
        return;
    }
    if (!_chestAdsBox || !_chestAdsData) return;
    // Both tests must pass: a chest ready for redeeming stays hidden while too few games have been
    // played.
    _chestAdsBox->SetActive(_chestAdsData->IsReadyForRedeem() && CanShowAdsChest());
}

void UIChestsPanel::OnChestRedeemed(const std::string& chestId) {
    const bool isOurs = (_chestAdsData && chestId == _chestAdsData->Config.Id) ||
                        (_chestAdsExtraData && chestId == _chestAdsExtraData->Config.Id);
    if (isOurs) UpdateChestVisibility();
}

void UIChestsPanel::OnChestUpdated() {
    UpdateChestVisibility();
}

void UIChestsPanel::OnAdsButtonClicked() {
    // The same condition as in UpdateAdsChestType, so the tap opens the chest that the box shows.
    if (_chestAdsExtraData && CurrentPlayer().ChestAdsExtraChestReady()) {
        // One bonus popup at a time; a second could send its own purchase click for the same
        // chest.
        if (_chestDetails) return;
        _chestDetails = UIChestShopDetailsPopup::Create();
        _chestDetails->Init(*_chestAdsExtraData, true)
            .PurchaseButtonClickedEvent.Subscribe(this, &UIChestsPanel::RedeemExtraChestAds);
        _chestDetails->Show();
        return;
    }
    if (!_chestAdsData) return;
    const Ref<UIChestAdsDetailsPopup> popup = UIChestAdsDetailsPopup::Create3Rewards();
    popup->Init(*_chestAdsData).Show();
}

// The bonus chest has no limit of its own, so only the count of videos keeps it from paying twice: it is checked
// again here, and given back when the chest cannot be opened.
void UIChestsPanel::RedeemExtraChestAds(ChestData& chest) {
    Player& player = CurrentPlayer();
    if (!player.ChestAdsExtraChestReady()) return;
    const int viewedCount = player.ChestAdsViewedCount();
    // Reset before RedeemChest, so a repeated click or a handler running meanwhile finds the count
    // already spent. With 5 videos counted it drops to 0 here, and a failed redeem puts the 5
    // back.
    player.SetChestAdsViewedCount(0);
    if (_chestDetails) {
        _chestDetails->HideAndDestroy();
        _chestDetails = {};
    }
    if (!player.ChestManager().RedeemChest(&chest)) {
        player.SetChestAdsViewedCount(viewedCount);
        // The box may have been updated while the count was 0, so it is brought back in line with
        // the restored count.
        UpdateChestVisibility();
        return;
    }
    RedeemChestReward(chest, chest.GetRewardIds(), TransactionReason::adsRewardFreeChest);
    // Saved last, when the spent count and the granted rewards are both in place.
    player.Save();
}

// The bars stay at the old amounts until the reveal's end lets the loot fly to them.
void UIChestsPanel::RedeemChestReward(const ChestData& chest, const std::vector<std::string>& rewardIds,
                                      TransactionReason reason) {
    // Must come before RedeemRows, which grants the loot; locked any later, the bars could already
    // show the new amounts.
    LockLootInventory();
    std::vector<std::shared_ptr<Reward>> given = CurrentPlayer().RewardManager().RedeemRows(rewardIds, reason);
    // The rewards are granted by now, so without a controller only the reveal is left out.
    if (_menuRewardController) _menuRewardController->Show(std::move(given), {}, chest.Config.AssetId(), reason);
}

void UIChestsPanel::LockLootInventory() {
    UILootBarPlayer::LockWallet();
}

}  // namespace pelrook
