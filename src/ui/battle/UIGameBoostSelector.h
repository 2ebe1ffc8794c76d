// The boost bar under the weapon buttons, and the special power's bar.
//
// A boost is a one-use item in one of three slots. Pressing a slot equips its boost on the weapon in hand, and the
// boost's icon then rides on that weapon's button and follows the selection; pressing it again takes it off. The fight
// uses an equipped boost up when it applies, and the slot empties.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Component.h"

namespace pelrook {

class GameState;
class Image;
class Slider;
class Text;
class UIGameButton;
class UIGameWeaponSelector;

// One slot: empty, ready (a boost not equipped), or selected (equipped on a weapon).
class UIGameBoost : public Component {
public:
    std::string BoostId;
    int SlotIndex = 0;

    void Init(const std::string& boostId, int slotIndex);
    void UpdateBoxState();
    void UpdateSprite();
    void SetEmpty();
    void EquipTo(int weaponIndex);
    void Unequip();

    int EquippedWeaponIndex() const { return _equippedWeaponIndex; }
    bool IsEmpty() const { return BoostId.empty(); }
    bool IsEquipped() const { return _equippedWeaponIndex >= 0; }
    UIGameButton& Button() const { return *_button; }

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Node> _emptyBox;
    Ref<Node> _readyBox;
    Ref<Node> _selectedBox;
    Ref<Image> _boostSpriteReady;
    Ref<Image> _boostSpriteSelected;
    Ref<UIGameButton> _button;
    int _equippedWeaponIndex = -1;
};

class UIGameBoostSelector : public Component {
public:
    Event<const std::string& /*boostId*/, int /*slotIndex*/, int /*weaponIndex*/> BoostEquippedEvent;
    Event<const std::string& /*boostId*/, int /*weaponIndex*/> BoostUnequippedEvent;

    // The slots of the player's inventory, an empty id for an empty one.
    void Init(const std::vector<std::string>& boostInventory, UIGameWeaponSelector& weaponSelector);
    void UpdateBoosts(const std::vector<std::string>& boostInventory);

    // Empty, with a warning, for a slot that the bar does not have.
    std::string GetBoostId(int slotIndex) const;

    void SelectBoost(int boostIndex, int weaponIndex);
    void SelectBoost(UIGameBoost& boost, int selectedWeaponIndex);
    void UnselectBoost(int boostIndex);
    void UnselectBoost(UIGameBoost& boost);

    void OnBoostClicked(const Ref<UIGameBoost>& boost);
    void OnBoostConsumed(const std::string& boostId, int boostIndex);
    void OnBoostAdded(const std::string& boostId, int boostIndex);

    const std::vector<Ref<UIGameBoost>>& Boosts() const { return _boosts; }

protected:
    void Describe(Fields& fields) override;

private:
    bool IsSlot(int index) const { return index >= 0 && index < std::ssize(_boosts); }

    std::vector<Ref<UIGameBoost>> _boosts;
    Ref<UIGameWeaponSelector> _weaponSelector;
    const AudioClip* _clickedSound = nullptr;
};

// Fills as the hero's combos charge the special power. The HUD keeps it hidden, and it follows the charge all the same.
class UISpecialPowerBar : public Component {
public:
    static constexpr const char* ReadyText = "READY! TAP ON THE HERO!";

    void Init(GameState& gameState);
    void UpdateProgress();
    void OnUpdateProgressDone(bool beenFilledUp);
    void OnSpecialPowerUpdated() { UpdateProgress(); }

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Slider> _progressSlider;
    Ref<Image> _progressSliderForegroundImage;
    Ref<Text> _progressText;
    Ref<GameState> _gameState;
};

}  // namespace pelrook
