/*
 * Fills the shop's chest boxes and keeps them in step with their ChestData. Each Init goes through
 * Bind, which keeps the chest, wires the button, subscribes and draws the box for the first time.
 * The subscriptions hang on _chestLife, which OnDisable ends and OnEnable begins again. A tap only
 * raises PriceButtonclickedEvent for the page to handle.
 */
#include "ui/meta/shop/UIShopChestBoxes.h"

#include "app/App.h"
#include "engine/render/Material.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/timed/PlayerChestManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/Widgets.h"
#include "ui/meta/shop/ShopChests.h"

namespace pelrook {

PELROOK_COMPONENT(UIShopPanelBoxChestDaily);
PELROOK_COMPONENT(UIShopPanelBoxChest);

void UIShopChestBox::Bind(ChestData& chest) {
    // The chest must be set before Listen, which does nothing without one.
    _chestData = chest;
    _priceButton->OnClick(this, [this] { PriceButtonclickedEvent.Raise(); });
    Listen(_chestLife.Begin());
    UpdateContent();
}

void UIShopChestBox::Describe(Fields& fields) {
    fields.Child(_chestNameText, "Name");
    fields.Child(_chestWorldText, "World");
    fields.Child(_priceText, "Button/Price");
    fields.Child(_chestImage, "Chest");
    fields.Child(_badge, "Badge");
    fields.Child(_priceButton, "Button");
}

void UIShopChestBox::OnEnable() {
    // This can run before Bind, and then there is no chest to listen to yet. It does not redraw:
    // what changed while the box was disabled shows at the next UpdateContent, which the shop page
    // calls on each push.
    Listen(_chestLife.Begin());
}

void UIShopChestBox::OnDisable() {
    _chestLife.End();
}

void UIShopChestBox::Listen(const Tracked* life) {
    if (!_chestData) return;
    _chestData->Events.ChestRedeemedEvent.Subscribe(life, [this](const std::string& chestId) {
        // The redeemed event names a chest by id, so other chests are filtered out here.
        if (_chestData && chestId == _chestData->Config.Id) UpdateContent();
    });
    _chestData->ChestUpdatedEvent.Subscribe(life, [this] { UpdateContent(); });
}

UIShopPanelBoxChestDaily& UIShopPanelBoxChestDaily::Init(ChestData& chest) {
    Bind(chest);
    return *this;
}

// The labels' own texts say that it is free or that it comes back tomorrow.
void UIShopPanelBoxChestDaily::UpdateContent() {
    if (!_chestData) return;
    const Player& player = App::Instance().GetPlayer();
    const bool isReady = _chestData->IsFreeChestReady();
    _badge->SetVisible(isReady, true);
    UpdatePrice();
    _chestImage->SetSprite("UI/UI_" + ShopChests::GetChestSpriteName(*_chestData, player));
    // A null material takes the grey off again once the chest is ready.
    _bgImage->SetMaterial(isReady ? nullptr : Resources::Load<Material>("GrayscaleMat"));
    _particleFX->SetActive(isReady);
    _chestNameText->SetText(_chestData->Config.Name);
    // A world unlocked since the last look changes what the chest holds.
    _chestWorldText->SetText(ShopChests::LastUnlockedWorldTitle(player));
}

void UIShopPanelBoxChestDaily::UpdatePrice() {
    // A box without a chest counts as not ready, so exactly one of the price and the timer is
    // enabled in every case.
    const bool isReady = _chestData && _chestData->IsFreeChestReady();
    _priceText->SetEnabled(isReady);
    _timer->SetEnabled(!isReady);
}

void UIShopPanelBoxChestDaily::Describe(Fields& fields) {
    UIShopChestBox::Describe(fields);
    fields.Child(_timer, "Button/Timer");
    fields.Child(_bgImage, "Background");
    fields.Child(_particleFX, "Glow");
}

UIShopPanelBoxChest& UIShopPanelBoxChest::Init(ChestData& chest, const std::string& spriteName) {
    // The picture and the name are set once here, as UpdateContent does not touch them.
    _chestImage->SetSprite("UI/UI_" + spriteName);
    _chestNameText->SetText(chest.Config.Name);
    Bind(chest);
    return *this;
}

void UIShopPanelBoxChest::UpdateContent() {
    _badge->SetVisible(false, true);
    if (App::HasPlayer()) _chestWorldText->SetText(ShopChests::LastUnlockedWorldTitle(App::Instance().GetPlayer()));
    UpdatePrice();
}

// Unlike the packs' prices, a chest's is not grouped in threes.
void UIShopPanelBoxChest::UpdatePrice() {
    if (!_chestData) return;
    // A free opening comes before any price, and the label is enabled again in case an invalid
    // price had turned it off.
    if (_chestData->IsFreeChestReady()) {
        _priceText->SetText("FREE");
        _priceText->SetEnabled(true);
        return;
    }
    const LootProfile price = _chestData->GetPrice();
    _priceText->SetText(price.Amount > 0 ? ShopChests::PriceText(price.LootId, price.Amount) : "");
    _priceText->SetEnabled(price.IsValid());
}

// The price turns live or dead with the wallet.
void UIShopPanelBoxChest::Listen(const Tracked* life) {
    // The wallet subscription shares the owner of the chest's own, so they end together.
    UIShopChestBox::Listen(life);
    if (App::HasPlayer())
        App::Instance().GetPlayer().LootManager().Events.LootUpdatedEvent.Subscribe(
            life, this, &UIShopPanelBoxChest::OnLootUpdated);
}

void UIShopPanelBoxChest::OnLootUpdated(const LootProfile& loot, int, TransactionReason) {
    // Only the currency of the price matters: for a chest priced in rubies, a change in coins is
    // ignored.
    if (_chestData && loot.LootId == _chestData->GetPrice().LootId) UpdatePrice();
}

}  // namespace pelrook
