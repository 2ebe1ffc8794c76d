/*
 * Drives two stacked dialogs about one hero: the details, with level-up and the choice of a world,
 * and the heal dialog opened from them. Each keeps a pointer to the HeroData given to Init and
 * draws from it. A purchase runs in a fixed order: check, take the coins, ask the hero manager for
 * the change, save. Handlers do not redraw the new values themselves; the manager's events reach
 * OnLevelUp and OnHeroHealed, which ignore other heroes and refresh the labels and buttons. A
 * video heal comes back by the same event.
 */
#include "ui/meta/heroes/UIHeroDetailsPopup.h"

#include <fmt/core.h>

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/Extensions.h"
#include "common/utils/InlineSprites.h"
#include "common/utils/RoutineExtensions.h"
#include "common/utils/StringUtils.h"
#include "common/utils/TransformExtensions.h"
#include "data/AppConfigs.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "data/LootConfigs.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/InterfaceRef.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/Powers.h"
#include "player/timed/HeroAutoHealingManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/ads/GameAdsController.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/Widgets.h"
#include "ui/meta/heroes/IHeroesScreen.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/home/UIHomePanel.h"

namespace pelrook {
namespace {

constexpr Color DeadHPColor{230 / 255.f, 64 / 255.f, 56 / 255.f, 1};
constexpr Color HPColor{49 / 255.f, 74 / 255.f, 87 / 255.f, 1};
constexpr float PulseScale = 1.1f;
constexpr float PulseSeconds = 0.6f;
constexpr float PulseDelay = 0.3f;
constexpr float ArrowBobY = 5;
constexpr float ArrowBobSeconds = 0.5f;
// Added to the arrow's world position, unlike ArrowBobY, which is in local units; the two numbers
// cannot be compared.
constexpr float ArrowRise = 0.35f;
constexpr float LevelUpSeconds = 1;
constexpr float HPPunch = 0.5f;
constexpr float HPPunchSeconds = 0.5f;
constexpr float RepeatDelay = 0.25f;
constexpr float VideoRepeatDelay = 0.1f;
// The effects draw just above the dialog that holds them, whatever order the stack gives it.
constexpr int FXOrderAbove = 1;
// The lowest order an effect gets, and its order when the dialog has no canvas of its own.
constexpr int FXOrder = 140;
constexpr float HealFXY = -44;

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

// A button that starts something is dead for a moment, so that a second tap does nothing.
void Rest(const Ref<UIGameButton>& button, float seconds, bool& isResting, std::function<void()> after) {
    isResting = true;
    button->SetInteractable(false);
    // The flag is a field of the dialog and is held by reference, so it has to outlive the wait.
    // Nothing here makes the button live again; that is left to the callback.
    RoutineExtensions::Execute(button, seconds, [&isResting, after = std::move(after)] {
        // Lowered before the callback, because UpdateButtons reads it and would otherwise leave
        // the button dead.
        isResting = false;
        after();
    });
}

// Shared by both dialogs for a purchase that the wallet cannot cover. Nothing is bought here, and
// the player has to tap the upgrade or the heal again after the shop.
void OfferCoins(const char* message) {
    const Ref<UIConfirmationPopup> confirmation = UIConfirmationPopup::Create();
    confirmation->Init("NOT ENOUGH COINS", message, "SHOP",
                       {confirmation.Get(),
                        [handle = confirmation] {
                            // The handle is tested because the popup may be gone by then. It
                            // leaves without its closing animation, so that it does not linger
                            // over the shop.
                            if (handle) handle->InstantHideAndDestroy();
                            MetaScreens::ShowShop(ShopSection::Coins);
                        }},
                       false);
    confirmation->Show();
}

}  // namespace

PELROOK_COMPONENT(UIHeroDetailsPopup);
PELROOK_COMPONENT(UIHeroHealDetailsPopup);

void UIHeroDetailsPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_title, "MainContainer/Ribbon/Title");
    fields.Child(_levelText, "MainContainer/Level");
    fields.Child(_heroBGImage, "MainContainer/Portrait");
    fields.Child(_heroImage, "MainContainer/Portrait/Hero");
    fields.Child(_hpText, "MainContainer/Stats/HP/Max");
    fields.Child(_upgradeArrowHP, "MainContainer/Stats/HP/ArrowAnchor/Arrow");
    fields.Child(_hpBonusText, "MainContainer/Stats/HP/Bonus");
    fields.Child(_hpSlider, "MainContainer/Stats/HPBar");
    fields.Child(_hpSliderText, "MainContainer/Stats/HPBar/Value");
    fields.Child(_healingText, "MainContainer/Stats/Rest");
    fields.Child(_healingTimer, "MainContainer/Stats/RestTimer");
    fields.Child(_xpSlider, "MainContainer/Stats/XPBar");
    fields.Child(_xpProgressText, "MainContainer/Stats/XPBar/Value");
    fields.Child(_skillTypeLabel, "MainContainer/Skill/Caption");
    fields.Child(_passiveSkillText, "MainContainer/Skill/Description");
    fields.Child(_healBadge, "MainContainer/Heal/Badge");
    fields.Child(_buttonHeal, "MainContainer/Heal");
    fields.Child(_buttonUpgrade, "MainContainer/Upgrade");
    fields.Child(_buttonUpgradePriceText, "MainContainer/Upgrade/Price");
    fields.Child(_buttonEquip, "MainContainer/Equip");
    fields.Child(_buttonEquipText, "MainContainer/Equip/Label");
    fields.Child(_buttonClose, "MainContainer/Close");
}

void UIHeroDetailsPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonUpgrade->OnClick(this, &UIHeroDetailsPopup::OnUpgradeButtonClicked);
    _buttonHeal->OnClick(this, &UIHeroDetailsPopup::OnHealButtonClicked);
    _buttonEquip->OnClick(this, &UIHeroDetailsPopup::OnSendToButtonClicked);
    _buttonClose->OnClick(this, &UIHeroDetailsPopup::OnCloseButtonClicked);
    _buttonClose->ActivateOnBackKey();
}

void UIHeroDetailsPopup::OnEnable() {
    // The subscriptions are tied to the time the dialog is enabled, which is why OnDisable has no
    // unsubscribing to do.
    const Tracked* life = WhileEnabled();
    Player& player = CurrentPlayer();
    player.LootManager().Events.LootUpdatedEvent.Subscribe(life, this, &UIHeroDetailsPopup::OnLootUpdated);
    player.HeroManager().Events.HeroHealedEvent.Subscribe(life, this, &UIHeroDetailsPopup::OnHeroHealed);
    player.HeroManager().GetCardEvents().LevelUpEvent.Subscribe(life, this, &UIHeroDetailsPopup::OnLevelUp);
}

void UIHeroDetailsPopup::OnDisable() {
    // Keeps the countdown from calling back into a hidden dialog. UpdateHealingTimer gives it a
    // new end time when the hero is next drawn.
    if (_healingTimer) _healingTimer->StopForever();
}

void UIHeroDetailsPopup::OnDestroy() {
    // The bobbing loops forever and has no end of its own, so it has to be stopped by hand.
    _moveAnim.Kill();
}

void UIHeroDetailsPopup::OnPop() {
    // Finishing the tween, instead of killing it, runs its closing step and puts the risen arrow
    // back in its place for the next showing.
    _levelUpTween.Complete();
    _levelUpTween = {};
    if (_fxHeal) _fxHeal->Destroy();
    if (_fxUpgrade) _fxUpgrade->Destroy();
    UIMenuPopup::OnPop();
}

// Has to run before the dialog is shown, and may run again for another hero. An empty world id
// makes the button open the worlds list; any other makes it give the hero to that world at once,
// and OnSendToButtonClicked makes the same choice from _worldId.
UIHeroDetailsPopup& UIHeroDetailsPopup::Init(HeroData& heroData, const std::string& worldId) {
    _worldId = worldId;
    ApplyHero(heroData);
    CurrentPlayer().HeroManager().SetHasSeen(heroData.Id());
    _equipButtonPulseAnim.Kill();
    _equipButtonPulseAnim = {};
    // A killed pulse leaves the button at whatever size it had, anywhere from 1 to 1.1, so the
    // size is reset before a new pulse starts from it.
    _buttonEquip->GetNode().SetLocalScale(1);
    if (worldId.empty()) {
        _buttonEquipText->SetText("SEND TO...");
    } else {
        _buttonEquipText->SetText("SELECT");
        _equipButtonPulseAnim =
            TransformExtensions::Pulse(_buttonEquip, 1, PulseScale, PulseSeconds).Delayed(PulseDelay);
    }
    return *this;
}

