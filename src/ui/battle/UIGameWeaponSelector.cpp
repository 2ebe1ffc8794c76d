/*
 * Runs the weapon bar: it fills the slots from the hero's weapons, keeps one of them selected, and
 * carries an equipped boost along when the selection moves. A press goes through OnWeaponClicked
 * to SelectWeapon, which updates the slots, raises a message for the fight and then hands the
 * weapon to the hero. Boost choices come back from the boost selector as events and are accepted
 * only for the selected slot. Init has to run first, since selecting needs the hero and the
 * events. The bar moves between its hidden, shown and expanded places by its vertical pivot.
 */
#include "ui/battle/UIGameWeaponSelector.h"

#include <fmt/core.h>

#include "app/App.h"
#include "battle/GameState.h"
#include "battle/turns/GameStateMessage.h"
#include "characters/Character.h"
#include "characters/weapons/WeaponTemplate.h"
#include "common/audio/AudioManager.h"
#include "common/utils/InlineSprites.h"
#include "common/utils/TransformExtensions.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/account/PlayerSettingsManager.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/events/GameEvents.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/WeaponData.h"
#include "ui/battle/UIGameBoostSelector.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {
namespace {

constexpr float BackgroundSeconds = 0.2f;
constexpr float ToggleShrinkSeconds = 0.3f;
constexpr Color DisabledGrey{0.443396f, 0.4433962f, 0.4433962f, 1};
constexpr const char* ArrowAnim = "TutorialWeaponSelectionAnim";

PlayerTutorialManager& Tutorials() {
    return App::Instance().GetPlayer().TutorialManager();
}

void SetArrowVisible(const Ref<Image>& arrow, bool visible) {
    // Only the alpha hides the arrow; its node stays active. A missing arrow is passed over.
    if (arrow) arrow->SetColor(Color::White.WithAlpha(visible ? 1 : 0));
}

}  // namespace

PELROOK_COMPONENT(UIGameWeapon);
PELROOK_COMPONENT(UIGameWeaponSelector);

void UIGameWeapon::Describe(Fields& fields) {
    fields.Child(_atkLabel, "AtkLabel");
    // The HP layout, the repair button and the empty box may be absent from a slot, so each use of
    // them is guarded.
    fields.OptionalChild(_hpLayout, "HPLayout");
    fields.Child(_attackLayout, "AttackLayout");
    fields.Child(_weaponIcon, "WeaponIcon");
    fields.Child(_backgroundIcon, "Background");
    fields.OptionalChild(_repairButton, "RepairButton");
    fields.OptionalChild(_emptyBox, "EmptyBox");
    fields.Child(_boostBox, "BoostBox");
    fields.Child(_boostImage, "BoostImage");
    fields.Sibling(_button);
}

void UIGameWeapon::OnCreate() {
    _button->SetDisabledColor(DisabledGrey);
}

// Undoes what SetEmpty switched off, so a slot can go from empty to filled and back. The slot
// keeps a pointer to the weapon, which must therefore outlive its stay here.
void UIGameWeapon::Init(GameState& gameState, WeaponData& weapon, int slotIndex) {
    if (_emptyBox) _emptyBox->SetActive(false);
    _attackLayout->SetActive(true);
    if (_hpLayout) _hpLayout->SetActive(true);
    _weaponIcon->SetEnabled(true);
    SlotIndex = slotIndex;
    // -1 stands for no boost; SelectWeapon and OnBoostEquipped test for 0 or more.
    BoostSlotIndex = -1;
    _weaponData = &weapon;
    _gameState = gameState;
    _boostBox->SetActive(false);
    _boostImage->SetSprite(nullptr);

    const WeaponTemplate* weaponTemplate = WeaponTemplate::Load(weapon.GetSpriteName());
    // Without a template the icon is left with no sprite, while the slot still works with its
    // weapon.
    _weaponIcon->SetSprite(weaponTemplate ? weaponTemplate->WeaponSpriteUI : nullptr);
    UpdateAtkLabel();
}

