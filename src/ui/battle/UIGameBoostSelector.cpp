/*
 * Drives the boost slots and the special power's bar during a fight. A press or an outside call
 * goes through the selector, which changes the slot first and then raises an event with the weapon
 * concerned. The slot reports equipping to the player's BoostManager and redraws itself. News
 * comes back the other way through the manager's consumed and added events, which empty or refill
 * a slot. The special power's bar is independent of all this and listens to GameState.
 */
#include "ui/battle/UIGameBoostSelector.h"

#include "app/App.h"
#include "battle/GameState.h"
#include "common/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/heroes/BoostManager.h"
#include "ui/battle/UIGameWeaponSelector.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {
namespace {

constexpr float FillSeconds = 0.3f;
constexpr float PopSeconds = 0.2f;
constexpr float FlashSeconds = 0.5f;
constexpr int Flashes = 4;

BoostManager& PlayerBoosts() {
    return App::Instance().GetPlayer().GetBoostManager();
}

}  // namespace

PELROOK_COMPONENT(UIGameBoost);
PELROOK_COMPONENT(UIGameBoostSelector);
PELROOK_COMPONENT(UISpecialPowerBar);

void UIGameBoost::Describe(Fields& fields) {
    // A slot may have no such box, hence the null checks in UpdateBoxState; it then shows nothing
    // while empty.
    fields.OptionalChild(_emptyBox, "EmptyBox");
    fields.Child(_readyBox, "ReadyBox");
    fields.Child(_selectedBox, "SelectedBox");
    fields.Child(_boostSpriteReady, "ReadyBox/Icon");
    fields.Child(_boostSpriteSelected, "SelectedBox/Icon");
    fields.Sibling(_button);
}

// Puts a boost in the slot as not equipped. Neither the manager nor the selector's listeners hear
// of it, so a boost that is equipped should be unselected first.
void UIGameBoost::Init(const std::string& boostId, int slotIndex) {
    BoostId = boostId;
    SlotIndex = slotIndex;
    _equippedWeaponIndex = -1;
    UpdateBoxState();
}

// Switches all boxes off and then one on. Emptiness is tested before equipping, so a slot without
// an id never shows as selected.
void UIGameBoost::UpdateBoxState() {
    if (_emptyBox) _emptyBox->SetActive(false);
    _readyBox->SetActive(false);
    _selectedBox->SetActive(false);
    UpdateSprite();
    if (IsEmpty()) {
        if (_emptyBox) _emptyBox->SetActive(true);
    } else {
        (IsEquipped() ? _selectedBox : _readyBox)->SetActive(true);
    }
}

void UIGameBoost::UpdateSprite() {
    // An empty id has no image to load, so both icons are cleared. Otherwise both get the same
    // sprite, and a change of state needs no more than a change of box.
    const Sprite* sprite = IsEmpty() ? nullptr : Resources::Load<Sprite>(BoostManager::GetUIImagePath(BoostId));
    _boostSpriteReady->SetSprite(sprite);
    _boostSpriteSelected->SetSprite(sprite);
}

// Expects the boost to be taken off already. The fallback here updates the manager but raises no
// BoostUnequippedEvent, as that is the selector's work.
void UIGameBoost::SetEmpty() {
    if (IsEquipped()) {
        Log::Warning("Boost should be un-equipped before being set as empty");
        Unequip();
    }
    BoostId.clear();
    UpdateBoxState();
}

// The manager is told the slot alone; which weapon carries the boost is remembered here.
void UIGameBoost::EquipTo(int weaponIndex) {
    PlayerBoosts().Equip(SlotIndex);
    _equippedWeaponIndex = weaponIndex;
    UpdateBoxState();
}

void UIGameBoost::Unequip() {
    PlayerBoosts().Unequip(SlotIndex);
    _equippedWeaponIndex = -1;
    UpdateBoxState();
}

void UIGameBoostSelector::Describe(Fields& fields) {
    fields.Children(_boosts, "Slots");
}

// Subscribes to the manager, so it is meant to run once; a later refresh of the slots can use
// UpdateBoosts, which adds no subscriptions.
void UIGameBoostSelector::Init(const std::vector<std::string>& boostInventory, UIGameWeaponSelector& weaponSelector) {
    _weaponSelector = weaponSelector;
    UpdateBoosts(boostInventory);
    BoostEvents& events = PlayerBoosts().Events;
    events.BoostConsumedEvent.Subscribe(this, &UIGameBoostSelector::OnBoostConsumed);
    events.BoostAddedEvent.Subscribe(this, &UIGameBoostSelector::OnBoostAdded);
}

// Fills the slots in inventory order. With three slots and two entries, slots 0 and 1 are set, and
// slot 2 is left as it was, with a warning; entries beyond the last slot are ignored.
void UIGameBoostSelector::UpdateBoosts(const std::vector<std::string>& boostInventory) {
    for (int i = 0; i < std::ssize(_boosts); ++i) {
        if (i >= std::ssize(boostInventory)) {
            Log::Warning("BoostInventory is missing information to fill out the UI");
            return;
        }
        const Ref<UIGameBoost>& boost = _boosts[i];
        boost->GetNode().SetActive(true);
        boost->Init(boostInventory[i], i);
        UIGameButton& press = boost->Button();
        press.Animate = false;
        // Clears the handler of an earlier refresh. With two handlers, one press would equip the
        // boost and take it off again.
        press.ClearOnDownAction();
        press.OnDown(
            this, [this, boost] { OnBoostClicked(boost); }, false);
    }
}