void UIHeroDetailsPopup::ApplyHero(HeroData& heroData) {
    // Only the address is kept, so the HeroData must live for as long as the dialog shows it.
    _heroData = &heroData;
    UpdateHeroStats();
    UpdateHeroVisual();
    UpdateButtons();
    UpdateXPInfo();
    UpdateBadges();
    // The arrow has two switches. UpdateButtons activates it for an unlocked hero below the top
    // level; the alpha here also asks for enough XP and enough coins.
    _upgradeArrowHP->SetColor(Color::White.WithAlpha(CanUpgrade() ? 1 : 0));
    _buttonEquip->SetInteractable(heroData.Unlocked());
    if (!heroData.Unlocked()) _buttonEquip->SetDisabledExplanation("Unlock this hero first");
}

void UIHeroDetailsPopup::UpdateHeroStats() {
    if (!_heroData) {
        _levelText->SetText("Level 1");
        return;
    }
    const HeroData& hero = *_heroData;
    _title->SetText(ToUpper(hero.Config.Name));
    // Set silently, so that drawing the value does not count as a change of the slider.
    _hpSlider->SetValueSilently(hero.HP01());
    _hpSliderText->SetText(std::to_string(hero.Profile.HP));
    _hpText->SetText(std::to_string(hero.GetHPMax()));
    _hpText->SetColor(IsDead() ? DeadHPColor : HPColor);
    // Filled in at the top level too, where UpdateButtons hides the label.
    _hpBonusText->SetText("+" + std::to_string(hero.GetNextLevelHPBonus()));
    _levelText->SetText("Level " + std::to_string(hero.Level()));
    if (hero.Power) {
        _skillTypeLabel->SetEnabled(true);
        _passiveSkillText->SetText(hero.Power->GetDescription());
    } else {
        _skillTypeLabel->SetEnabled(false);
        _passiveSkillText->SetText("-");
    }
    UpdateHealingTimer();
}

void UIHeroDetailsPopup::UpdateHealingTimer() {
    const bool canHeal = _heroData && _heroData->CanHeal();
    _healingText->SetEnabled(canHeal);
    // The caption and the countdown are separate texts and are switched together, so neither is
    // left standing alone for a hero at full health.
    if (const Ref<Text> timerText = _healingTimer->GetNode().Get<Text>()) timerText->SetEnabled(canHeal);
    if (!canHeal) return;
    // The 5 is used when the config table has no value of its own.
    const int interval = App::Instance().Configs().App.GetValue(AppConfigKey::AutoHealingIntervalHP, 5);
    _healingText->SetText(fmt::format("Rest +{} <sprite=1> in:", interval));
    const int seconds = CurrentPlayer().HeroManager().AutoHealingManager().GetCooldownSecondRemaining();
    // The manager gives the seconds left, while the timer wants a moment in time: 90 seconds left
    // at 12:00:00 gives an end at 12:01:30.
    _healingTimer->Init(Clock::NowUtc() + TimeSpan::FromSeconds(seconds),
                        {this, &UIHeroDetailsPopup::OnHealingTimerEnded});
}

void UIHeroDetailsPopup::OnHealingTimerEnded() {
    // Starts the countdown to the next rest if the hero can still be healed, and otherwise hides
    // both texts.
    UpdateHealingTimer();
}

void UIHeroDetailsPopup::UpdateHeroVisual() {
    // The background is the common one for every hero; no rarity is read from the hero.
    _heroBGImage->SetSprite("UI/portrait_bg_" + StringUtils::ToLowerFirst(ToString(Rarity::Common)));
    if (_heroData) _heroImage->SetSprite("Heroes/portrait_" + _heroData->Id());
}

