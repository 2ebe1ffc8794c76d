/*
 * Runs the shop page: it builds the boxes for the catalog's packs, fills in their prices and
 * carries out the purchases. Init does the building and wiring once, and OnPush then refreshes
 * packs, chests and scroll position each time the page is pushed. A tap on a pack goes through
 * OnProductClicked to the platform's store or to BuyWithLoot, while a tap on a chest opens a
 * details popup whose button leads to RedeemChestReward. The boxes sit in two maps keyed by
 * product id, where the refresh methods look them up.
 */
#include "ui/meta/shop/UIShopPanel.h"

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/InlineSprites.h"
#include "common/utils/StringUtils.h"
#include "data/ChestConfigs.h"
#include "data/GameConfigs.h"
#include "data/ShopProductCatalog.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Markup.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "player/Player.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/shop/InAppManager.h"
#include "player/shop/PlayerShopManager.h"
#include "player/timed/PlayerChestManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/home/UIHomePanel.h"
#include "ui/meta/rewards/IRewardsController.h"
#include "ui/meta/shop/UIChestShopDetailsPopup.h"
#include "ui/meta/shop/UIShopChestBoxes.h"

namespace pelrook {
namespace {

constexpr const char* PriceColor = "#571309FF";
constexpr const char* RubiesDescriptionColor = "#CC2448FF";
constexpr const char* CoinsDescriptionColor = "#b0571aff";
constexpr const char* NotEnoughRubies = "You don't have enough rubies";
const Vec3 OverlayPosition{0, 300, 0};

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

// These are the ids that the store knows (IAPId), not the catalog's own Id, which is the key of
// the box maps.
std::vector<std::string> StoreIds(ShopProductType type) {
    std::vector<std::string> ids;
    for (const ShopProductConfig* product : ShopProductCatalog::GetProductConfigs(type)) ids.push_back(product->IAPId);
    return ids;
}

// The store's price of the product, or nothing while the store does not list it.
std::string StorePrice(const std::vector<StoreProduct>& products, const std::string& storeId) {
    for (const StoreProduct& product : products) {
        if (product.Id == storeId) return product.PriceText;
    }
    // An empty price leaves the label blank; the box stays and can still be tapped.
    return "";
}

// What a font cannot draw would show as a question mark, so it goes; the text is taken a character at a time.
std::string WithoutMissingGlyphs(const Text& text, std::string_view price) {
    // Decoding first lets a whole character go at once. The euro sign takes three bytes in UTF-8
    // but is one code here, so with a font that lacks it "4.99€" becomes "4.99" and no stray bytes
    // are left.
    std::u32string codes = DecodeUtf8(price);
    std::erase_if(codes, [&](char32_t code) { return !text.HasGlyph(code); });
    return EncodeUtf8(codes);
}

std::string Amount(int amount, const char* lootId) {
    return StringUtils::GroupDigits(amount) + InlineSprites::GetLootInlineSprite(lootId);
}

}  // namespace

PELROOK_COMPONENT(UIShopPanelBox);
PELROOK_COMPONENT(UIShopPanelBoxStarterPack);
PELROOK_COMPONENT(UIShopPanel);

// ---- The boxes

void UIShopPanelBox::UpdateProduct(std::string price, const std::string& description, const std::string& imagePath,
                                   Color priceColor, Color descriptionColor, const std::string& bonus,
                                   const std::string& backgroundPath, bool isInApp) {
    // A box whose node is already doomed is left as it is.
    if (GetNode().IsDoomed()) return;
    // Only store prices are filtered, since their text comes from outside the game's own data. A
    // price in loot is shown just as it was passed in.
    if (isInApp && !price.empty()) price = WithoutMissingGlyphs(*_priceText, price);
    _priceText->SetText(std::move(price));
    _priceText->SetColor(priceColor);
    _descriptionColoredText->SetText(description);
    _descriptionColoredText->SetColor(descriptionColor);
    _productImage->SetSprite(imagePath);
    _backgroundImage->SetSprite(backgroundPath);
    _bonusText->SetText(bonus);
    // The badge goes away with an empty bonus, so that no empty badge stays on the picture.
    _bonusBadge->SetActive(!bonus.empty());
}

void UIShopPanelBox::Describe(Fields& fields) {
    fields.Sibling(_button);
    fields.Child(_priceText, "Price/Label");
    fields.Child(_descriptionColoredText, "Description");
    fields.Child(_productImage, "Picture");
    fields.Sibling(_backgroundImage);
    fields.Child(_bonusBadge, "Bonus");
    fields.Child(_bonusText, "Bonus/Label");
}

void UIShopPanelBoxStarterPack::UpdateProduct(const std::string& price, Color priceColor) {
    if (GetNode().IsDoomed()) return;
    // A starter pack is sold through the store alone, so its price is filtered without a flag.
    _priceText->SetText(WithoutMissingGlyphs(*_priceText, price));
    _priceText->SetColor(priceColor);
}

void UIShopPanelBoxStarterPack::Describe(Fields& fields) {
    fields.Child(_priceText, "Buy/Price");
    fields.Child(_button, "Buy");
}

// ---- The page

Ref<UIShopPanel> UIShopPanel::Get() {
    const Ref<Node> canvas = FindAppCanvas();
    // A missing canvas gives an empty list, so it ends in the same warning and null as a canvas
    // without a shop.
    const std::vector<Ref<UIShopPanel>> found =
        canvas ? canvas->GetAllInChildren<UIShopPanel>() : std::vector<Ref<UIShopPanel>>();
    if (found.empty()) {
        Log::Warning("UIShopPanel.Get() can't find UIShopPanel object");
        return nullptr;
    }
    return found.front();
}

// Both arguments are kept as plain pointers and must outlive the page. A second call would add
// another set of pack boxes, which is why OnCreate skips Init once _chestManager is set.
void UIShopPanel::Init(PlayerChestManager& chestManager, IRewardsController& menuRewardController) {
    _chestManager = &chestManager;
    _closeButton->OnClick(this, &UIShopPanel::OnCloseButtonClicked);
    _closeButton->ActivateOnBackKey();
    _menuRewardController = &menuRewardController;

    PlayerShopManager& shop = CurrentPlayer().ShopManager();
    for (const ShopProductConfig* product : ShopProductCatalog::GetProductConfigs(ShopProductType::StarterPack)) {
        // A pack that is already bought never gets a box. RefreshStarterPack only fills or removes
        // the boxes made here and does not add any.
        if (shop.IsPurchased(product->IAPId)) continue;
        const auto box =
            Instantiate<UIShopPanelBoxStarterPack>(UIShopPanelBoxStarterPack::Template, _starterPackContent);
        if (!box) continue;
        // The handler keeps a pointer to the catalog's row, so the row must stay in place for as
        // long as the box can be tapped.
        box->Button()->OnClick(this, [this, product] { OnProductClicked(*product); });
        _productStarterPackBoxes[product->Id] = box;
    }

    // Without data for the daily chest its box stays unbound, and its UpdateContent then returns
    // at once.
    if (ChestData* daily = chestManager.GetChestData(ChestConfigs::CHEST_DAILY_FREE)) {
        _chestDaily->Init(*daily).PriceButtonclickedEvent.Subscribe(this, &UIShopPanel::OnDailyChestButtonClicked);
    }
    // The outer lambda may capture by reference because it is used only inside Init. The click
    // handler within it runs much later, so it takes its own copy of chestId and looks the chest
    // up again at the tap.
    const auto initPremium = [&](UIShopPanelBoxChest& box, const char* chestId) {
        ChestData* chest = chestManager.GetChestData(chestId);
        if (!chest) return;
        box.Init(*chest, chest->Config.AssetId()).PriceButtonclickedEvent.Subscribe(this, [this, chestId] {
            OnPremiumButtonClicked(chestId);
        });
    };
    initPremium(*_chestPremium1, ChestConfigs::CHEST_PREMIUM_ID1);
    initPremium(*_chestPremium2, ChestConfigs::CHEST_PREMIUM_ID2);

    // Ruby and coin boxes go into the same map, so a product id must not occur in both types; the
    // later box would replace the earlier one there and the first would no longer be refreshed.
    const auto addBoxes = [this](ShopProductType type, const Ref<Node>& content) {
        for (const ShopProductConfig* product : ShopProductCatalog::GetProductConfigs(type)) {
            const auto box = Instantiate<UIShopPanelBox>(UIShopPanelBox::Template, content);
            if (!box) continue;
            box->Button()->OnClick(this, [this, product] { OnProductClicked(*product); });
            _productBoxes[product->Id] = box;
        }
    };
    addBoxes(ShopProductType::Rubies, _rubiesContent);
    addBoxes(ShopProductType::Coins, _coinsContent);

    // The boxes come out of their templates without prices, so the first fill is done here and
    // does not wait for a push.
    UpdateContent();
    RefreshProducts();
}

void UIShopPanel::ShowRubies() {
    // The target is set before the page is shown, because OnPush is what reads it.
    _scrollerTarget = _rubiesContent;
    ShowUnlessStacked();
}

void UIShopPanel::ShowCoins() {
    _scrollerTarget = _coinsContent;
    ShowUnlessStacked();
}

void UIShopPanel::ShowSection(ShopSection section) {
    if (section == ShopSection::Coins) return ShowCoins();
    if (section == ShopSection::Rubies) return ShowRubies();
    // Any other section just opens the page and sets no scroll target of its own.
    ShowUnlessStacked();
}

// Pushed again under a popup, it would stay on the stack, unseen, after its close.
void UIShopPanel::ShowUnlessStacked() {
    if (!GetStack().Contains(*this)) Show();
}

void UIShopPanel::RefreshProducts() {
    RefreshStarterPack();
    RefreshRubies();
    RefreshCoins();
}

void UIShopPanel::UpdateContent() {
    _chestDaily->UpdateContent();
    _chestPremium1->UpdateContent();
    _chestPremium2->UpdateContent();
}

void UIShopPanel::RefreshStarterPack() {
    // The prices of all packs of this type are asked for in one call and matched by store id in
    // the loop.
    const std::vector<StoreProduct> products =
        InAppManager::Instance().GetProducts(StoreIds(ShopProductType::StarterPack));
    PlayerShopManager& shop = CurrentPlayer().ShopManager();
    for (const ShopProductConfig* product : ShopProductCatalog::GetProductConfigs(ShopProductType::StarterPack)) {
        const auto place = _productStarterPackBoxes.find(product->Id);
        // A pack has no box when it was bought before Init, was removed by an earlier refresh, or
        // its template could not be made.
        if (place == _productStarterPackBoxes.end() || !place->second) continue;
        if (shop.IsPurchased(product->IAPId)) {
            // The node goes first, while the map entry still leads to it. After the erase the
            // iterator is dead, hence the continue. The loop walks the catalog and not the map, so
            // erasing does not disturb it.
            place->second->GetNode().Destroy();
            _productStarterPackBoxes.erase(place);
            continue;
        }
        place->second->UpdateProduct(StorePrice(products, product->IAPId), StringUtils::ToColor(PriceColor));
    }
    // Once every pack is bought, the section takes no room.
    if (const Ref<LayoutElement> element = _starterPackContent->Get<LayoutElement>()) {
        // The map holds only packs still on sale. With two packs and one bought, one entry is left
        // and the section stays; when the second is bought, the map is empty and the section
        // leaves the layout and is hidden.
        element->IgnoreLayout = _productStarterPackBoxes.empty();
    }
    _starterPackContent->SetActive(!_productStarterPackBoxes.empty());
}

void UIShopPanel::RefreshRubies() {
    const std::vector<StoreProduct> products = InAppManager::Instance().GetProducts(StoreIds(ShopProductType::Rubies));
    for (const ShopProductConfig* product : ShopProductCatalog::GetProductConfigs(ShopProductType::Rubies)) {
        const auto place = _productBoxes.find(product->Id);
        if (place == _productBoxes.end() || !place->second) continue;
        // The last argument marks the price as the store's, which turns the glyph filter on.
        place->second->UpdateProduct(StorePrice(products, product->IAPId),
                                     Amount(product->Amount, LootConfigs::LOOT_RUBY), product->ImagePath,
                                     StringUtils::ToColor(PriceColor), StringUtils::ToColor(RubiesDescriptionColor),
                                     product->Bonus, "UI/UI_shop_pack_rubis", true);
    }
}

void UIShopPanel::RefreshCoins() {
    for (const ShopProductConfig* product : ShopProductCatalog::GetProductConfigs(ShopProductType::Coins)) {
        const auto place = _productBoxes.find(product->Id);
        if (place == _productBoxes.end() || !place->second) continue;
        // Coin packs are priced in the catalog, so the store is not asked and the price is there
        // even when the store lists nothing.
        const LootProfile price = LootProfile::Create(product->PriceLootId, product->PriceLootAmount);
        place->second->UpdateProduct(price.ToString(), Amount(product->Amount, LootConfigs::LOOT_COIN),
                                     product->ImagePath, StringUtils::ToColor(PriceColor),
                                     StringUtils::ToColor(CoinsDescriptionColor), product->Bonus,
                                     "UI/UI_shop_pack_coins", false);
    }
}

int UIShopPanel::GetCoinsPackRewardAmount(const ShopProductConfig& product) {
    return product.Amount;
}

// ---- Buying

void UIShopPanel::OnProductClicked(const ShopProductConfig& product) {
    // For a store product this only starts the purchase; no reward is given on this path.
    if (product.IsInApp()) return InAppManager::Instance().BuyProduct(product.IAPId);
    BuyWithLoot(product);
}

// Sells a pack for loot in five steps: check the wallet, ask the player, take the price, give the
// reward, reveal it. Everything after the question happens in the popup's callback, long after
// this method has returned.
void UIShopPanel::BuyWithLoot(const ShopProductConfig& product) {
    const LootProfile price = LootProfile::Create(product.PriceLootId, product.PriceLootAmount);
    // Checked before the popup, so the player is not asked to confirm what the wallet cannot
    // cover: with a price of 100 and 80 in the wallet, only the message appears.
    if (!CurrentPlayer().LootManager().CanAfford(price.LootId, price.Amount)) {
        App::Instance().GetMenuEvents().TextOverlayRequestedEvent.Raise(NotEnoughRubies, OverlayPosition, true);
        return;
    }
    const Ref<UIConfirmationPopup> popup = UIConfirmationPopup::Create();
    // The callback outlives this call, so it captures a pointer to the catalog's row and a copy of
    // the price. What is charged is therefore exactly the price that the popup showed.
    const ShopProductConfig* bought = &product;
    popup->Init("PURCHASE", fmt::format("Are you sure you want to make this purchase?\n\n{}", product.Title),
                price.ToString(),
                {this,
                 [this, popup, bought, price] {
                     // Closed before the payment, so the popup goes away whether or not the
                     // payment succeeds.
                     popup->InstantHideAndDestroy();
                     Player& player = CurrentPlayer();
                     // The wallet may have changed while the popup was open, so this second check
                     // decides. The reward is created only after the price is taken, and a failed
                     // payment gives nothing.
                     if (!player.LootManager().TryExpense(price.LootId, price.Amount, TransactionReason::shop)) return;
                     std::shared_ptr<Reward> reward = player.GetRewardFactory().Create(bought->RewardId);
                     player.RewardManager().Redeem(reward, TransactionReason::shop);
                     // The reveal needs both a reward and a controller; the redeeming above does
                     // not depend on the controller.
                     if (reward && _menuRewardController)
                         _menuRewardController->Show({reward}, {}, "", TransactionReason::shop);
                 }},
                false);
    popup->Show();
}

void UIShopPanel::OnDailyChestButtonClicked() {
    ChestData* chest = _chestManager->GetChestData(ChestConfigs::CHEST_DAILY_FREE);
    if (!chest) return;
    const Ref<UIChestShopDetailsPopup> popup = UIChestShopDetailsPopup::Create();
    popup->Init(*chest, false).PurchaseButtonClickedEvent.Subscribe(this, [this, popup](ChestData& opened) {
        // A tap counts only while the popup has the focus.
        if (!popup->HasFocus()) return;
        // Opening moves the daily cycle on, so the contents are those read before.
        const std::vector<std::string> rewardIds = opened.GetRewardIds();
        // When the chest cannot be redeemed, the popup stays open and nothing is given or
        // revealed.
        if (!_chestManager->RedeemChest(&opened)) return;
        popup->HideAndDestroy();
        RedeemChestReward(opened, rewardIds, TransactionReason::chestFree);
    });
    popup->Show();
}

// The popup stays open after a purchase, for another one.
void UIShopPanel::OnPremiumButtonClicked(const std::string& chestId) {
    ChestData* chest = _chestManager->GetChestData(chestId);
    if (!chest) return;
    const Ref<UIChestShopDetailsPopup> popup = UIChestShopDetailsPopup::Create();
    // The popup's button leads straight to TryPurchase, which gets the chest from the event and so
    // needs no capture of the popup.
    popup->Init(*chest, false).PurchaseButtonClickedEvent.Subscribe(this, &UIShopPanel::TryPurchase);
    popup->Show();
}

// The popup's open button keeps the state it was opened with, so a second purchase can find the rubies spent.
void UIShopPanel::TryPurchase(ChestData& chest) {
    // The price is read anew at each tap, since the same popup can buy several times.
    const LootProfile price = chest.GetPrice();
    // Taking the rubies is check and payment in one. Only when it succeeds are the rewards given,
    // so the payment has to stay ahead of RedeemChestReward.
    if (!CurrentPlayer().LootManager().TryExpense(price.LootId, price.Amount, TransactionReason::chestPremium)) {
        App::Instance().GetMenuEvents().TextOverlayRequestedEvent.Raise(NotEnoughRubies, OverlayPosition, true);
        return;
    }
    RedeemChestReward(chest, chest.GetRewardIds(), TransactionReason::chestPremium);
}

// The shared end of both chest paths. It takes no payment and does not mark the chest as opened,
// so the caller must have done its part before: RedeemChest for the daily chest, TryExpense for a
// premium one.
void UIShopPanel::RedeemChestReward(const ChestData& chest, const std::vector<std::string>& rewardIds,
                                    TransactionReason reason) {
    std::vector<std::shared_ptr<Reward>> given = CurrentPlayer().RewardManager().RedeemRows(rewardIds, reason);
    // The rewards are already the player's at this point, so without a controller only the reveal
    // is lost. The asset id tells the reveal which chest it is for; BuyWithLoot passes an empty
    // string there.
    if (_menuRewardController) _menuRewardController->Show(std::move(given), {}, chest.Config.AssetId(), reason);
}

// ---- Life

void UIShopPanel::Describe(Fields& fields) {
    // The base page binds its own fields first. The paths below name nodes of the page's layout,
    // so renaming a node there means changing its path here.
    UIMenuPage::Describe(fields);
    fields.Child(_closeButton, "Footer/Close");
    fields.Child(_scroller, "Scroll");
    fields.Child(_starterPackContent, "StarterPacks");
    fields.Child(_rubiesContent, "Rubies/Boxes");
    fields.Child(_coinsContent, "Coins/Boxes");
    fields.Child(_chestDaily, "ChestDaily");
    fields.Child(_chestPremium1, "ChestPremium1");
    fields.Child(_chestPremium2, "ChestPremium2");
}

// The home screen only shows its screens, so the shop takes the home screen's reveal itself.
void UIShopPanel::OnCreate() {
    UIMenuPage::OnCreate();
    // A set manager means that Init has been called from outside already, and its controller is
    // kept.
    if (_chestManager) return;
    IRewardsController* reveal = UIHomePanel::Instance() ? &UIHomePanel::Instance()->RewardsController() : nullptr;
    // Without a home screen, or before there is one, the page makes a rewards controller of its
    // own, so Init always gets a valid one.
    if (!reveal) reveal = &CreateRewardsController({});
    Init(CurrentPlayer().ChestManager(), *reveal);
}

void UIShopPanel::OnEnable() {
    // A purchase that arrives while the page is enabled removes its starter pack at once. One that
    // arrives while it is disabled is caught by the refresh in OnPush.
    if (App::HasPlayer())
        CurrentPlayer().ShopManager().NonConsumableInAppPurchasedEvent.Subscribe(WhileEnabled(), this,
                                                                                 &UIShopPanel::RefreshStarterPack);
}

void UIShopPanel::OnPush() {
    // The refresh comes before the scrolling, because a starter pack section that disappears moves
    // the sections below it.
    RefreshProducts();
    UpdateContent();
    // The exchange empties the target as it is used, so the next plain opening does not jump to
    // the old section.
    if (_scrollerTarget) SnapTo(std::exchange(_scrollerTarget, {}));
    UIMenuPage::OnPush();
}

// The section's top comes to the top of the view, as far as the ends allow.
void UIShopPanel::SnapTo(const Ref<Node>& target) {
    // Positions must be up to date before the scroll is worked out, as the refresh just before may
    // have hidden or changed boxes.
    Layouts::Rebuild(_scroller->GetNode());
    // The target is the container of the boxes, such as "Rubies/Boxes"; its parent, "Rubies", is
    // the whole section, and that is what is scrolled to.
    _scroller->ScrollTo(*target->Parent());
}

void UIShopPanel::OnCloseButtonClicked() {
    // The back key is tied to this button as well, so without the focus check it could close the
    // shop from under an open popup.
    if (HasFocus()) Hide();
}

}  // namespace pelrook
