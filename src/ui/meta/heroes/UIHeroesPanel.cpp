/*
 * Fills a page with one tile for each row of the hero table plus a box for the current weekly
 * offer, and opens the hero details from either a tap or a direct call. A tile keeps a plain
 * pointer to the player's HeroData and redraws from it when heal or card events arrive, so it
 * stores no copy of hit points, level or XP. Tiles are built on the first refresh that finds a
 * player, then kept and redrawn. The offer box is instead compared with the offer manager at each
 * refresh, and buying runs through a confirmation that checks the offer and the balance again.
 */
#include "ui/meta/heroes/UIHeroesPanel.h"

#include <fmt/core.h>

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/StringUtils.h"
#include "data/GameConfigs.h"
#include "data/LootConfigs.h"
#include "data/ShopProductCatalog.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/heroes/PlayerCardManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/shop/SpecialOfferManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/Widgets.h"
#include "ui/meta/heroes/UIHeroDetailsPopup.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/rewards/IRewardsController.h"
#include "ui/meta/shop/UIShopBoxHeroSpecialOffer.h"

namespace pelrook {
namespace {

constexpr const char* XPFillColor = "#FE4264";

// Needs a loaded player; the page's refresh methods test App::HasPlayer() before they get here.
Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

// A world that the tables do not know has no title.
std::string WorldTitle(const std::string& worldId) {
    const WorldConfig* world = App::Instance().Configs().Worlds.Get(worldId);
    return world ? world->TitleWithIndex() : "";
}

const Material* Grayscale() {
    return Resources::Load<Material>("GrayscaleMat");
}

}  // namespace

PELROOK_COMPONENT(UIHeroesPanelBox);
PELROOK_COMPONENT(UIHeroesPanel);

// A tile.

void UIHeroesPanelBox::Describe(Fields& fields) {
    // The paths below must match the node names in the tile prefab, so renaming a node there means
    // changing it here too.
    fields.Sibling(_button);
    fields.Child(_heroBGImage, "Portrait");
    fields.Child(_heroImage, "Portrait/Hero");
    fields.Child(_heroNameText, "Name");
    fields.Child(_heroLevelText, "Level");
    fields.Child(_hpSlider, "HPBar");
    fields.Child(_heroHPText, "HPBar/Value");
    fields.Child(_xpSlider, "XPBar");
    fields.Child(_xpSliderFillImage, "XPBar/FillArea/Fill");
    fields.Child(_xpProgressText, "XPBar/Value");
    fields.Child(_badgeHeal, "HealBadge");
    fields.Child(_badgeUpgrade, "UpgradeBadge");
    fields.Child(_lockedImageText, "LockedName");
    fields.Child(_lockedText, "Locked");
    fields.Child(_currentWorldBox, "CurrentWorld");
    fields.Child(_currentWorldText, "CurrentWorld/Title");
}

// Accepts null: the tile then subscribes to nothing, and both updates return at once.
// Subscriptions hang on a life begun anew at each call, so they belong to the hero being bound
// now.
Ref<UIHeroesPanelBox> UIHeroesPanelBox::Init(HeroData* heroData) {
    _hero = heroData;
    const Tracked* life = _heroLife.Begin();
    if (_hero) {
        _hero->Events.HeroHealedEvent.Subscribe(life, this, &UIHeroesPanelBox::OnHeroHealed);
        // Healing is raised by the hero itself, but these events are shared by all heroes, so
        // their handlers compare ids before acting.
        CardEvents& cards = CurrentPlayer().HeroManager().GetCardEvents();
        cards.LevelUpEvent.Subscribe(life, this, &UIHeroesPanelBox::OnHeroLevelUp);
        cards.CardUnlockedEvent.Subscribe(life, this, &UIHeroesPanelBox::OnCardUnlocked);
        cards.CardXPCollectedEvent.Subscribe(life, this, &UIHeroesPanelBox::OnCardXPCollected);
        _heroNameText->SetText(_hero->Config.Name);
    }
    UpdateHeroStats();
    UpdateHeroVisual();
    return this;
}

void UIHeroesPanelBox::UpdateHeroStats() {
    if (!_hero) return;
    // The sliders serve as plain progress bars, so the player must not be able to drag them.
    _hpSlider->SetInteractable(false);
    _xpSlider->SetInteractable(false);
    _heroHPText->SetText(std::to_string(_hero->Profile.HP));
    _hpSlider->SetValueSilently(_hero->HP01());
    SetLevel(_hero->Level());
    UpdateXPInfo();
    UpdateBadges();

    const bool unlocked = _hero->Unlocked();
    // The text is set for unlocked heroes too and merely hidden. A world missing from the tables
    // leaves the second line empty.
    _lockedText->SetText("Open chests\n" + WorldTitle(_hero->Config.WorldId));
    _lockedText->SetActive(!unlocked);
    _lockedImageText->SetText(_hero->Config.Name);
    _lockedImageText->SetActive(false);
    _hpSlider->SetActive(unlocked);
    _xpSlider->SetActive(unlocked);
    _heroLevelText->SetActive(unlocked);
}

// The size tag enlarges the number alone: level 7 reads "Lv. 7" with the 7 at 130% of the label's
// size.
void UIHeroesPanelBox::SetLevel(int level) {
    _heroLevelText->SetText(fmt::format("Lv. <size=130%>{}</size>", level));
}

void UIHeroesPanelBox::UpdateXPInfo() {
    _xpSlider->SetValueSilently(_hero->NextLevelObjective01());
    _xpProgressText->SetText(_hero->NextLevelProgressString());
    _xpSliderFillImage->SetColor(StringUtils::ToColor(XPFillColor));
}

// Both tests read the coin balance at this moment, so the badges are as fresh as the last stats
// update.
void UIHeroesPanelBox::UpdateBadges() {
    _badgeUpgrade->SetVisible(CanUpgrade(), true);
    _badgeHeal->SetVisible(CanHeal(), true);
}

void UIHeroesPanelBox::UpdateHeroVisual() {
    if (!_hero) return;
    _heroBGImage->SetSprite("UI/portrait_bg_" + StringUtils::ToLowerFirst(ToString(Rarity::Common)));
    _heroImage->SetSprite("Heroes/portrait_" + _hero->Id());
    // The material is set in both cases, null included, so that a tile drawn grey while locked is
    // reset when its hero is unlocked.
    const Material* material = _hero->Unlocked() ? nullptr : Grayscale();
    _heroBGImage->SetMaterial(material);
    _heroImage->SetMaterial(material);

    PlayerWorldManager& worlds = CurrentPlayer().WorldManager();
    const bool used = worlds.IsHeroUsed(_hero->Id());
    // The title is looked up only for a hero in use; otherwise the box is hidden and its old text
    // does not matter.
    _currentWorldBox->SetActive(used);
    if (used) _currentWorldText->SetText(WorldTitle(worlds.GetHeroWorld(_hero->Id())));
}

void UIHeroesPanelBox::Refresh() {
    UpdateHeroStats();
    UpdateHeroVisual();
}

// Needs enough XP, enough coins and a level below the maximum. The price is asked for before the
// maximum is tested, so GetLevelUpPriceAmount must cope with a hero at the top level.
bool UIHeroesPanelBox::CanUpgrade() const {
    return _hero && _hero->XPObjectiveReached() &&
           CurrentPlayer().LootManager().CanAfford(LootConfigs::LOOT_COIN, _hero->GetLevelUpPriceAmount()) &&
           !_hero->HasReachMaxLevel();
}

// Stricter than HeroData::CanHeal(), since the coins must suffice as well; a hurt hero the player
// cannot pay for shows no heal badge.
bool UIHeroesPanelBox::CanHeal() const {
    return _hero && CurrentPlayer().LootManager().CanAfford(LootConfigs::LOOT_COIN, _hero->GetHealPriceAmount()) &&
           _hero->CanHeal();
}

// The heal effect is raised only for a positive amount and while the page has focus, but the
// numbers are redrawn in either case. The skip flag is not consulted here.
void UIHeroesPanelBox::OnHeroHealed(HeroData& heroData, int healAmount, bool) {
    if (!_hero || heroData.Id() != _hero->Id()) return;
    if (healAmount > 0 && _hasFocus)
        App::Instance().GetMenuEvents().HeroHealedEvent.Raise(_heroImage->GetNode(), healAmount, true);
    UpdateHeroStats();
}

// Stats are enough here, because nothing in the portrait depends on the level.
void UIHeroesPanelBox::OnHeroLevelUp(const std::string& heroId) {
    if (_hero && heroId == _hero->Id()) UpdateHeroStats();
}

// Unlocking also changes the portrait's material, so the visual part must be redrawn along with
// the stats.
void UIHeroesPanelBox::OnCardUnlocked(const std::string& cardId) {
    if (_hero && cardId == _hero->Id()) Refresh();
}

// A hero's first cards unlock it before they are counted, so the count is shown again once they are.
void UIHeroesPanelBox::OnCardXPCollected(const std::string& cardId) {
    if (_hero && cardId == _hero->Id()) UpdateHeroStats();
}

// The page.

void UIHeroesPanel::Describe(Fields& fields) {
    UIMenuPage::Describe(fields);
    fields.Child(_closeButton, "MainContainer/SafeArea/Footer/Close");
    fields.Child(_viewportContent, "MainContainer/SafeArea/Body/Scroller/Content/Heroes");
    fields.Child(_specialOfferContent, "MainContainer/SafeArea/Body/Scroller/Content/Offer");
    fields.Child(_separator, "MainContainer/SafeArea/Body/Scroller/Content/Separator");
}

void UIHeroesPanel::OnCreate() {
    UIMenuPage::OnCreate();
    _closeButton->OnClick(this, &UIHeroesPanel::OnCloseButtonClicked);
    // The back key takes the same path as a tap on the close button.
    _closeButton->ActivateOnBackKey();
}

// Can be called on a page that is already enabled, so it repeats the refreshes of OnEnable and
// OnPush. The world is kept for later taps on tiles, which hand it to the details.
void UIHeroesPanel::Init(const std::string& worldId) {
    _worldId = worldId;
    RefreshSpecialOffer();
    EnableRefresh();
}

// The details stand alone over the map, without the page.
void UIHeroesPanel::ShowHeroDetails(const std::string& heroId, const std::string& worldId) {
    // An unknown or locked hero opens nothing. The world comes from the caller and leaves the
    // page's own one unchanged.
    HeroData* hero = CurrentPlayer().HeroManager().GetHeroData(heroId);
    if (!hero || !hero->Unlocked()) return;
    ShowDetails(*hero, worldId);
}

// Tiles are parented in table order. A row whose hero has no player data still gets a tile, which
// ignores taps.
void UIHeroesPanel::BuildHeroBoxes() {
    for (const HeroConfig* row : App::Instance().Configs().Heroes.GetConfigs()) {
        const Ref<UIHeroesPanelBox> box = CreateHeroBox(*row);
        if (!box) continue;
        box->GetNode().SetParent(_viewportContent);
        box->Button().OnClick(this, [this, box] {
            if (box) OnHeroBoxClicked(*box);
        });
        // Ids must be unique in the table: a repeated one would replace the map entry, leaving the
        // earlier tile on the page but out of later refreshes.
        _heroBoxes[row->Id] = box;
    }
}

// Returns null only when the prefab cannot be instantiated; missing hero data is passed on to
// Init, which allows it.
Ref<UIHeroesPanelBox> UIHeroesPanel::CreateHeroBox(const HeroConfig& heroConfig) {
    const Ref<UIHeroesPanelBox> box = Instantiate<UIHeroesPanelBox>("UI/UIHeroesPanelBox");
    if (!box) {
        Log::Warning("There is no hero tile UI/UIHeroesPanelBox");
        return nullptr;
    }
    return box->Init(CurrentPlayer().HeroManager().GetHeroData(heroConfig.Id));
}

// The subscription lasts while the page is enabled. Changes to the offer made in between are
// picked up by OnPush or Init.
void UIHeroesPanel::OnEnable() {
    EnableRefresh();
    if (App::HasPlayer())
        CurrentPlayer().SpecialOffers().SpecialOfferUpdatedEvent.Subscribe(WhileEnabled(), this,
                                                                           &UIHeroesPanel::SpecialOfferUpdated);
}

// A screen shown without an Init has no world, and gets its tiles here.
void UIHeroesPanel::EnableRefresh() {
    if (!App::HasPlayer()) return;
    // Building waits for a player because each tile is bound to that player's HeroData. Later
    // calls find the map filled and reuse the tiles.
    if (_heroBoxes.empty()) BuildHeroBoxes();
    // Opening the page counts as having seen the badges. The tiles' own badges do not depend on
    // this: they stay visible as long as the upgrade or heal is possible.
    for (const auto& [heroId, box] : _heroBoxes) {
        if (!box->GetHeroData()) continue;
        MaybeSetUpgradeBadgeAsSeen(box->GetHeroData()->Id());
        MaybeSetHealBadgeAsSeen(box->GetHeroData()->Id());
    }
    for (const auto& [heroId, box] : _heroBoxes) box->Refresh();
}

// Tiles need the focus state in OnHeroHealed, to decide whether to raise the heal effect.
void UIHeroesPanel::OnFocusGained() {
    for (const auto& [heroId, box] : _heroBoxes) box->SetFocus(true);
    UIMenuPage::OnFocusGained();
}

void UIHeroesPanel::OnFocusLost() {
    for (const auto& [heroId, box] : _heroBoxes) box->SetFocus(false);
    UIMenuPage::OnFocusLost();
}

void UIHeroesPanel::OnPush() {
    // The offer may have ended or been replaced while the page was away, so it is compared again
    // before the base class handles the push.
    RefreshSpecialOffer();
    UIMenuPage::OnPush();
}

void UIHeroesPanel::OnCloseButtonClicked() {
    Hide();
}

void UIHeroesPanel::OnHeroBoxClicked(UIHeroesPanelBox& heroBox) {
    HeroData* hero = heroBox.GetHeroData();
    // Tiles of locked heroes, or of heroes without data, stay visible but do nothing when tapped.
    if (!hero || !hero->Unlocked()) return;
    ShowDetails(*hero, _worldId);
}

// The details are made once, beside the page, and kept with it.
void UIHeroesPanel::ShowDetails(HeroData& hero, const std::string& worldId) {
    if (!_detailsPopup) _detailsPopup = Instantiate<UIHeroDetailsPopup>("UI/HeroDetailsPopup", FindAppCanvas());
    if (!_detailsPopup) {
        Log::Warning("There is no hero details popup UI/HeroDetailsPopup");
        return;
    }
    _detailsPopup->Show();
    // One dialog serves all heroes, so Init must follow on each opening; without it the dialog
    // would keep the hero shown before.
    _detailsPopup->Init(hero, worldId);
}

// Acknowledges only an upgrade that is possible now, so that one which becomes possible later is
// not marked as seen in advance.
void UIHeroesPanel::MaybeSetUpgradeBadgeAsSeen(const std::string& heroId) {
    PlayerHeroManager& heroes = CurrentPlayer().HeroManager();
    if (const HeroData* hero = heroes.GetHeroData(heroId); hero && heroes.CanUpgrade(*hero))
        CurrentPlayer().CardManager().OnUpgradeBadgeLevelAck(heroId);
}

// Uses the hero's own test, without the coins, so the heal badge is acknowledged even when the
// player could not pay for healing.
void UIHeroesPanel::MaybeSetHealBadgeAsSeen(const std::string& heroId) {
    PlayerHeroManager& heroes = CurrentPlayer().HeroManager();
    if (const HeroData* hero = heroes.GetHeroData(heroId); hero && hero->CanHeal()) heroes.OnHealBadgeAck(heroId);
}

// The weekly offer.

void UIHeroesPanel::RefreshSpecialOffer() {
    // Brings the box in line with the current offer, and can be repeated freely. With a box for
    // offer A: if A is still current, only its timer is updated; if B is current, A's box is
    // removed and one for B is made; with no offer, the box goes and the section is hidden.
    if (!App::HasPlayer()) return;
    const SpecialOffer* offer = CurrentPlayer().SpecialOffers().GetCurrentHeroSpecialOffer();
    if (_specialOfferBox && (!offer || offer->Id() != _specialOfferBox->Id())) {
        // Detached before it is destroyed, so that the child count below cannot include it even if
        // the destruction completes later.
        _specialOfferBox->GetNode().SetParent({});
        _specialOfferBox->GetNode().Destroy();
        _specialOfferBox = {};
    }
    MaybeAddSpecialOffer(offer);
    const bool hasOffer = _specialOfferContent->ChildCount() > 0;
    // An empty section must also leave the layout, or it could still take up room above the
    // heroes.
    if (const Ref<LayoutElement> element = _specialOfferContent->Get<LayoutElement>())
        element->IgnoreLayout = !hasOffer;
    _specialOfferContent->SetActive(hasOffer);
    _separator->SetActive(hasOffer);
}

void UIHeroesPanel::MaybeAddSpecialOffer(const SpecialOffer* offer) {
    if (!offer) return;
    // The caller has already removed a box that belongs to another offer, so one found here shows
    // this offer and needs just its timer updated.
    if (_specialOfferBox) {
        _specialOfferBox->UpdateTimer(*offer);
        return;
    }
    _specialOfferBox = UIShopBoxHeroSpecialOffer::Create(*offer, App::Instance().Configs().Heroes);
    _specialOfferBox->GetNode().SetParent(_specialOfferContent);
    // Copied, and captured by value below, because the offer behind the pointer may be replaced
    // before the player taps.
    const ShopProductConfig product = offer->Product;
    _specialOfferBox->Button()->OnClick(this, [this, product] { OnProductClicked(product); });
}

// The argument is ignored; the current offer is read again from the manager, so a null here is
// harmless.
void UIHeroesPanel::SpecialOfferUpdated(const SpecialOffer*) {
    RefreshSpecialOffer();
}

// Asks before spending, or leads to the shop when the balance is short: with a price of 300, a
// balance of 299 gets the shop question. No currency is taken here.
void UIHeroesPanel::OnProductClicked(const ShopProductConfig& productConfig) {
    const LootProfile price = LootProfile::Create(productConfig.PriceLootId, productConfig.PriceLootAmount);
    const Ref<UIConfirmationPopup> confirmation = UIConfirmationPopup::Create();
    if (CurrentPlayer().LootManager().CanAfford(price.LootId, price.Amount)) {
        confirmation->Init(
            "PURCHASE",
            fmt::format("Are you sure you want to purchase this Weekly Special Offer for {}?", price.ToString()),
            "CONFIRM",
            {this,
             [this, handle = confirmation, product = productConfig] {
                 // The dialog goes first, so the rewards that Purchase may show do not open over a
                 // question already answered.
                 if (handle) handle->InstantHideAndDestroy();
                 Purchase(product);
             }},
            false);
    } else {
        confirmation->Init("NOT ENOUGH RUBIES",
                           "You don't have enough rubies.\n\nWould you like to buy some in the shop?", "SHOP",
                           {this,
                            [handle = confirmation] {
                                if (handle) handle->InstantHideAndDestroy();
                                MetaScreens::ShowShop(ShopSection::Rubies);
                            }},
                           false);
    }
    confirmation->Show();
}

// The confirmation is gone by now, so a second tap on it cannot buy twice, and a second confirmation that a double tap
// opened finds the offer sold; a balance that changed meanwhile buys nothing.
void UIHeroesPanel::Purchase(const ShopProductConfig& product) {
    Player& player = CurrentPlayer();
    const SpecialOffer* offer = player.SpecialOffers().GetCurrentHeroSpecialOffer();
    // The offer may have changed while the question was open. The purchase goes on only if the id
    // the player agreed to is still the current one.
    if (!offer || offer->Id() != product.Id) return;
    // Tests and takes the price in one call, and comes after the offer check, so that a stale
    // offer costs nothing.
    if (!player.LootManager().TryExpense(product.PriceLootId, product.PriceLootAmount,
                                         TransactionReason::heroWeeklyOffer))
        return;
    const std::shared_ptr<Reward> reward = App::Instance().GetRewardFactory().Create(product.RewardId);
    // Redeemed before it is shown, so the player's gain does not depend on how the reward screen
    // is closed.
    if (reward) player.RewardManager().Redeem(reward, TransactionReason::heroWeeklyOffer);
    player.SpecialOffers().OnOfferPurchased(product.Id);
    if (reward) RewardController().Show({reward}, {}, "", TransactionReason::heroWeeklyOffer);
    // Called directly as well as through the event, since the event reaches the page only while it
    // is enabled.
    RefreshSpecialOffer();
}

IRewardsController& UIHeroesPanel::RewardController() {
    // Made at the first purchase and reused for later ones. The page holds a plain pointer and
    // does not delete it here.
    if (!_menuRewardController) _menuRewardController = &CreateRewardsController({});
    return *_menuRewardController;
}

}  // namespace pelrook