void UIHeroDetailsPopup::UpdateXPInfo() {
    if (!_heroData) return;
    _xpSlider->SetValueSilently(_heroData->NextLevelObjective01());
    _xpProgressText->SetText(_heroData->NextLevelProgressString());
}

void UIHeroDetailsPopup::UpdateBadges() {
    // The badge is kept hidden whatever state the hero is in.
    _healBadge->SetVisible(false, false);
}

// Safe to call at any time, which the event handlers rely on: it works out each state from the
// hero and the resting flag, and never from what the buttons showed before.
void UIHeroDetailsPopup::UpdateButtons() {
    if (!_heroData) return;
    const HeroData& hero = *_heroData;
    const bool maxed = hero.HasReachMaxLevel();
    _xpSlider->SetActive(hero.Unlocked());
    _xpProgressText->SetActive(hero.Unlocked());
    _upgradeArrowHP->SetActive(hero.Unlocked() && !maxed);

    // Remembered on the first call only, before any tween has moved the arrow. Read later, it
    // could be a point in the middle of a bob.
    if (!_upgradeBadgeDefaultPos) _upgradeBadgeDefaultPos = _upgradeArrowHP->GetNode().LocalPosition();
    // The old bob is undone and stopped before a new one starts; otherwise each refresh would
    // begin from a shifted place and the arrow would wander off.
    _moveAnim.Rewind();
    _moveAnim.Kill();
    _upgradeArrowHP->GetNode().SetLocalPosition(*_upgradeBadgeDefaultPos);
    _moveAnim = Tweens::LocalMoveY(_upgradeArrowHP, ArrowBobY, ArrowBobSeconds).Looped(Tween::Forever, LoopType::Yoyo);

    _hpBonusText->SetActive(!maxed);
    if (maxed) {
        _buttonUpgradePriceText->SetText("MAXED");
        _buttonUpgrade->SetInteractable(false);
        _buttonUpgrade->SetDisabledExplanation("Max level reached!");
    } else {
        _buttonUpgradePriceText->SetText(StringUtils::GroupDigits(hero.GetLevelUpPriceAmount()) +
                                         InlineSprites::GetLootInlineSprite(LootConfigs::LOOT_COIN));
        // Coins are left out on purpose of the tap: a hero with enough XP, a price of 500 and a
        // wallet of 200 keeps a live button, and tapping it leads to the shop offer.
        _buttonUpgrade->SetInteractable(hero.XPObjectiveReached() && !_isUpgradeResting);
        _buttonUpgrade->SetDisabledExplanation("You need more XP");
    }
}

bool UIHeroDetailsPopup::CanAffordUpgrade() const {
    return _heroData &&
           CurrentPlayer().LootManager().CanAfford(LootConfigs::LOOT_COIN, _heroData->GetLevelUpPriceAmount());
}

bool UIHeroDetailsPopup::CanUpgrade() const {
    // The price is asked for even at the top level, but the later test still makes the answer
    // false there.
    return _heroData && CanAffordUpgrade() && !_heroData->HasReachMaxLevel() && _heroData->XPObjectiveReached();
}

bool UIHeroDetailsPopup::IsDead() const {
    // A hero counts as dead at exactly 1 HP, not at 0. Here it only decides the colour of the
    // maximum.
    return _heroData && _heroData->Profile.HP == 1;
}

void UIHeroDetailsPopup::OnUpgradeButtonClicked() {
    if (!_heroData) return;
    HeroData& hero = *_heroData;
    // The button is already dead in the cases tested here and below; the tests hold the rule even
    // if the handler is reached some other way.
    if (hero.HasReachMaxLevel()) {
        Log::Warning("Hero's upgrade button should be disabled if it has reach the max level");
        return;
    }
    if (!hero.XPObjectiveReached() || _isUpgradeResting) return;
    if (!CanAffordUpgrade()) {
        OfferCoins("You don't have enough coins to upgrade this hero.\n\nWould you like to buy some in the shop?");
        return;
    }
    // The coins go first, and a refusal ends the purchase, so no level is given without its price.
    if (!CurrentPlayer().LootManager().TryExpense(LootConfigs::LOOT_COIN, hero.GetLevelUpPriceAmount(),
                                                  TransactionReason::heroUpgrade))
        return;
    // Comes before LevelUp, because OnLevelUp calls UpdateButtons, which would make the button
    // live again if the resting flag were not yet up.
    Rest(_buttonUpgrade, RepeatDelay, _isUpgradeResting, [this] { UpdateButtons(); });
    PlayUpgradeFX();
    App::Instance().GetMenuEvents().HeroUpgradedEvent.Raise(_heroImage->GetNode());
    CurrentPlayer().HeroManager().LevelUp(hero.Id());
    // Stored before the frame shows it, so that a kill keeps both the price and the level, or neither.
    CurrentPlayer().Save();
}

