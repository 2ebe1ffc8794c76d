// A weapon's tile on the weapons page, and each of the page's three equipped slots: the picture, level, damage and
// card progress, the badges, and the good and bad marks against the monsters of the stage being prepared. A locked
// weapon is grey and says where its cards are found.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "ui/meta/weapons/WeaponMarks.h"

namespace pelrook {

class Image;
class Slider;
class Text;
class UIBadge;
class WeaponData;
struct LootProfile;
struct WeaponConfig;
enum class TransactionReason;

class UIWeaponsPanelBox : public Component {
public:
    static constexpr Color DamageColor{49 / 255.f, 74 / 255.f, 87 / 255.f, 1};

    int RangeTypeIndex = 0;
    // The weapon's table row; null until the box shows one.
    const WeaponConfig* GetWeaponConfig() const { return _weaponConfig; }
    Color ColorGray;
    Color ColorGrayDarker;

    Ref<WeaponData> GetWeaponData() const { return _weaponData; }

    UIWeaponsPanelBox& Init(const WeaponConfig& config, WeaponData* weapon, int rangeTypeIndex, MonsterIds monsterIds);
    void ApplyWeapon(const WeaponConfig& config, WeaponData* weapon, int rangeTypeIndex, MonsterIds monsterIds);
    void Refresh(MonsterIds monsterIds);
    void SetEmpty();
    void UpdateBadge();
    void HideStatusIcons();
    void HideBadgeNew() { UpdateBadge(); }
    void UpdateSpriteVisual();
    void UpdateWeaponStats();
    void UpdateXPInfo();
    void UpdateGoodBadIcons();
    WeaponMarks GetStrongWeakMonsterCount() const;
    bool IsUpgradeBadgeVisible() const;
    bool IsUpgradeBadgeAnimated() const;
    bool CanAffordUpgrade() const;

    void Equip(const WeaponConfig& config, WeaponData* weapon, int rangeTypeIndex, MonsterIds monsterIds) {
        ApplyWeapon(config, weapon, rangeTypeIndex, std::move(monsterIds));
    }
    bool IsEmpty() const { return !_weaponData; }
    void Select() { _isSelected = true; }
    void Unselect() {}
    bool IsUnlocked() const;
    bool CanUpgrade() const;
    bool IsGoodIconVisible() const { return GetStrongWeakMonsterCount().IsGood(); }
    bool IsBadIconVisible() const { return GetStrongWeakMonsterCount().IsBad(); }

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason);
    void OnLevelUp(const std::string& weaponId);
    void OnCardUnlocked(const std::string& cardId);
    bool IsOwnWeapon(const std::string& weaponId) const;

    Ref<Text> _levelLabel;
    Ref<Text> _damageLabel;
    Ref<Image> _weaponImage;
    Ref<Image> _weaponBackgroundImage;
    Ref<Node> _statsPanel;
    Ref<Text> _lockedIconText;
    Ref<Text> _lockedText;
    Ref<Slider> _xpSlider;
    Ref<Text> _xpProgressText;
    Ref<Image> _sliderFillImage;
    Ref<UIBadge> _badgeRepair;
    Ref<UIBadge> _badgeNew;
    Ref<Node> _emptyBox;
    Ref<Image> _weaponBackgroundGradient;
    Ref<UIBadge> _badgeUpgrade;
    Ref<Image> _goodIcon;
    Ref<Image> _badIcon;

    const WeaponConfig* _weaponConfig = nullptr;
    Ref<WeaponData> _weaponData;
    MonsterIds _monsterIds;
    Tween _sliderColorTween;
    bool _isSelected = false;
};

}  // namespace pelrook
