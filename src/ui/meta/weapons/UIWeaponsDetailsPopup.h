// The details of one weapon: level, damage and what the next level adds, range, attack, push-back and its attack
// shape, card progress and the marks against the stage's monsters. It upgrades the weapon for coins and, opened from
// a tile of the weapons page, equips it. Its buttons only hide it, for the page to show it again.
#pragma once

#include <optional>

#include "engine/core/Callback.h"
#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/weapons/WeaponMarks.h"

namespace pelrook {

class Image;
class Slider;
class Text;
class UIGameButton;
class WeaponData;
struct LootProfile;
struct WeaponConfig;
enum class AttackType;
enum class TransactionReason;

class UIWeaponsDetailsPopup : public UIMenuPopup {
public:
    static inline const std::string SideStunNote =
        "Stun monsters ready to launch a <color=#FD4164>Ranged</color> or an <color=#FD4164>Area</color> attack";

    UIWeaponsDetailsPopup& Init(const WeaponConfig& config, WeaponData* weapon, bool isEquipped,
                                Action onEquipConfirmed, MonsterIds monsterIds);
    void ApplyWeapon(const WeaponConfig& config, WeaponData* weapon);

    bool CanUpgrade() const;
    bool CanAffordUpgrade() const;
    WeaponMarks GetStrongWeakMonsterCount() const;
    bool IsGoodIconVisible() const { return GetStrongWeakMonsterCount().IsGood(); }
    bool IsBadIconVisible() const { return GetStrongWeakMonsterCount().IsBad(); }

    static std::string GetAttackTypeName(AttackType type);
    static std::string GetAttackTypeIconName(AttackType type);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnPop() override;

private:
    void UpdateWeaponStats();
    void UpdateWeaponVisual();
    void UpdateButtons();
    void UpdateXPInfo();
    void OnUpgradeButtonClicked();
    void OnEquipButtonClicked();
    void PlayUpgradeFX();
    void OnLevelUp(const std::string& cardId);
    void OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason);
    void SetArrowAlpha(float alpha);

    Ref<Text> _title;
    Ref<Text> _levelText;
    Ref<Text> _damageText;
    Ref<Text> _damageBonusText;
    Ref<Node> _upgradeArrowDamage;
    Ref<Image> _weaponImage;
    Ref<Image> _weaponBackgroundGradient;
    Ref<Image> _weaponShapeImage;
    Ref<UIGameButton> _buttonEquip;
    Ref<Text> _buttonEquipText;
    Ref<UIGameButton> _buttonClose;
    Ref<Slider> _xpSlider;
    Ref<Text> _xpProgressText;
    Ref<Text> _weaponRangeText;
    Ref<Image> _weaponRangeImage;
    Ref<Text> _weaponAttackTypeText;
    Ref<Image> _weaponAttackTypeImage;
    Ref<Text> _pushBackText;
    Ref<Image> _pushBackImage;
    Ref<Image> _pushBackNone;
    Ref<Node> _weakForQuest;
    Ref<Node> _strongForQuest;
    Ref<Text> _sidePushBackText;
    Ref<Image> _sidePushBackImage;
    Ref<UIGameButton> _buttonUpgrade;
    Ref<Text> _buttonUpgradePriceText;

    const WeaponConfig* _weaponConfig = nullptr;
    Ref<WeaponData> _weaponData;
    Action _onEquipConfirmed;
    MonsterIds _monsterIds;
    bool _isEquipped = false;
    Ref<Node> _fxUpgrade;
    Sequence _levelUpTween;
    Tween _moveAnim;
    std::optional<Vec3> _upgradeBadgeDefaultPos;
    float _xpSliderLastValue = -1;
    Tween _xpSliderTween;
};

}  // namespace pelrook