// Gives null when the effect cannot be made, so callers must test the handle before they use it.
Ref<Node> UIHeroDetailsPopup::PlayFX(const char* path, Vec2 anchoredPosition) {
    Ref<Node> fx = Instantiate(path);
    if (!fx) {
        Log::Warning("There is no effect {}", path);
        return nullptr;
    }
    const Ref<Canvas> canvas = GetNode().Get<Canvas>();
    // In a dialog of order 200 the effect gets 201; in one of order 50 it gets 140, the larger of
    // 140 and 51.
    Extensions::SetSortingOrder(fx, canvas ? std::max(FXOrder, canvas->SortingOrder + FXOrderAbove) : FXOrder);
    // The effect keeps its world transform when it goes under the portrait, and only then is it
    // placed. In the reverse order the move to the new parent would upset the position.
    fx->SetParent(_heroImage->GetNode(), Keep::World);
    fx->SetAnchoredPosition(anchoredPosition);
    return fx;
}

void UIHeroDetailsPopup::PlayHealFX() {
    // At most one heal effect is kept, so quick repeated heals restart it instead of piling up.
    if (_fxHeal) _fxHeal->Destroy();
    _fxHeal = PlayFX("GameFX/FXHealingUI", {0, HealFXY});
}

void UIHeroDetailsPopup::PlayUpgradeFX() {
    if (_fxUpgrade) _fxUpgrade->Destroy();
    // A level-up shows both effects, the healing one and its own.
    PlayHealFX();
    _fxUpgrade = PlayFX("GameFX/FXHeroLevelUp", {0, 0});
}

void UIHeroDetailsPopup::OnLevelUp(const std::string& heroId) {
    // The event speaks for every hero, and this dialog shows just one.
    if (!_heroData || heroId != _heroData->Id()) return;
    UpdateHeroStats();
    UpdateButtons();
    UpdateHeroVisual();
    UpdateXPInfo();
    UpdateBadges();
    // Ends a rise that is still running before the position is read below. Otherwise a second
    // level-up within the second would take a half-risen arrow for its resting place.
    _levelUpTween.Complete();
    Node& arrow = _upgradeArrowHP->GetNode();
    const Vec3 start = arrow.LocalPosition();
    // The three inserts start together at 0: the punch lasts half a second, the rise and the fade
    // a full one, so the callback comes after one second. The rise is in world units, but its end
    // restores the saved local position.
    _levelUpTween =
        Sequence(this)
            .Insert(0, Tweens::PunchScale(_hpText, HPPunch, HPPunchSeconds, 10, 1))
            .Insert(0, Tweens::MoveY(_upgradeArrowHP, arrow.Position().y + ArrowRise, LevelUpSeconds)
                           .OnComplete(this, [this, start] { _upgradeArrowHP->GetNode().SetLocalPosition(start); }))
            .Insert(0, Tweens::Fade(_upgradeArrowHP, 0, LevelUpSeconds))
            .AppendCallback([this] {
                // The fade has left the arrow transparent. It comes back only if the hero can go
                // up another level right away.
                if (CanUpgrade()) _upgradeArrowHP->SetColor(Color::White);
                _levelUpTween = {};
            });
}