void UIGameWeapon::SetEmpty() {
    if (_repairButton) _repairButton->SetActive(false);
    if (_hpLayout) _hpLayout->SetActive(false);
    _attackLayout->SetActive(false);
    _boostBox->SetActive(false);
    _boostImage->SetSprite(nullptr);
    if (_emptyBox) _emptyBox->SetActive(true);
    _weaponIcon->SetEnabled(false);
    // The press action holds a pointer to the weapon that was here, so it is dropped together with
    // it.
    _button->ClearOnDownAction();
    _weaponData = nullptr;
    BoostSlotIndex = -1;
}

void UIGameWeapon::UpdateAtkLabel() {
    // An empty slot has no damage to show, so its label stays as it was.
    if (!_weaponData) return;
    _atkLabel->SetColor(Color::White);
    _atkLabel->SetText(std::to_string(_weaponData->GetDamage()) +
                       InlineSprites::GetInlineSprite(InlineSprites::WeaponAttack));
}

// Only records the boost's index and shows its picture. The choice itself lives in the boost
// selector, and the index is the way back to it.
void UIGameWeapon::EquipBoost(const std::string& boostId, int boostIndex) {
    BoostSlotIndex = boostIndex;
    _boostBox->SetActive(true);
    _boostImage->SetSprite(BoostManager::GetUIImagePath(boostId));
}

void UIGameWeapon::UnequipBoost() {
    BoostSlotIndex = -1;
    _boostBox->SetActive(false);
    _boostImage->SetSprite(nullptr);
}

void UIGameWeapon::SelectWeapon() {
    ScaleBackground(SelectedBackgroundScaleFactor);
}

void UIGameWeapon::UnselectWeapon() {
    ScaleBackground(1);
}

void UIGameWeapon::SetBackgroundSprite(const Sprite* sprite) {
    _backgroundIcon->SetSprite(sprite);
}

void UIGameWeapon::ScaleBackground(float scale) {
    // The running tween is brought to its end first, so the new one starts from a settled scale
    // and two never work on the same background.
    _backgroundTweener.Complete();
    _backgroundTweener = Tweens::Scale(_backgroundIcon, scale, BackgroundSeconds);
}

void UIGameWeaponSelector::Describe(Fields& fields) {
    fields.Children(_weapons, "Weapons");
    fields("SelectedSprite", _selectedSprite);
    fields("UnselectedSprite", _unselectedSprite);
    fields.Child(_toggleBoostMenuButton, "ToggleBoost");
    fields.Child(_toggleBoostUp, "ToggleBoost/Up");
    fields.Child(_toggleBoostDown, "ToggleBoost/Down");
    fields.Child(_boostSelector, "Boosts");
    fields.Child(_tutorialArrowWeaponAnimator1, "TutorialArrow1");
    fields.Child(_tutorialArrowWeaponAnimator2, "TutorialArrow2");
    fields.Child(_tutorialArrowWeaponIndex1, "TutorialArrow1/Arrow");
    fields.Child(_tutorialArrowWeaponIndex2, "TutorialArrow2/Arrow");
}

void UIGameWeaponSelector::Init(Character& hero, GameState& gameState, GameEvents& gameEvents,
                                const std::vector<WeaponData*>& weapons) {
    _hero = hero;
    _gameEvents = &gameEvents;
    _gameState = gameState;
    // Comes after the three members are set, because it selects a weapon at once, and that raises
    // a message and calls the hero.
    UpdateWeapons(weapons);
    _boostSelector->Init(App::Instance().GetPlayer().GetBoostManager().GetBoosts(), *this);
    _boostSelector->BoostEquippedEvent.Subscribe(this, &UIGameWeaponSelector::OnBoostEquipped);
    _boostSelector->BoostUnequippedEvent.Subscribe(this, &UIGameWeaponSelector::OnBoostUnequipped);
    _toggleBoostMenuButton->OnClick(this, &UIGameWeaponSelector::OnBoostExpandButtonClicked);
}

