/*
 * Shows what a chest may give and what it costs. Init takes the configs and then has ApplyChest
 * store the chest and fill the picture, price, title and reward lines from it. The reward figures
 * come from three helpers that walk the chest's reward ids and combine what each config row
 * reports. A press on the open button goes out as PurchaseButtonClickedEvent with the stored
 * chest, and the popup itself spends nothing.
 */
#include "ui/meta/shop/UIChestShopDetailsPopup.h"

#include <climits>

#include "app/App.h"
#include "common/utils/StringUtils.h"
#include "data/GameConfigs.h"
#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/timed/PlayerChestManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/meta/shop/ShopChests.h"

namespace pelrook {
namespace {

constexpr const char* Highlight = "<color=#FD4164>{}</color>";

// A second tap within this is the same tap.
constexpr double RepeatSeconds = 0.25;

}  // namespace

PELROOK_COMPONENT(UIChestShopDetailsPopup);

Ref<UIChestShopDetailsPopup> UIChestShopDetailsPopup::Create() {
    return CreateFrom<UIChestShopDetailsPopup>(Template);
}

UIChestShopDetailsPopup& UIChestShopDetailsPopup::Init(ChestData& chest, bool isFree) {
    // Set before ApplyChest, whose reward helpers return their empty results while there are no
    // configs.
    _configs = &App::Instance().Configs();
    ApplyChest(chest, isFree);
    return *this;
}

// The popup may stay open after a purchase, so a double tap must not buy twice.
void UIChestShopDetailsPopup::OnOpenButtonClicked() {
    // After a tap accepted at 10.00 seconds, one at 10.20 is dropped and one at 10.30 counts. A
    // dropped tap does not move _lastOpenTime, so steady tapping cannot lock the button. The
    // field's initial -1 lets a first tap through even at time zero.
    if (!_chestData || Clock::RealTime() - _lastOpenTime < RepeatSeconds) return;
    _lastOpenTime = Clock::RealTime();
    PurchaseButtonClickedEvent.Raise(*_chestData);
}

void UIChestShopDetailsPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonOpen, "Open");
    fields.Child(_buttonClose, "Close");
    fields.Child(_chestImage, "Chest");
    fields.Child(_chestNameText, "Ribbon/Title");
    fields.Child(_purchasePriceText, "Open/Label");
    fields.Child(_reward1Line, "Coins");
    fields.Child(_reward1Text, "Coins/Amount");
    fields.Child(_reward2Line, "Cards");
    fields.Child(_reward2Text, "Cards/Amount");
    fields.Child(_reward2DetailsText, "NewWeapon");
}

void UIChestShopDetailsPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonOpen->OnClick(this, &UIChestShopDetailsPopup::OnOpenButtonClicked);
    _buttonClose->OnClick(this, &UIMenu::HideAndDestroy);
    _buttonClose->ActivateOnBackKey();
}

