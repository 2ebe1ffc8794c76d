// The bar of weapon buttons at the bottom of a fight, one per slot (short, medium, long range). A press chooses the
// weapon of the turn; pressing the weapon in hand again strikes, when the player's setting allows it. The bar also
// carries the boost bar, which its toggle raises into view, and the arrows that point out the other weapons once.
#pragma once

#include <string>
#include <vector>

#include "engine/resources/Assets.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class Animator;
class Character;
class GameState;
class Image;
class Text;
class UIGameBoostSelector;
class UIGameButton;
class WeaponData;
struct GameEvents;

// One weapon button. Its node carries the UIGameButton that is pressed.
class UIGameWeapon : public Component {
public:
    static constexpr float SelectedBackgroundScaleFactor = 1.25f;

    int SlotIndex = 0;

    // The boost-bar slot of the boost that rides on this weapon; -1 for none.
    int BoostSlotIndex = -1;

    void Init(GameState& gameState, WeaponData& weapon, int slotIndex);

    // Forgets the weapon and the press handler too, so that an emptied slot selects nothing.
    void SetEmpty();
    void UpdateAtkLabel();
    void EquipBoost(const std::string& boostId, int boostIndex);
    void UnequipBoost();
    void SelectWeapon();
    void UnselectWeapon();
    void SetBackgroundSprite(const Sprite* sprite);

    WeaponData* GetWeapon() const { return _weaponData; }
    bool Empty() const { return _weaponData == nullptr; }
    UIGameButton& Button() const { return *_button; }

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void ScaleBackground(float scale);

    Ref<Text> _atkLabel;
    Ref<Node> _hpLayout;
    Ref<Node> _attackLayout;
    Ref<Image> _weaponIcon;
    Ref<Image> _backgroundIcon;
    Ref<UIGameButton> _repairButton;
    Ref<Node> _emptyBox;
    Ref<Node> _boostBox;
    Ref<Image> _boostImage;
    Ref<UIGameButton> _button;
    WeaponData* _weaponData = nullptr;
    Ref<GameState> _gameState;
    Tween _backgroundTweener;
};

class UIGameWeaponSelector : public Component {
public:
    // The vertical pivots of the bar: in view, below the screen's edge, and raised over the boost bar.
    static constexpr float ShownPivot = 0;
    static constexpr float HiddenPivot = 2.75f;
    static constexpr float ExpandedPivot = -1.75f;
    static constexpr float SlideSeconds = 0.2f;

    void Init(Character& hero, GameState& gameState, GameEvents& gameEvents, const std::vector<WeaponData*>& weapons);

    // One entry per button, in slot order; null, or a missing entry, is an empty slot.
    void UpdateWeapons(const std::vector<WeaponData*>& weapons);

    void ShowWeapons();
    void HideWeapons(bool instantHide);
    void ActiveWeaponsMenu();
    void DeactivateWeaponsMenu();
    void OnRoundEnded() { _lastWeaponClicked = nullptr; }
    void EquipCurrentWeapon();
    void MaybeCompleteTweener() { _weaponTweener.Complete(); }

    int CurrentWeaponSlotIndex() const { return _selectedWeapon ? _selectedWeapon->SlotIndex : -1; }
    const std::vector<Ref<UIGameWeapon>>& Buttons() const { return _weapons; }
    UIGameBoostSelector& BoostSelector() const { return *_boostSelector; }

protected:
    void Describe(Fields& fields) override;
    void OnDestroy() override { _weaponTweener.Kill(); }

private:
    void OnWeaponClicked(const Ref<UIGameWeapon>& button, WeaponData* weapon);
    void SelectWeapon(UIGameWeapon& button, WeaponData* weapon);
    void UpdateWeaponUI(const UIGameWeapon& button);
    void OnBoostExpandButtonClicked();
    void SlideTo(float pivotY);
    void OnBoostEquipped(const std::string& boostId, int boostIndex, int weaponIndex);
    void OnBoostUnequipped(const std::string& boostId, int weaponIndex);
    bool MaybeShowTutorialArrow(int slot);

    std::vector<Ref<UIGameWeapon>> _weapons;
    const Sprite* _selectedSprite = nullptr;
    const Sprite* _unselectedSprite = nullptr;
    Ref<UIGameButton> _toggleBoostMenuButton;
    Ref<Image> _toggleBoostUp;
    Ref<Image> _toggleBoostDown;
    Ref<UIGameBoostSelector> _boostSelector;
    Ref<Animator> _tutorialArrowWeaponAnimator1;
    Ref<Animator> _tutorialArrowWeaponAnimator2;
    Ref<Image> _tutorialArrowWeaponIndex1;
    Ref<Image> _tutorialArrowWeaponIndex2;
    Ref<Character> _hero;
    GameEvents* _gameEvents = nullptr;
    Ref<GameState> _gameState;
    Ref<UIGameWeapon> _selectedWeapon;
    bool _isMenuExpanded = false;
    Tween _weaponTweener;
    WeaponData* _lastWeaponClicked = nullptr;
    const AudioClip* _clickedSound = nullptr;
};

}  // namespace pelrook