// One pass refills the slots and notes two candidates: the slot whose weapon has the same id as
// the hero's, and the first filled slot. With the list {none, A, B}, a hero holding B gets slot 2;
// one holding neither gets slot 1, as slot 0 is empty.
void UIGameWeaponSelector::UpdateWeapons(const std::vector<WeaponData*>& weapons) {
    const WeaponData* heroWeapon = _hero->GetCurrentWeapon();
    int current = -1;
    int first = -1;
    for (int i = 0; i < std::ssize(_weapons); ++i) {
        UIGameWeapon& button = *_weapons[i];
        // Slots beyond the end of the list are emptied like those with a null entry; weapons
        // beyond the last slot are not shown.
        WeaponData* weapon = i < std::ssize(weapons) ? weapons[i] : nullptr;
        if (!weapon) {
            button.SetEmpty();
            continue;
        }
        if (first < 0) first = i;
        if (heroWeapon && weapon->Id() == heroWeapon->Id()) current = i;
        button.GetNode().SetActive(true);
        button.Init(*_gameState, *weapon, i);
        UIGameButton& press = button.Button();
        press.Animate = false;
        // The bar is refilled many times on the same buttons, so the old action is cleared before
        // a new one for the present weapon is set.
        press.ClearOnDownAction();
        press.OnDown(
            this, [this, buttonRef = Ref<UIGameWeapon>(&button), weapon] { OnWeaponClicked(buttonRef, weapon); },
            false);
    }
    // Slot 0 when the hand holds none of them, or the first weapon there is when slot 0 is empty.
    if (current < 0) current = _weapons[0]->Empty() ? first : 0;
    // No slot holds a weapon, so nothing is selected, and neither the fight nor the hero is told
    // anything.
    if (current < 0) return;
    // All slots have just been through Init or SetEmpty, which both reset the boost index, so this
    // selection carries no boost over from the slots.
    SelectWeapon(*_weapons[current], _weapons[current]->GetWeapon());
    _lastWeaponClicked = _weapons[current]->GetWeapon();
}

void UIGameWeaponSelector::OnWeaponClicked(const Ref<UIGameWeapon>& button, WeaponData* weapon) {
    // Loaded at the first press and kept for the later ones.
    if (!_clickedSound) _clickedSound = LoadSound("buttonClicked");
    PlayerTutorialManager& tutorials = Tutorials();
    // Pressing the slot a lesson points at completes it, even if its arrow was not showing: slot 2
    // can finish the second lesson while the first is still open. The progress is saved at once.
    if (!tutorials.IsTutorialCompleted(TutorialType::WeaponSelection1) && button->SlotIndex == 1) {
        tutorials.OnTutorialCompleted(TutorialType::WeaponSelection1);
        SetArrowVisible(_tutorialArrowWeaponIndex1, false);
        App::Instance().GetPlayer().Save();
    } else if (!tutorials.IsTutorialCompleted(TutorialType::WeaponSelection2) && button->SlotIndex == 2) {
        tutorials.OnTutorialCompleted(TutorialType::WeaponSelection2);
        SetArrowVisible(_tutorialArrowWeaponIndex2, false);
        App::Instance().GetPlayer().Save();
    }
    AudioManager::Instance().PlaySound(_clickedSound);

    const WeaponData* selected = _selectedWeapon ? _selectedWeapon->GetWeapon() : nullptr;
    if (!selected || weapon->Id() != selected->Id()) {
        SelectWeapon(*button, weapon);
    } else if (App::Instance().GetPlayer().SettingsManager().AttackWithButtonEnabled()) {
        _gameEvents->GameStateMessageEvent.Raise(WeaponConfirmed{});
    }
    // EquipCurrentWeapon uses this later to hand the same weapon to the hero again.
    _lastWeaponClicked = weapon;
}

