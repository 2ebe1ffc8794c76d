/*
 * Shows one weapon with its stats, progress and marks against the given monsters, and lets the
 * player equip or upgrade it. Init stores the weapon and fills all the views; after that the popup
 * is driven by events. A tap on upgrade pays, raises the level and saves, while the texts, buttons
 * and slider are refreshed by OnLevelUp when the card manager reports the new level. Wallet
 * changes refresh the buttons in the same way. The weapon data may be null, in which case the
 * config's level 1 values are shown and the upgrade controls are hidden.
 */
#include "ui/meta/weapons/UIWeaponsDetailsPopup.h"

#include <algorithm>

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/Extensions.h"
#include "common/utils/InlineSprites.h"
#include "common/utils/StringUtils.h"
#include "data/GameConfigs.h"
#include "data/LootConfigs.h"
#include "data/RarityColors.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/heroes/PlayerCardManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIGameButton.h"
#include "ui/meta/home/MetaScreens.h"

namespace pelrook {
namespace {

constexpr float XPSliderSeconds = 0.5f;
constexpr float ArrowBobY = 5;
constexpr float ArrowBobSeconds = 0.5f;
constexpr float ArrowRise = 0.35f;
// The lowest order the effect is drawn at; PlayUpgradeFX goes higher when the popup's own canvas
// does.
constexpr int UpgradeFXOrder = 140;

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

// The turn of the push icon in degrees; -270 is the same angle as 90. PushDirection::None falls to
// the default, where the angle doesn't matter because UpdateWeaponStats switches the icon off.
float PushRotation(PushDirection direction) {
    switch (direction) {
        case PushDirection::Center: return -180;
        case PushDirection::Left: return -270;
        case PushDirection::Right: return -90;
        default: return 0;
    }
}

}  // namespace

PELROOK_COMPONENT(UIWeaponsDetailsPopup);

UIWeaponsDetailsPopup& UIWeaponsDetailsPopup::Init(const WeaponConfig& config, WeaponData* weapon, bool isEquipped,
                                                   Action onEquipConfirmed, MonsterIds monsterIds) {
    // The callback, the monsters and the equipped flag are stored before ApplyWeapon, since the
    // marks and the equip button are worked out from them there.
    _onEquipConfirmed = std::move(onEquipConfirmed);
    _monsterIds = std::move(monsterIds);
    _isEquipped = isEquipped;
    ApplyWeapon(config, weapon);
    CurrentPlayer().WeaponManager().SetHasSeen(config.Id);
    return *this;
}

void UIWeaponsDetailsPopup::ApplyWeapon(const WeaponConfig& config, WeaponData* weapon) {
    // Both are kept as plain pointers, so the config row and the weapon data must outlive their
    // use by the popup.
    _weaponConfig = &config;
    _weaponData = weapon;
    _weaponShapeImage->SetSprite("Weapons/" + config.Id + "/target-shape_" + config.Id);
    UpdateWeaponStats();
    UpdateWeaponVisual();
    UpdateButtons();
    UpdateXPInfo();
    // UpdateButtons decides whether the arrow's node is active; the alpha then hides the arrow of
    // a weapon that could still grow but can't be upgraded right now, for want of coins or XP.
    SetArrowAlpha(CanUpgrade() ? 1 : 0);
    _xpSliderLastValue = -1;
    _weaponBackgroundGradient->SetColor(Color::White);
    _weaponBackgroundGradient->SetGradientColors(Extensions::ToColor1(config.RangeType),
                                                 Extensions::ToColor2(config.RangeType));

    const PushDirection push = config.PushDirection;
    // The side note and its icon belong to pushes to the left or right; for the other directions
    // both are switched off and their old content is left alone.
    const bool sideways = push == PushDirection::Left || push == PushDirection::Right;
    _sidePushBackText->SetEnabled(sideways);
    _sidePushBackImage->SetEnabled(sideways);
    if (sideways) {
        _sidePushBackText->SetText(SideStunNote);
        _sidePushBackImage->GetNode().SetLocalRotation(push == PushDirection::Left ? -270 : -90);
    }
}

void UIWeaponsDetailsPopup::UpdateWeaponStats() {
    const WeaponConfig& config = *_weaponConfig;
    _title->SetText(ToUpper(config.Title));
    _levelText->SetText("Level " + (_weaponData ? std::to_string(_weaponData->Level()) : std::string("1")));
    if (_weaponData) {
        _damageText->SetText(std::to_string(_weaponData->GetDamage()));
        _damageBonusText->SetText("+" + std::to_string(_weaponData->GetNextLevelDamageBonus()));
    } else {
        // Without weapon data the damage is that of level 1, to match the "Level 1" above, and no
        // bonus is promised.
        _damageText->SetText(std::to_string(config.GetDamage(1)));
        _damageBonusText->SetText("");
    }

    const std::string rangeName(ToString(config.RangeType));
    _weaponRangeText->SetText(rangeName);
    _weaponRangeImage->SetSprite("UI/iconWeaponRange" + rangeName);
    _weaponAttackTypeText->SetText(GetAttackTypeName(config.AttackType));
    _weaponAttackTypeImage->SetSprite("UI/ico_attack_" + GetAttackTypeIconName(config.AttackType));

    const PushDirection push = config.PushDirection;
    // The force is written only above 1: a Center push reads "Front" at force 1 and "2 Front" at
    // force 2.
    _pushBackText->SetText((config.PushForce > 1 ? std::to_string(config.PushForce) + " " : std::string()) +
                           (push == PushDirection::Center ? std::string("Front") : std::string(ToString(push))));
    _pushBackImage->GetNode().SetLocalRotation(PushRotation(push));
    _pushBackImage->SetEnabled(push != PushDirection::None);
    // Read back after the line above, so that exactly one of the direction icon and the "none"
    // mark is on.
    _pushBackNone->SetEnabled(!_pushBackImage->IsEnabled());

    const WeaponMarks marks = GetStrongWeakMonsterCount();
    _strongForQuest->SetActive(marks.IsGood());
    _weakForQuest->SetActive(marks.IsBad());
}

void UIWeaponsDetailsPopup::UpdateWeaponVisual() {
    _weaponImage->SetSprite("Weapons/" + _weaponConfig->Id + "/UI_w_" + _weaponConfig->Id);
}

void UIWeaponsDetailsPopup::UpdateXPInfo() {
    // The member is emptied before the old tween is completed, so nothing that runs on completion
    // finds it still there. The new tween then starts from where the old one was headed.
    std::exchange(_xpSliderTween, {}).Complete();
    if (!_weaponData) return;
    const float target = _weaponData->NextLevelObjective01();
    // -1 means that no earlier value has been shown, so the slider is set at once. Otherwise it
    // slides for half a second from its present value to the new one.
    if (_xpSliderLastValue == -1) {
        _xpSlider->SetValue(target);
    } else {
        // The tween belongs to the slider and its step holds its own reference to it, so a step
        // needs nothing from the popup.
        const Ref<Slider> slider = _xpSlider;
        _xpSliderTween =
            Tweens::Value<float>(slider.Get(), slider->Value(), target, XPSliderSeconds, [slider](float value) {
                slider->SetValue(value);
            }).OnComplete(this, [this] { _xpSliderTween = {}; });
    }
    _xpSliderLastValue = target;
    _xpProgressText->SetText(_weaponData->NextLevelProgressString());
}

void UIWeaponsDetailsPopup::UpdateButtons() {
    _buttonEquip->SetDisabledExplanation("Weapon's already equipped");
    _buttonEquipText->SetText(_isEquipped ? "EQUIPPED" : "EQUIP");
    _buttonEquip->SetInteractable(!_isEquipped);

    const bool unlocked = _weaponData && _weaponData->Unlocked();
    // Missing data counts as maxed, which keeps the price branch below, where the data is used
    // without a check, for weapons that have it.
    const bool maxed = !_weaponData || _weaponData->HasReachMaxLevel();
    _buttonUpgrade->GetNode().SetActive(unlocked);
    _xpSlider->GetNode().SetActive(unlocked);
    _xpProgressText->GetNode().SetActive(unlocked);
    _upgradeArrowDamage->SetActive(unlocked && !maxed);

    // Remembered on the first call, before the arrow has ever been moved by the bobbing.
    if (!_upgradeBadgeDefaultPos) _upgradeBadgeDefaultPos = _upgradeArrowDamage->LocalPosition();
    // This method runs again on wallet changes and level-ups. The old loop is therefore wound back
    // and killed and the arrow set to its remembered place before a new loop starts; otherwise
    // each restart would begin wherever the arrow happened to be.
    _moveAnim.Rewind();
    _moveAnim.Kill();
    _upgradeArrowDamage->SetLocalPosition(*_upgradeBadgeDefaultPos);
    _moveAnim =
        Tweens::LocalMoveY(_upgradeArrowDamage, ArrowBobY, ArrowBobSeconds).Looped(Tween::Forever, LoopType::Yoyo);

    if (maxed) {
        _buttonUpgradePriceText->SetText("MAXED");
        _buttonUpgrade->SetInteractable(false);
        _buttonUpgrade->SetDisabledExplanation("Max level reached!");
    } else {
        _buttonUpgradePriceText->SetText(StringUtils::GroupDigits(_weaponData->GetLevelUpPriceAmount()) +
                                         InlineSprites::GetInlineSprite(InlineSprites::Coin));
        // XP alone decides whether the button can be pressed. A lack of coins leaves it active,
        // because the tap then leads to the offer to open the shop.
        _buttonUpgrade->SetInteractable(_weaponData->XPObjectiveReached());
        _buttonUpgrade->SetDisabledExplanation("You need more XP");
    }
    _damageBonusText->GetNode().SetActive(unlocked && !maxed);
}

bool UIWeaponsDetailsPopup::CanUpgrade() const {
    // CanAffordUpgrade comes first because it is false for missing data, and the two checks after
    // it use the data directly.
    return CanAffordUpgrade() && !_weaponData->HasReachMaxLevel() && _weaponData->XPObjectiveReached();
}

bool UIWeaponsDetailsPopup::CanAffordUpgrade() const {
    return _weaponData &&
           CurrentPlayer().LootManager().CanAfford(LootConfigs::LOOT_COIN, _weaponData->GetLevelUpPriceAmount());
}

WeaponMarks UIWeaponsDetailsPopup::GetStrongWeakMonsterCount() const {
    // Before a weapon is applied there is nothing to compare, so the marks are empty.
    if (!_weaponConfig) return {};
    return WeaponMarks::Count(CurrentPlayer().Configs().Monsters, _weaponConfig->Id, _monsterIds);
}

std::string UIWeaponsDetailsPopup::GetAttackTypeName(AttackType type) {
    // Trap types share one name here and one icon below, "UI/ico_attack_trap"; other types use
    // their own name, in lower case for the icon.
    return IsTrap(type) ? "Trap" : std::string(ToString(type));
}

std::string UIWeaponsDetailsPopup::GetAttackTypeIconName(AttackType type) {
    return IsTrap(type) ? "trap" : ToLower(ToString(type));
}

void UIWeaponsDetailsPopup::OnUpgradeButtonClicked() {
    // A second tap during the level-up would pay for the next level before the player has seen this one.
    if (!_weaponData || _levelUpTween.IsRunning()) return;
    // The button is already disabled for a maxed weapon and for one short of XP. These two checks
    // keep the rule here as well and log when a tap gets through.
    if (_weaponData->HasReachMaxLevel()) {
        Log::Warning("Weapon's upgrade button should be disabled if it has reach the max level");
        return;
    }
    if (!_weaponData->XPObjectiveReached()) {
        Log::Warning("Upgrade weapon button should not be enabled");
        return;
    }
    if (!CanAffordUpgrade()) {
        const Ref<UIConfirmationPopup> confirmation = UIConfirmationPopup::Create();
        confirmation->Init(
            "NOT ENOUGH COINS",
            "You don't have enough coins to upgrade this weapon.\n\nWould you like to buy some in the shop?", "SHOP",
            Action(this,
                   [confirmation] {
                       // The confirmation goes away at once, without waiting for a hide animation,
                       // before the shop opens. The reference is tested because the dialog may be
                       // gone by then.
                       if (confirmation) confirmation->InstantHideAndDestroy();
                       MetaScreens::ShowShop(ShopSection::Coins);
                   }),
            false);
        confirmation->Show();
        return;
    }
    Player& player = CurrentPlayer();
    // The payment comes before the level, and a refused payment ends the method with the level,
    // the effect and the save untouched.
    if (!player.LootManager().TryExpense(LootConfigs::LOOT_COIN, _weaponData->GetLevelUpPriceAmount(),
                                         TransactionReason::weaponUpgrade))
        return;
    PlayUpgradeFX();
    App::Instance().GetMenuEvents().WeaponUpgradedEvent.Raise(_weaponImage->GetNode());
    // The popup isn't refreshed here; OnLevelUp does that through its subscription to the card
    // manager's event.
    player.WeaponManager().LevelUp(_weaponConfig->Id);
    // Stored before the frame shows it, so that a kill keeps both the price and the level, or neither.
    player.Save();
}

void UIWeaponsDetailsPopup::PlayUpgradeFX() {
    // One effect at a time: an earlier one that is still playing is removed before the next is
    // made.
    if (_fxUpgrade) _fxUpgrade->Destroy();
    _fxUpgrade = Instantiate<Node>("GameFX/FXWeaponLevelUp");
    if (!_fxUpgrade) return;
    // Above the popup, which may itself be drawn above the usual order of the effect.
    const Ref<Canvas> canvas = GetNode().Get<Canvas>();
    // With the popup's canvas at 100 the effect gets 140, since 101 is lower; with the canvas at
    // 200 it gets 201. Without a canvas it stays at 140.
    Extensions::SetSortingOrder(_fxUpgrade, std::max(UpgradeFXOrder, canvas ? canvas->SortingOrder + 1 : 0));
    _fxUpgrade->SetParent(Ref<Node>(_weaponImage->GetNode()), Keep::World);
    // Moving the effect under the picture kept its place in the world, so it still has to be put
    // on its anchor.
    _fxUpgrade->SetAnchoredPosition({0, 0});
}

void UIWeaponsDetailsPopup::OnEquipButtonClicked() {
    // Once for each opening, however fast the button is tapped again.
    const Action onEquip = std::exchange(_onEquipConfirmed, {});
    // The callback runs before the popup starts to hide. Without one the button just closes the
    // popup.
    if (onEquip) onEquip();
    Hide();
}

void UIWeaponsDetailsPopup::OnLevelUp(const std::string& cardId) {
    // The event reports level-ups of other cards too, and these must not touch the weapon on show.
    if (!_weaponConfig || cardId != _weaponConfig->Id) return;
    UpdateWeaponStats();
    UpdateButtons();
    UpdateWeaponVisual();
    UpdateXPInfo();
    // Ends an earlier animation before the arrow's start is read, so that the arrow isn't caught
    // halfway up and later returned to the wrong height.
    _levelUpTween.Complete();
    const Ref<Node> arrow = _upgradeArrowDamage;
    const Vec3 arrowStart = arrow->Position();
    // The three parts start together: the damage text punches for half a second while the arrow
    // rises by 0.35 and fades out for one second. As long as the sequence runs,
    // OnUpgradeButtonClicked ignores taps.
    _levelUpTween = Sequence(this)
                        .Insert(0, Tweens::PunchScale(_damageText, 0.5f, 0.5f, 10, 1))
                        .Insert(0, Tweens::MoveY(arrow, arrowStart.y + ArrowRise, 1)
                                       .OnComplete(this,
                                                   [arrow, arrowStart] {
                                                       if (arrow) arrow->SetPosition(arrowStart);
                                                   }))
                        .Insert(0, Tweens::Fade(arrow->Get<Image>(), 0, 1));
    _levelUpTween.OnComplete(this, [this] {
        // The fade has left the arrow invisible. It comes back only if the next level can be
        // bought straight away, with enough coins and XP.
        if (CanUpgrade()) SetArrowAlpha(1);
        _levelUpTween = {};
    });
}

void UIWeaponsDetailsPopup::OnLootUpdated(const LootProfile& loot, int, TransactionReason) {
    if (_weaponConfig && (loot.LootId == LootConfigs::LOOT_COIN || loot.LootId == LootConfigs::LOOT_RUBY))
        UpdateButtons();
}

void UIWeaponsDetailsPopup::SetArrowAlpha(float alpha) {
    // Changes the image's colour alone; the node stays active and goes on bobbing while it can't
    // be seen.
    if (const Ref<Image> image = _upgradeArrowDamage->Get<Image>()) image->SetColor(Color::White.WithAlpha(alpha));
}

void UIWeaponsDetailsPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonUpgrade->OnClick(this, &UIWeaponsDetailsPopup::OnUpgradeButtonClicked);
    _buttonEquip->OnClick(this, &UIWeaponsDetailsPopup::OnEquipButtonClicked);
    _buttonClose->OnClick(this, [this] { Hide(); });
    _buttonClose->ActivateOnBackKey();
}