void UIChestShopDetailsPopup::ApplyChest(ChestData& chest, bool isFree) {
    // Stored first, because Title and the reward helpers below read the chest from the field and
    // not from the parameter.
    _chestData = chest;
    Player& player = App::Instance().GetPlayer();
    _chestImage->SetSprite("UI/UI_" + ShopChests::GetChestSpriteName(chest, player));

    // The amount of 0 makes PriceText show "FREE", whatever the chest's own price is.
    const LootProfile price = isFree ? LootProfile{InvalidConfigId, 0} : chest.GetPrice();
    _purchasePriceText->SetText(ShopChests::PriceText(price.LootId, price.Amount));
    // Enabled again before the price check, since Init can be called on a popup that an earlier
    // chest left disabled.
    _buttonOpen->SetInteractable(true);
    if (price.IsValid()) {
        _buttonOpen->SetInteractable(player.LootManager().CanAfford(price.LootId, price.Amount));
        _buttonOpen->SetDisabledExplanation("You don't have enough rubies");
    }
    _chestNameText->SetText(Title());

    // A kind that the chest cannot give has no line, rather than the extreme integers.
    const int coinsMin = GetPotentialRewardMinMax({RewardType::loot}, LootConfigs::LOOT_COIN, true);
    const int coinsMax = GetPotentialRewardMinMax({RewardType::loot}, LootConfigs::LOOT_COIN, false);
    // With no coins to give, the smallest int would have to be at least the largest, so the
    // comparison fails and the line is hidden. The text is still set, but unseen.
    _reward1Line->SetActive(coinsMin <= coinsMax);
    _reward1Text->SetText(fmt::format("{}-{}", coinsMin, coinsMax));

    // A new hero's card is one of the cards that come out, so it counts with the others.
    const RewardConfig::Types cards{RewardType::weaponNew, RewardType::weapon, RewardType::hero, RewardType::heroNew};
    const int xpMin = GetPotentialRewardMinMax(cards, "", true);
    const int xpMax = GetPotentialRewardMinMax(cards, "", false);
    const int cardCount = GetPotentialRewardCount(cards, "");
    // Both conditions matter: there must be cards to count and a real XP range. Three cards of 10
    // to 40 XP read "3 cards: 10-40 XP".
    _reward2Line->SetActive(cardCount > 0 && xpMin <= xpMax);
    _reward2Text->SetText(fmt::format(Highlight, cardCount) +
                          std::string(StringUtils::Plural(cardCount, " card: ", " cards: ")) +
                          fmt::format(Highlight, fmt::format("{}-{} XP", xpMin, xpMax)));

    // The odds are a fraction, so 0.05 is shown as 5 percent. At zero the text is disabled rather
    // than showing a rate of nothing.
    const float newWeaponOdds = GetRewardOdds({RewardType::weaponNew}, "");
    _reward2DetailsText->SetText("New weapon drop rate: " +
                                 fmt::format(Highlight, StringUtils::FormatFloat(newWeaponOdds * 100) + "%"));
    _reward2DetailsText->SetEnabled(newWeaponOdds > 0);

    // Comes last so that it overrides the affordability set above: for the daily chest, readiness
    // alone decides whether the button works and which explanation it gives.
    if (chest.Config.Id == ChestConfigs::CHEST_DAILY_FREE) {
        _buttonOpen->SetInteractable(chest.IsFreeChestReady());
        _buttonOpen->SetDisabledExplanation("Please come back tomorrow");
    }
}

std::string UIChestShopDetailsPopup::Title() const {
    const std::string& id = _chestData->Config.Id;
    // The daily chest uses its configured name; of the others, one id is the big chest and any
    // other falls to "MEDIUM CHEST".
    std::string name = id == ChestConfigs::CHEST_DAILY_FREE    ? _chestData->Config.Name
                       : id == ChestConfigs::CHEST_PREMIUM_ID2 ? "BIG CHEST"
                                                               : "MEDIUM CHEST";
    return name + " - " + ShopChests::LastUnlockedWorldTitle(App::Instance().GetPlayer());
}

int UIChestShopDetailsPopup::GetPotentialRewardMinMax(const RewardConfig::Types& types, std::string_view lootId,
                                                      bool wantMinimum) const {
    // Starts at the far extreme so that the first row's value replaces it: rows of 20 and 35 give
    // a minimum of 20 and a maximum of 35. Ids without a row are skipped and leave the result
    // untouched.
    int found = wantMinimum ? INT_MAX : INT_MIN;
    if (!_chestData || !_configs) return found;
    for (const std::string& id : _chestData->GetRewardIds()) {
        const RewardConfig* row = _configs->Rewards.Get(id);
        if (!row) continue;
        const int value = row->GetPotentialRewardMinMax(_configs->Rewards, types, lootId, wantMinimum);
        found = wantMinimum ? std::min(found, value) : std::max(found, value);
    }
    return found;
}

int UIChestShopDetailsPopup::GetPotentialRewardCount(const RewardConfig::Types& types, std::string_view lootId) const {
    // Counts add up over the rows: one that can give 2 and another that can give 1 make 3.
    int count = 0;
    if (!_chestData || !_configs) return count;
    for (const std::string& id : _chestData->GetRewardIds()) {
        if (const RewardConfig* row = _configs->Rewards.Get(id))
            count += row->GetPotentialRewardCount(_configs->Rewards, types, lootId);
    }
    return count;
}

float UIChestShopDetailsPopup::GetRewardOdds(const RewardConfig::Types& types, std::string_view lootId) const {
    float odds = 0;
    if (!_chestData || !_configs) return odds;
    for (const std::string& id : _chestData->GetRewardIds()) {
        // The best single row counts, not the sum: odds of 0.05 and 0.2 give 0.2.
        if (const RewardConfig* row = _configs->Rewards.Get(id))
            odds = std::max(odds, row->GetRewardOdds(_configs->Rewards, types, lootId));
    }
    return odds;
}

}  // namespace pelrook