// The message goes first, while the hero still holds the old weapon, so that it can tell whether the weapon is new.
void UIGameWeaponSelector::SelectWeapon(UIGameWeapon& button, WeaponData* weapon) {
    int previousBoost = -1;
    if (_selectedWeapon) {
        // Read before UnequipBoost, which sets the index to -1. If slot 0 carries boost 3 and slot
        // 2 is pressed, slot 0 is cleared and boost 3 is then selected for slot 2.
        previousBoost = _selectedWeapon->BoostSlotIndex;
        _selectedWeapon->UnequipBoost();
    }
    // Set before the boost is selected again, because OnBoostEquipped turns down a boost whose
    // weapon index is not that of the selected slot.
    _selectedWeapon = button;
    if (previousBoost >= 0) {
        const std::string boostId = _boostSelector->GetBoostId(previousBoost);
        // An index without an id means the boost can't be carried over; it is logged and dropped,
        // and the weapon is still selected.
        if (boostId.empty()) {
            Log::Warning("something went wrong, can't find boost id for boost index = {}", previousBoost);
        } else {
            _boostSelector->SelectBoost(previousBoost, button.SlotIndex);
        }
    }
    UpdateWeaponUI(button);

    const WeaponData* heroWeapon = _hero->GetCurrentWeapon();
    // Weapons are compared by id and not by address. Selecting the one already in hand still
    // raises the message, with false.
    const bool isNewWeapon = weapon && (!heroWeapon || weapon->Id() != heroWeapon->Id());
    _gameEvents->GameStateMessageEvent.Raise(WeaponSelected(isNewWeapon));
    if (weapon) _hero->OnWeaponChanged(*weapon, button.SlotIndex);
}

// Relies on the selected slot being set already, since the highlight goes to that member while the
// argument only tells which slot to spare.
void UIGameWeaponSelector::UpdateWeaponUI(const UIGameWeapon& button) {
    for (const Ref<UIGameWeapon>& each : _weapons) {
        each->SetBackgroundSprite(_unselectedSprite);
        // The chosen slot is left out because unselecting it would start a shrink that the
        // following SelectWeapon call completes at once, making the background jump to normal size
        // before it grows.
        if (each != &button) each->UnselectWeapon();
    }
    _selectedWeapon->SetBackgroundSprite(_selectedSprite);
    _selectedWeapon->SelectWeapon();
}

void UIGameWeaponSelector::ShowWeapons() {
    SlideTo(ShownPivot);
    // The second arrow is tried only when the first was not shown.
    if (!MaybeShowTutorialArrow(1)) MaybeShowTutorialArrow(2);
}

// Only one arrow at a time, and that of slot 2 once the one of slot 1 is done with or cannot apply.
bool UIGameWeaponSelector::MaybeShowTutorialArrow(int slot) {
    const TutorialType tutorial = slot == 1 ? TutorialType::WeaponSelection1 : TutorialType::WeaponSelection2;
    // The slot count is tested before the slot is read, so a bar with two slots never reaches for
    // slot 2.
    if (Tutorials().IsTutorialCompleted(tutorial) || std::ssize(_weapons) <= slot || _weapons[slot]->Empty()) {
        return false;
    }
    const Ref<Animator>& animator = slot == 1 ? _tutorialArrowWeaponAnimator1 : _tutorialArrowWeaponAnimator2;
    animator->Play(ArrowAnim);
    SetArrowVisible(slot == 1 ? _tutorialArrowWeaponIndex1 : _tutorialArrowWeaponIndex2, true);
    return true;
}