void UIWeaponsDetailsPopup::OnEnable() {
    if (!App::IsCreated()) return;
    // The subscriptions last while the popup is enabled and are made anew each time it is enabled
    // again, so a disabled popup doesn't react to the wallet or the cards.
    const Tracked* life = WhileEnabled();
    Player& player = CurrentPlayer();
    player.LootManager().Events.LootUpdatedEvent.Subscribe(life, this, &UIWeaponsDetailsPopup::OnLootUpdated);
    player.CardManager().Events.LevelUpEvent.Subscribe(life, this, &UIWeaponsDetailsPopup::OnLevelUp);
}

void UIWeaponsDetailsPopup::OnPop() {
    // The next weapon's progress is then set directly instead of sliding over from this one's.
    _xpSliderLastValue = -1;
    std::exchange(_xpSliderTween, {}).Complete();
    // Completed and not just dropped, so that the arrow is back at its start when the popup is
    // opened again.
    std::exchange(_levelUpTween, {}).Complete();
    if (_fxUpgrade) _fxUpgrade->Destroy();
    _fxUpgrade = nullptr;
    UIMenuPopup::OnPop();
}

void UIWeaponsDetailsPopup::OnDestroy() {
    // The bobbing loops forever and never ends by itself, so it has to be killed together with the
    // popup.
    _moveAnim.Kill();
}