std::string UIGameBoostSelector::GetBoostId(int slotIndex) const {
    if (IsSlot(slotIndex)) return _boosts[slotIndex]->BoostId;
    Log::Warning("Can't find boost id at slot {}", slotIndex);
    return {};
}

// A press toggles the slot, and the sound plays even when the slot is empty. The clip is loaded at
// the first press and kept.
void UIGameBoostSelector::OnBoostClicked(const Ref<UIGameBoost>& boost) {
    if (!_clickedSound) _clickedSound = LoadSound("buttonClicked");
    AudioManager::Instance().PlaySound(_clickedSound);
    if (boost->IsEmpty()) return;
    if (boost->IsEquipped()) return UnselectBoost(*boost);
    SelectBoost(*boost, _weaponSelector->CurrentWeaponSlotIndex());
}

// The slot changes before the event, so listeners already find it equipped. It does not check for
// an empty or equipped slot; OnBoostClicked does that before calling.
void UIGameBoostSelector::SelectBoost(UIGameBoost& boost, int selectedWeaponIndex) {
    boost.EquipTo(selectedWeaponIndex);
    BoostEquippedEvent.Raise(boost.BoostId, boost.SlotIndex, selectedWeaponIndex);
}

void UIGameBoostSelector::SelectBoost(int boostIndex, int weaponIndex) {
    if (!IsSlot(boostIndex)) return Log::Warning("Failed to select boost. Invalid boost index: {}", boostIndex);
    SelectBoost(*_boosts[boostIndex], weaponIndex);
}

void UIGameBoostSelector::UnselectBoost(UIGameBoost& boost) {
    // Read before Unequip, which resets it to -1, because the event must name the weapon that
    // loses the boost. A slot that was not equipped still raises the event, with -1.
    const int previous = boost.EquippedWeaponIndex();
    if (previous == -1) {
        Log::Warning("Failed to unselect a boost (at index {}). It was not assigned to any weapons.", boost.SlotIndex);
    }
    boost.Unequip();
    BoostUnequippedEvent.Raise(boost.BoostId, previous);
}

void UIGameBoostSelector::UnselectBoost(int boostIndex) {
    if (!IsSlot(boostIndex)) return Log::Warning("Failed to un-select boost. Invalid boost index: {}", boostIndex);
    UnselectBoost(*_boosts[boostIndex]);
}

// The slot index decides: a differing id is logged, and the slot is emptied all the same.
void UIGameBoostSelector::OnBoostConsumed(const std::string& boostId, int boostIndex) {
    if (!IsSlot(boostIndex)) {
        return Log::Warning("Failed to update UI upon boost consumption. Invalid boost index: {}", boostIndex);
    }
    UIGameBoost& boost = *_boosts[boostIndex];
    if (boostId != boost.BoostId) {
        Log::Warning("Consumed boost ({} at index {}) doesn't match UI boost which is {}", boostId, boostIndex,
                     boost.BoostId);
    }
    // Comes before SetEmpty so that the event still carries the boost's id. It also calls the
    // manager's Unequip while the manager's own consumed event is being handled.
    UnselectBoost(boost);
    boost.SetEmpty();
}

void UIGameBoostSelector::OnBoostAdded(const std::string& boostId, int boostIndex) {
    if (!IsSlot(boostIndex)) {
        return Log::Warning("Failed to update UI upon boost add. Invalid boost index: {}", boostIndex);
    }
    _boosts[boostIndex]->Init(boostId, boostIndex);
}

void UISpecialPowerBar::Describe(Fields& fields) {
    fields.Child(_progressSlider, "Progress");
    fields.Child(_progressSliderForegroundImage, "Progress/Fill");
    fields.Child(_progressText, "ProgressText");
}

void UISpecialPowerBar::Init(GameState& gameState) {
    _gameState = gameState;
    // Set directly, without a tween, so the bar starts at the current charge.
    _progressSlider->SetValue(gameState.SpecialPowerProgress01());
    _progressText->SetText(gameState.SpecialPowerProgressText());
    gameState.SpecialPowerUpdatedEvent.Subscribe(this, &UISpecialPowerBar::OnSpecialPowerUpdated);
    SetActive(false);
}

// A full bar stays full without a sound or a flash.
void UISpecialPowerBar::UpdateProgress() {
    const float previous = _progressSlider->Value();
    const float target = _gameState->SpecialPowerProgress01();
    if (target >= 1 && previous >= 1) return;
    // The start value is kept for the end of the tween, to tell a bar that has just filled from
    // one that has not: 0.7 to 1 flashes, while 1 down to 0 after the power is used does not. The
    // text waits for the tween too.
    _progressSlider->TweenValue(target, FillSeconds).OnComplete(this, [this, previous] {
        OnUpdateProgressDone(previous < 1 && _progressSlider->Value() >= 1);
    });
}

void UISpecialPowerBar::OnUpdateProgressDone(bool beenFilledUp) {
    _progressText->SetText(_gameState->SpecialPowerProgressText());
    Tweens::PunchScale(_progressText, 0.5f, PopSeconds, 10, 1);
    if (!beenFilledUp) return;
    // Taken before the tint begins, so the end of the flash can restore the exact colour.
    const Color color = _progressSliderForegroundImage->GetColor();
    Tweens::Tint(_progressSliderForegroundImage, Color::White, FlashSeconds)
        .Eased(Ease::Flash, Flashes)
        .OnComplete(this, [this, color] { _progressSliderForegroundImage->SetColor(color); });
    // Replaces the progress text set above, which stays for a bar that is not full.
    _progressText->SetText(ReadyText);
}

}  // namespace pelrook