void UIHeroDetailsPopup::OnHeroHealed(HeroData& heroData, int healAmount, bool) {
    if (!_heroData || heroData.Id() != _heroData->Id()) return;
    // A report of no healing still redraws the dialog, but plays no effect and tells the menu
    // nothing.
    if (healAmount > 0) {
        PlayHealFX();
        App::Instance().GetMenuEvents().HeroHealedEvent.Raise(_heroImage->GetNode(), healAmount, HasFocus());
    }
    UpdateHeroStats();
    UpdateHeroVisual();
    UpdateButtons();
    UpdateBadges();
}

void UIHeroDetailsPopup::OnLootUpdated(const LootProfile& loot, int, TransactionReason) {
    if (loot.LootId == LootConfigs::LOOT_COIN || loot.LootId == LootConfigs::LOOT_RUBY) UpdateButtons();
}

void UIHeroDetailsPopup::OnVideoPlayFailed(const std::string&) {
    UpdateButtons();
}

void UIHeroDetailsPopup::OnHealButtonClicked() {
    if (!_heroData) return;
    // A new heal dialog is made for each tap. It points at the same HeroData, so one heal event
    // refreshes both dialogs.
    UIHeroHealDetailsPopup::Create()->Init(*_heroData).Show();
}

void UIHeroDetailsPopup::OnSendToButtonClicked() {
    if (!_heroData) return;
    if (!_worldId.empty()) {
        SetHero(_worldId);
        return;
    }
    // Without a worlds page the tap does nothing. When there is one, it has to learn the hero
    // before it is shown.
    const Ref<UIMenu> worlds = MetaScreens::Find(IWorldsScreen::Template, false);
    if (!worlds) return;
    if (const auto list = InterfaceRef<IWorldsScreen>::FindIn(worlds->GetNode())) list->Init(_heroData->Id());
    worlds->Show();
}

void UIHeroDetailsPopup::SetHero(const std::string& worldId) {
    if (!_heroData) return;
    // The hero is assigned before the menus close, so the home panel comes back with the choice
    // already made.
    CurrentPlayer().WorldManager().SetHero(worldId, _heroData->Id());
    GoToMap(worldId);
}

void UIHeroDetailsPopup::GoToMap(const std::string&) {
    // Closes what is stacked above the home panel; the world given makes no difference.
    UnstackTill<UIHomePanel>();
}

// The heal dialog.

Ref<UIHeroHealDetailsPopup> UIHeroHealDetailsPopup::Create() {
    return CreateFrom<UIHeroHealDetailsPopup>("UI/HeroHealDetailsPopup");
}

void UIHeroHealDetailsPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonClose, "MainContainer/Close");
    fields.Child(_buttonHealLoot, "MainContainer/HealLoot");
    fields.Child(_buttonHealLootPriceText, "MainContainer/HealLoot/Label");
    fields.Child(_buttonHealAds, "MainContainer/HealAds");
    fields.Child(_buttonHealAdsPriceText, "MainContainer/HealAds/Label");
    fields.Child(_hpSlider, "MainContainer/HPBar");
    fields.Child(_hpSliderText, "MainContainer/HPBar/Value");
}

void UIHeroHealDetailsPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonHealLoot->OnClick(this, &UIHeroHealDetailsPopup::OnHealLootButtonClicked);
    _buttonHealAds->OnClick(this, &UIHeroHealDetailsPopup::OnHealAdsButtonClicked);
    // The dialog is destroyed, not just hidden, since Create makes another for the next heal.
    _buttonClose->OnClick(this, &UIMenu::HideAndDestroy);
    _buttonClose->ActivateOnBackKey();
}

void UIHeroHealDetailsPopup::OnEnable() {
    CurrentPlayer().HeroManager().Events.HeroHealedEvent.Subscribe(WhileEnabled(), this,
                                                                   &UIHeroHealDetailsPopup::OnHeroHealed);
}

// Has to come before Show: the button handlers and the drawing methods below use the hero without
// testing for null.
UIHeroHealDetailsPopup& UIHeroHealDetailsPopup::Init(HeroData& heroData) {
    _heroData = &heroData;
    UpdateHeroStats();
    UpdateButtons();
    return *this;
}

void UIHeroHealDetailsPopup::UpdateHeroStats() {
    _hpSlider->SetValueSilently(_heroData->HP01());
    _hpSliderText->SetText(std::to_string(_heroData->Profile.HP));
}