void UIWeaponsDetailsPopup::Describe(Fields& fields) {
    // The base class binds its own fields first. The paths below start at the popup's node, so
    // moving or renaming a node in the template means changing its path here.
    UIMenuPopup::Describe(fields);
    fields.Child(_title, "MainContainer/Ribbon/Title");
    fields.Child(_levelText, "MainContainer/Card/Level");
    fields.Child(_damageText, "MainContainer/Stats/Damage/Value");
    fields.Child(_damageBonusText, "MainContainer/Stats/Damage/Bonus");
    fields.Child(_upgradeArrowDamage, "MainContainer/Stats/Damage/Arrow/Image");
    fields.Child(_weaponImage, "MainContainer/Card/Picture");
    fields.Child(_weaponBackgroundGradient, "MainContainer/Card/Background");
    fields.Child(_weaponShapeImage, "MainContainer/Stats/Shape/Image");
    fields.Child(_buttonEquip, "MainContainer/Equip");
    fields.Child(_buttonEquipText, "MainContainer/Equip/Label");
    fields.Child(_buttonClose, "MainContainer/Close");
    fields.Child(_xpSlider, "MainContainer/Card/XP");
    fields.Child(_xpProgressText, "MainContainer/Card/XP/Progress");
    fields.Child(_weaponRangeText, "MainContainer/Stats/Range/Value");
    fields.Child(_weaponRangeImage, "MainContainer/Stats/Range/Icon");
    fields.Child(_weaponAttackTypeText, "MainContainer/Stats/Attack/Value");
    fields.Child(_weaponAttackTypeImage, "MainContainer/Stats/Attack/Icon");
    fields.Child(_pushBackText, "MainContainer/Stats/Push/Value");
    fields.Child(_pushBackImage, "MainContainer/Stats/Push/Icon");
    fields.Child(_pushBackNone, "MainContainer/Stats/Push/None");
    fields.Child(_weakForQuest, "MainContainer/Card/Weak");
    fields.Child(_strongForQuest, "MainContainer/Card/Strong");
    fields.Child(_sidePushBackText, "MainContainer/Stats/SidePush/Value");
    fields.Child(_sidePushBackImage, "MainContainer/Stats/SidePush/Icon");
    fields.Child(_buttonUpgrade, "MainContainer/Upgrade");
    fields.Child(_buttonUpgradePriceText, "MainContainer/Upgrade/Label");
}

}  // namespace pelrook
