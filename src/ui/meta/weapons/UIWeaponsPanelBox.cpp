/*
 * Draws one weapon, either as a tile of the page's lists or as the content of a slot. ApplyWeapon
 * is the central path: it stores the config, the weapon data and the monster ids, then redraws
 * everything from them, and both Init and Refresh go through it. Missing weapon data is treated
 * the same as a locked weapon, so the methods test IsUnlocked or the pointer before reading the
 * data. While the box is enabled, wallet and card events redraw just the parts they affect.
 */
#include "ui/meta/weapons/UIWeaponsPanelBox.h"

#include <fmt/core.h>

#include "app/App.h"
#include "common/utils/StringUtils.h"
#include "data/GameConfigs.h"
#include "data/LootConfigs.h"
#include "data/RarityColors.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/heroes/PlayerCardManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/Widgets.h"

namespace pelrook {
namespace {

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

}  // namespace

PELROOK_COMPONENT(UIWeaponsPanelBox);

UIWeaponsPanelBox& UIWeaponsPanelBox::Init(const WeaponConfig& config, WeaponData* weapon, int rangeTypeIndex,
                                           MonsterIds monsterIds) {
    // Set before ApplyWeapon, which tints the background of a locked weapon with ColorGray.
    ColorGray = StringUtils::ToColor("#C5C5C5FF");
    ColorGrayDarker = StringUtils::ToColor("#00000077");
    ApplyWeapon(config, weapon, rangeTypeIndex, std::move(monsterIds));
    return *this;
}

void UIWeaponsPanelBox::ApplyWeapon(const WeaponConfig& config, WeaponData* weapon, int rangeTypeIndex,
                                    MonsterIds monsterIds) {
    // Only the address is kept, so the config must outlive the box.
    _weaponConfig = &config;
    _weaponData = weapon;
    RangeTypeIndex = rangeTypeIndex;
    _monsterIds = std::move(monsterIds);
    if (_emptyBox) _emptyBox->SetActive(false);
    // The field is emptied before the tween completes, so nothing that runs on completion finds
    // the old tween there.
    std::exchange(_sliderColorTween, {}).Complete();

    const bool unlocked = IsUnlocked();
    // White goes first to clear an earlier tint. Both background fields are bound to the same
    // Background node, so resetting after the gray could wipe it out.
    _weaponBackgroundGradient->SetColor(Color::White);
    if (unlocked) {
        _weaponBackgroundGradient->SetGradientColors(Extensions::ToColor1(config.RangeType),
                                                     Extensions::ToColor2(config.RangeType));
    } else if (!_isSelected) {
        _weaponBackgroundImage->SetColor(ColorGray);
    }

    // A world without a row leaves the title empty.
    const WorldConfig* world = CurrentPlayer().Configs().Worlds.Get(config.WorldId);
    _lockedText->SetText("Open chests\n" + (world ? world->TitleWithIndex() : std::string()));
    _lockedText->GetNode().SetActive(!unlocked);
    _lockedIconText->SetText(config.Title);
    _lockedIconText->GetNode().SetActive(!unlocked);
    _statsPanel->SetActive(unlocked);

    UpdateSpriteVisual();
    // Stats and badges read the weapon data, which may be null for a locked weapon. The XP update
    // below runs in both cases because it also hides the bar.
    if (unlocked) {
        UpdateWeaponStats();
        UpdateBadge();
    }
    UpdateXPInfo();
    UpdateGoodBadIcons();
}

// Does nothing for a box that has never been given a weapon. The ids come by value, so a caller
// may pass the box's own _monsterIds. The button is only ever switched on here, which opens a tile
// whose weapon was unlocked after it was built.
void UIWeaponsPanelBox::Refresh(MonsterIds monsterIds) {
    if (!_weaponConfig) return;
    ApplyWeapon(*_weaponConfig, _weaponData.Get(), RangeTypeIndex, std::move(monsterIds));
    if (const Ref<UIGameButton> button = GetNode().Get<UIGameButton>(); button && IsUnlocked())
        button->SetInteractable(true);
}

// Changes the look only: config and weapon data stay as they are. ApplyWeapon hides the empty
// picture again.
void UIWeaponsPanelBox::SetEmpty() {
    HideStatusIcons();
    _statsPanel->SetActive(false);
    if (_emptyBox) _emptyBox->SetActive(true);
}

void UIWeaponsPanelBox::HideStatusIcons() {
    _badgeUpgrade->SetVisible(false, false);
    _badgeRepair->SetVisible(false, false);
    _badgeNew->SetVisible(false, false);
}

// New wins over upgrade: a new weapon that could also be upgraded shows just the new badge. The
// repair badge stays hidden.
void UIWeaponsPanelBox::UpdateBadge() {
    const bool isNew = IsUnlocked() && _weaponData->IsNew();
    _badgeNew->SetVisible(isNew, false);
    _badgeUpgrade->SetVisible(IsUpgradeBadgeVisible() && !isNew, IsUpgradeBadgeAnimated());
    _badgeRepair->SetVisible(false, false);
}

void UIWeaponsPanelBox::UpdateSpriteVisual() {
    const std::string& id = _weaponConfig->Id;
    // The id appears twice in the path: "Bow" would give "Weapons/Bow/UI_w_Bow".
    _weaponImage->SetSprite("Weapons/" + id + "/UI_w_" + id);
    // Null takes the grayscale material off again when a box goes from locked to unlocked.
    _weaponImage->SetMaterial(IsUnlocked() ? nullptr : Resources::Load<Material>("GrayscaleMat"));
}

void UIWeaponsPanelBox::UpdateWeaponStats() {
    // Without weapon data the damage is blank and the level reads "Lv. 1".
    _damageLabel->SetText(_weaponData ? fmt::format("{0}", _weaponData->GetDamage()) : "");
    _damageLabel->SetColor(DamageColor);
    _levelLabel->SetText("Lv. " + (_weaponData ? std::to_string(_weaponData->Level()) : std::string("1")));
}

void UIWeaponsPanelBox::UpdateXPInfo() {
    const bool unlocked = IsUnlocked();
    // A locked weapon keeps its old values in the slider and text, as both are hidden below.
    if (unlocked) {
        _xpSlider->SetValue(_weaponData->NextLevelObjective01());
        _xpProgressText->SetText(_weaponData->NextLevelProgressString());
    }
    _xpSlider->GetNode().SetActive(unlocked);
    _xpProgressText->GetNode().SetActive(unlocked);
}

void UIWeaponsPanelBox::UpdateGoodBadIcons() {
    const WeaponMarks marks = GetStrongWeakMonsterCount();
    _goodIcon->SetEnabled(marks.IsGood());
    _badIcon->SetEnabled(marks.IsBad());
}

// Counts against the ids stored last, so ApplyWeapon stores them before it updates the icons.
WeaponMarks UIWeaponsPanelBox::GetStrongWeakMonsterCount() const {
    if (!_weaponConfig) return {};
    return WeaponMarks::Count(CurrentPlayer().Configs().Monsters, _weaponConfig->Id, _monsterIds);
}

// Needs all four: unlocked, enough XP, below the maximum level and enough coins. With the XP
// reached and a price of 100, 99 coins keep the badge hidden.
bool UIWeaponsPanelBox::IsUpgradeBadgeVisible() const {
    return IsUnlocked() && _weaponData->XPObjectiveReached() && !_weaponData->HasReachMaxLevel() &&
           CurrentPlayer().LootManager().CanAfford(LootConfigs::LOOT_COIN, _weaponData->GetLevelUpPriceAmount());
}

// CanAffordUpgrade comes first because it tests the pointer that the next condition reads.
// Together these are the same conditions as for visibility, so an upgrade badge that shows is also
// animated.
bool UIWeaponsPanelBox::IsUpgradeBadgeAnimated() const {
    return CanAffordUpgrade() && !_weaponData->HasReachMaxLevel() && IsUnlocked();
}

bool UIWeaponsPanelBox::CanAffordUpgrade() const {
    return _weaponData && _weaponData->XPObjectiveReached() &&
           CurrentPlayer().LootManager().CanAfford(LootConfigs::LOOT_COIN, _weaponData->GetLevelUpPriceAmount());
}

bool UIWeaponsPanelBox::IsUnlocked() const {
    return _weaponData && _weaponData->Unlocked();
}

// Looks at XP alone, not at coins or the maximum level.
bool UIWeaponsPanelBox::CanUpgrade() const {
    return _weaponData && _weaponData->XPObjectiveReached();
}

bool UIWeaponsPanelBox::IsOwnWeapon(const std::string& weaponId) const {
    return _weaponConfig && _weaponConfig->Id == weaponId;
}

// A change of balance can affect only the upgrade badge, so the rest is not redrawn.
void UIWeaponsPanelBox::OnLootUpdated(const LootProfile& loot, int, TransactionReason) {
    if (_weaponData && (loot.LootId == LootConfigs::LOOT_COIN || loot.LootId == LootConfigs::LOOT_RUBY)) UpdateBadge();
}

// The event carries the id of whichever card levelled up, so other weapons are filtered out. The
// background and monster marks do not depend on the level and are left alone.
void UIWeaponsPanelBox::OnLevelUp(const std::string& weaponId) {
    if (!IsOwnWeapon(weaponId) || !_weaponData) return;
    UpdateWeaponStats();
    UpdateSpriteVisual();
    UpdateXPInfo();
    UpdateBadge();
}

void UIWeaponsPanelBox::OnCardUnlocked(const std::string& cardId) {
    // Unlocking changes the background, the locked texts and the button as well, hence the full
    // refresh.
    if (IsOwnWeapon(cardId)) Refresh(_monsterIds);
}

void UIWeaponsPanelBox::OnEnable() {
    if (!App::IsCreated()) return;
    // The subscriptions are tied to this object and made anew at each enable. A tile deactivated
    // by Equip can therefore miss events, which is why the page refreshes it before showing it
    // again.
    const Tracked* life = WhileEnabled();
    Player& player = CurrentPlayer();
    player.LootManager().Events.LootUpdatedEvent.Subscribe(life, this, &UIWeaponsPanelBox::OnLootUpdated);
    player.CardManager().Events.LevelUpEvent.Subscribe(life, this, &UIWeaponsPanelBox::OnLevelUp);
    player.CardManager().Events.CardUnlockedEvent.Subscribe(life, this, &UIWeaponsPanelBox::OnCardUnlocked);
}

void UIWeaponsPanelBox::OnDestroy() {
    std::exchange(_sliderColorTween, {}).Complete();
}

void UIWeaponsPanelBox::Describe(Fields& fields) {
    fields.Child(_levelLabel, "Stats/Level");
    fields.Child(_damageLabel, "Stats/Damage");
    fields.Child(_weaponImage, "Picture");
    fields.Child(_weaponBackgroundImage, "Background");
    fields.Child(_statsPanel, "Stats");
    fields.Child(_lockedIconText, "LockedTitle");
    fields.Child(_lockedText, "Locked");
    fields.Child(_xpSlider, "XP");
    fields.Child(_xpProgressText, "XP/Progress");
    fields.Child(_sliderFillImage, "XP/FillArea/Fill");
    fields.Child(_badgeRepair, "RepairBadge");
    fields.Child(_badgeNew, "NewBadge");
    // Optional, so a template may lack this child; hence the null tests on _emptyBox.
    fields.OptionalChild(_emptyBox, "Empty");
    fields.Child(_weaponBackgroundGradient, "Background");
    fields.Child(_badgeUpgrade, "UpgradeBadge");
    fields.Child(_goodIcon, "Good");
    fields.Child(_badIcon, "Bad");
}

}  // namespace pelrook