void UIGameWeaponSelector::HideWeapons(bool instantHide) {
    // Ends a slide in progress, so that the hiding one starts from a settled pivot.
    _weaponTweener.Complete();
    SetArrowVisible(_tutorialArrowWeaponIndex1, false);
    SetArrowVisible(_tutorialArrowWeaponIndex2, false);
    _weaponTweener = Tweens::PivotY(GetNode(), HiddenPivot, instantHide ? 0 : SlideSeconds);
    if (instantHide) {
        // An instant hide also skips the toggle button's shrinking and sets it to nothing
        // directly; otherwise it shrinks, if it is active at all.
        _toggleBoostMenuButton->GetNode().SetLocalScale(0);
        _weaponTweener.Complete();
    } else if (_toggleBoostMenuButton->GetNode().IsActiveSelf()) {
        TransformExtensions::BerpOut(_toggleBoostMenuButton, ToggleShrinkSeconds);
    }
}

void UIGameWeaponSelector::ActiveWeaponsMenu() {
    for (const Ref<UIGameWeapon>& each : _weapons) each->Button().SetInteractable(true);
}

void UIGameWeaponSelector::DeactivateWeaponsMenu() {
    // Blocks presses on all slots, empty ones included. The selection and the hero's weapon stay
    // as they are.
    for (const Ref<UIGameWeapon>& each : _weapons) each->Button().SetInteractable(false);
}

void UIGameWeaponSelector::EquipCurrentWeapon() {
    // Goes through the whole selection again, so the message is raised, the hero is told, and a
    // boost on the slot is taken off and selected anew. Before any weapon has been selected it
    // does nothing.
    if (_lastWeaponClicked && _selectedWeapon) SelectWeapon(*_selectedWeapon, _lastWeaponClicked);
}

void UIGameWeaponSelector::OnBoostExpandButtonClicked() {
    // Both images are set from the state before the flip. With the menu closed, the up image goes
    // off, the down image comes on, and the bar then slides to its expanded place.
    _toggleBoostUp->SetEnabled(_isMenuExpanded);
    _toggleBoostDown->SetEnabled(!_isMenuExpanded);
    _isMenuExpanded = !_isMenuExpanded;
    SlideTo(_isMenuExpanded ? ExpandedPivot : ShownPivot);
}

void UIGameWeaponSelector::SlideTo(float pivotY) {
    // All slides of the bar share this one tween, so a quick second press on the toggle finishes
    // the first slide before starting its own.
    _weaponTweener.Complete();
    _weaponTweener = Tweens::PivotY(GetNode(), pivotY, SlideSeconds);
}

void UIGameWeaponSelector::OnBoostEquipped(const std::string& boostId, int boostIndex, int weaponIndex) {
    if (!_selectedWeapon) {
        Log::Warning("You can't equip boost. No weapon is equipped!");
        return;
    }
    if (weaponIndex != _selectedWeapon->SlotIndex) {
        Log::Warning("Something went wrong. Selected weapon index ({} doesn't match boost weapon index {})",
                     _selectedWeapon->SlotIndex, weaponIndex);
        return;
    }
    // A slot holds one boost. The old one is unselected before the new one goes in, because
    // OnBoostUnequipped clears the whole slot and could otherwise wipe the new boost.
    if (_selectedWeapon->BoostSlotIndex >= 0) _boostSelector->UnselectBoost(_selectedWeapon->BoostSlotIndex);
    _selectedWeapon->EquipBoost(boostId, boostIndex);
}

void UIGameWeaponSelector::OnBoostUnequipped(const std::string&, int weaponIndex) {
    // The index is used to reach into the slots, so with three of them only 0 to 2 pass; a boost
    // tied to no slot is logged and ignored.
    if (weaponIndex < 0 || weaponIndex >= std::ssize(_weapons)) {
        Log::Warning(
            "Failed to unequip boost from weapon. Boost's weapon index ({}), is out of bound. Weapons count = {}",
            weaponIndex, _weapons.size());
        return;
    }
    // Clears the slot by its index alone, whichever boost it shows and whether or not it is the
    // selected one.
    _weapons[weaponIndex]->UnequipBoost();
}

}  // namespace pelrook