void UIHeroHealDetailsPopup::UpdateButtons() {
    const int price = _heroData->GetHealPriceAmount();
    // A price of 120 reads as 120 with the coin icon on the second line; a price of zero or less
    // leaves a dash there.
    _buttonHealLootPriceText->SetText(price <= 0 ? "FULL HP\n-"
                                                 : "FULL HP\n" + std::to_string(price) +
                                                       InlineSprites::GetLootInlineSprite(LootConfigs::LOOT_COIN));
    _buttonHealAdsPriceText->SetText(InlineSprites::GetInlineSprite(InlineSprites::Video) + " Free");
    const bool canHeal = _heroData->CanHeal();
    _buttonHealLoot->SetInteractable(canHeal);
    // The video button follows its own rule and rests after a tap, while the coin button asks only
    // whether there is anything to heal.
    _buttonHealAds->SetInteractable(IsFreeHealAvailable() && !_isVideoResting);
    _buttonHealLoot->SetDisabledExplanation("Hero already fully healed");
    _buttonHealAds->SetDisabledExplanation("Hero already fully healed");
    // Replaces the text set just above, so the order matters. A hurt hero is told of the ads
    // limit, a healthy one that there is nothing to heal.
    if (canHeal && CurrentPlayer().HeroManager().IsFreeHealLimitReached())
        _buttonHealAds->SetDisabledExplanation("Ads limit reached until quests reset");
}

bool UIHeroHealDetailsPopup::IsFreeHealAvailable() const {
    // Both have to agree: the manager for this hero, and the constant that switches video healing
    // on for the whole game.
    return CurrentPlayer().HeroManager().IsFreeHealAvailable(_heroData->Id()) && GameConstant::AllowHealingVideo;
}

bool UIHeroHealDetailsPopup::CanAffordHeal() const {
    return CurrentPlayer().LootManager().CanAfford(LootConfigs::LOOT_COIN, _heroData->GetHealPriceAmount());
}

void UIHeroHealDetailsPopup::OnHealLootButtonClicked() {
    if (!_heroData->CanHeal()) return;
    // The coin button stays live without enough coins, so the shortage is met here with the shop
    // offer.
    if (!CanAffordHeal()) {
        OfferCoins("You don't have enough coins to heal this hero.\n\nWould you like to buy some in the shop?");
        return;
    }
    if (!CurrentPlayer().LootManager().TryExpense(LootConfigs::LOOT_COIN, _heroData->GetHealPriceAmount(),
                                                  TransactionReason::heroHeal))
        return;
    // Copied before the dialog is dismissed, so that the heal below needs neither the dialog nor
    // its pointer.
    const std::string heroId = _heroData->Id();
    // Closing first leaves the details dialog underneath to show the heal, which it does from its
    // own OnHeroHealed.
    HideAndDestroy();
    CurrentPlayer().HeroManager().InstantHeal(heroId);
    // Saved after both the payment and the heal, so the stored game has the two together.
    CurrentPlayer().Save();
}

void UIHeroHealDetailsPopup::OnHealAdsButtonClicked() {
    if (!_heroData->CanHeal() || !IsFreeHealAvailable() || _isVideoResting) return;
    // The rest starts before the video is asked for, so a second tap in that tenth of a second
    // cannot ask for another.
    Rest(_buttonHealAds, VideoRepeatDelay, _isVideoResting, [this] { UpdateButtons(); });
    RewardContext context;
    // The heal is not given here. The hero's id travels with the request, and this dialog learns
    // of the result from HeroHealedEvent.
    context.HeroId = _heroData->Id();
    // If no video can be played the dialog closes; otherwise it stays open to show the new health.
    if (!GameAdsController::Instance().PlayRewardedVideo(GameAdsPlacement::FreeHeroHeal, context)) HideAndDestroy();
}

void UIHeroHealDetailsPopup::OnHeroHealed(HeroData& heroData, int, bool) {
    // The hero can still be null here, as the subscription starts when the dialog is enabled and
    // does not wait for Init.
    if (!_heroData || heroData.Id() != _heroData->Id()) return;
    UpdateHeroStats();
    UpdateButtons();
}

}  // namespace pelrook
