// The weapons page: the three weapons taken into battle, one of each range, above every weapon of the table in three
// lists by range. A tap opens a weapon's details, which upgrade it and equip it. The choice is saved when the page is
// closed with its close button.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/framework/UIMenu.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/weapons/WeaponMarks.h"

namespace pelrook {

class UIGameButton;
class UIWeaponsDetailsPopup;
class UIWeaponsPanelBox;
class WeaponData;
struct WeaponConfig;
enum class WeaponRangeType;

class UIWeaponsPanel : public UIMenuPage, public IStageWeaponsScreen {
public:
    static constexpr const char* BoxTemplate = "UI/WeaponBox";
    // Made with the page, over the application canvas, so that it covers the whole screen.
    static constexpr const char* DetailsTemplate = "UI/Weapons/DetailsPopup";

    // The monsters of the stage being prepared mark the weapons that suit them; none from the home screen.
    void Init(MonsterIds monsterIds);
    void Init(const std::vector<std::string>& monsterIds) override { Init(MonsterIds(monsterIds)); }

    Ref<UIWeaponsPanelBox> GetWeaponBox(const std::string& weaponId) const;
    // The slots, Short, Medium and Long.
    const std::vector<Ref<UIWeaponsPanelBox>>& SelectedWeapons() const { return _selectedWeapons; }
    const Ref<UIWeaponsDetailsPopup>& DetailsPopup() const { return _detailsPopup; }

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void AddWeapons(WeaponRangeType rangeType, const Ref<Node>& viewport, int rangeTypeIndex);
    Ref<UIWeaponsPanelBox> CreateWeaponBox(const WeaponConfig& weaponConfig, int rangeTypeIndex);
    void Refresh();
    void Equip(const Ref<UIWeaponsPanelBox>& weaponBox, const WeaponConfig& weaponConfig, int rangeTypeIndex);
    void OnWeaponClicked(const Ref<UIWeaponsPanelBox>& weaponBox, const WeaponConfig& weaponConfig, int rangeTypeIndex);
    void OnEquipConfirmation(const Ref<UIWeaponsPanelBox>& weaponBox, const WeaponConfig* weaponConfig,
                             int rangeTypeIndex);
    void SetupSelectedWeapon(int rangeTypeIndex);
    void OnEquippedWeaponsUpdated(const std::vector<WeaponData*>& weapons);
    void MaybeSetUpgradeBadgeAsSeen(const std::string& weaponId);
    void OnCloseButtonClicked();

    Ref<UIGameButton> _closeButton;
    Ref<Node> _viewportContentRangeShort;
    Ref<Node> _viewportContentRangeMedium;
    Ref<Node> _viewportContentRangeLong;
    Ref<Node> _weaponRoot;
    Ref<UIWeaponsDetailsPopup> _detailsPopup;
    std::vector<Ref<UIWeaponsPanelBox>> _selectedWeapons;
    std::vector<std::map<std::string, Ref<UIWeaponsPanelBox>>> _weaponBoxes;
    MonsterIds _monsterIds;
    bool _isBuilt = false;
};

}  // namespace pelrook
