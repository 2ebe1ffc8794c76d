/*
 * Creates a tile for each weapon config, keeps the tiles in one map per range, and moves weapons
 * between those tiles and the slots. Each way of filling a slot ends in Equip: the first build,
 * Refresh, the popup's confirmation and the hero manager's update event. The range index ties the
 * parts together, as it picks both the map in _weaponBoxes and the slot in _selectedWeapons. Equip
 * itself changes only the page; the choice reaches the hero manager in OnCloseButtonClicked.
 */
#include "ui/meta/weapons/UIWeaponsPanel.h"

#include <algorithm>

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/RoutineExtensions.h"
#include "data/GameConfigs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "player/Player.h"
#include "player/heroes/PlayerCardManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/weapons/UIWeaponsDetailsPopup.h"
#include "ui/meta/weapons/UIWeaponsPanelBox.h"

namespace pelrook {
namespace {

// Counted from the confirmation, the copy takes off at 0.1 s, the slot takes the weapon and the
// copy starts to fade at 0.1 + 0.15 = 0.25 s, the fade ends at 0.45 s and the flight at 0.5 s.
// Keep SlotDelay + FadeSeconds (0.35) within FlySeconds (0.4), or the copy is destroyed while
// still visible.
constexpr float EquipDelay = 0.1f;
constexpr float SlotDelay = 0.15f;
constexpr float SlotPunch = 0.25f;
constexpr float FlySeconds = 0.4f;
constexpr float FadeSeconds = 0.2f;

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

// A box without a CanvasGroup is left as it is.
void SetGroupAlpha(const Ref<UIWeaponsPanelBox>& box, float alpha) {
    if (const Ref<CanvasGroup> group = box->GetNode().Get<CanvasGroup>()) group->SetAlpha(alpha);
}

}  // namespace

PELROOK_COMPONENT(UIWeaponsPanel);

void UIWeaponsPanel::Init(MonsterIds monsterIds) {
    _monsterIds = std::move(monsterIds);
    Refresh();
}

void UIWeaponsPanel::OnCreate() {
    UIMenuPage::OnCreate();
    _closeButton->OnClick(this, &UIWeaponsPanel::OnCloseButtonClicked);
    _closeButton->ActivateOnBackKey();
    _detailsPopup = MakeAhead<UIWeaponsDetailsPopup>(DetailsTemplate);
    // The last argument must follow the order of the slots, since it is used as the slot index
    // too.
    AddWeapons(WeaponRangeType::Short, _viewportContentRangeShort, 0);
    AddWeapons(WeaponRangeType::Medium, _viewportContentRangeMedium, 1);
    AddWeapons(WeaponRangeType::Long, _viewportContentRangeLong, 2);
    // Runs after AddWeapons, so only the slots that no equipped weapon has filled get the empty
    // look.
    for (const Ref<UIWeaponsPanelBox>& slot : _selectedWeapons) {
        if (slot->IsEmpty()) slot->SetEmpty();
    }
    // Subscribed once the tiles exist, because the handler looks them up by weapon id.
    CurrentPlayer().HeroManager().Events.WeaponsUpdatedEvent.Subscribe(this, &UIWeaponsPanel::OnEquippedWeaponsUpdated);
    _isBuilt = true;
}

// Before OnCreate has finished there are no complete lists to refresh; later enables pick up what
// changed while the page was hidden.
void UIWeaponsPanel::OnEnable() {
    if (_isBuilt) Refresh();
}

void UIWeaponsPanel::OnDestroy() {
    if (_detailsPopup) _detailsPopup->GetNode().Destroy();
}

void UIWeaponsPanel::AddWeapons(WeaponRangeType rangeType, const Ref<Node>& viewport, int rangeTypeIndex) {
    // Grows only when needed: index 2 on an empty list makes three maps, and a list that is long
    // enough keeps its tiles.
    if (static_cast<int>(_weaponBoxes.size()) <= rangeTypeIndex) _weaponBoxes.resize(rangeTypeIndex + 1);
    const std::vector<std::string> equipped = CurrentPlayer().HeroManager().EquippedWeaponIds();
    for (const WeaponConfig* config : CurrentPlayer().Configs().Weapons.GetConfigs(rangeType)) {
        const Ref<UIWeaponsPanelBox> box = CreateWeaponBox(*config, rangeTypeIndex);
        if (!box) continue;
        box->GetNode().SetParent(viewport);
        const Ref<UIGameButton> button = box->GetNode().Get<UIGameButton>();
        // The handler outlives this loop, so it holds its own box reference, tested at the click,
        // and a pointer to the config row, which must stay in place as long as the page.
        button->OnClick(this, [this, box, config, rangeTypeIndex] {
            if (box) OnWeaponClicked(box, *config, rangeTypeIndex);
        });
        button->SetInteractable(box->IsUnlocked());
        button->SetDisabledExplanation("You haven't found this card yet");
        _weaponBoxes[rangeTypeIndex][config->Id] = box;
        // The weapon goes to the slot of its own range, whatever its position in the saved list.
        // With two saved weapons of one range, the later one would stay in the slot and Equip
        // would bring the earlier tile back.
        if (std::ranges::find(equipped, config->Id) != equipped.end() &&
            rangeTypeIndex < static_cast<int>(_selectedWeapons.size())) {
            Equip(box, *config, rangeTypeIndex);
            _selectedWeapons[rangeTypeIndex]->Select();
        }
    }
}

Ref<UIWeaponsPanelBox> UIWeaponsPanel::CreateWeaponBox(const WeaponConfig& weaponConfig, int rangeTypeIndex) {
    Ref<UIWeaponsPanelBox> box = Instantiate<UIWeaponsPanelBox>(BoxTemplate, GetNode());
    if (!box) return nullptr;
    box->GetNode().Name = weaponConfig.Id;
    // A null weapon is accepted here: the box then counts as locked.
    box->Init(weaponConfig, CurrentPlayer().WeaponManager().GetWeapon(weaponConfig.Id), rangeTypeIndex, _monsterIds);
    return box;
}

// Tiles without weapon data are passed over, so null can also mean that the tile exists but has no
// data. Callers then leave the slot as it was.
Ref<UIWeaponsPanelBox> UIWeaponsPanel::GetWeaponBox(const std::string& weaponId) const {
    for (const auto& section : _weaponBoxes) {
        for (const auto& [id, box] : section) {
            if (box && box->GetWeaponData() && box->GetWeaponConfig()->Id == weaponId) return box;
        }
    }
    return nullptr;
}

// Opening the page refreshes the slots and tiles, and fills a slot that the saved choice names but that is empty.
void UIWeaponsPanel::Refresh() {
    for (const Ref<UIWeaponsPanelBox>& slot : _selectedWeapons) {
        if (slot->IsEmpty()) continue;
        MaybeSetUpgradeBadgeAsSeen(slot->GetWeaponConfig()->Id);
        slot->Refresh(_monsterIds);
    }
    for (const auto& section : _weaponBoxes) {
        for (const auto& [id, box] : section) {
            if (box->GetWeaponData()) MaybeSetUpgradeBadgeAsSeen(id);
            box->Refresh(_monsterIds);
        }
    }
    const std::vector<std::string> equipped = CurrentPlayer().HeroManager().EquippedWeaponIds();
    // Entry i of the saved list belongs to slot i. Filled slots are not compared with that list,
    // so a choice made on the page but not saved yet survives a refresh.
    for (int i = 0; i < static_cast<int>(_selectedWeapons.size()); ++i) {
        if (!_selectedWeapons[i]->IsEmpty() || i >= static_cast<int>(equipped.size())) continue;
        const Ref<UIWeaponsPanelBox> box = GetWeaponBox(equipped[i]);
        const WeaponConfig* config = CurrentPlayer().Configs().Weapons.Get(equipped[i]);
        if (box && config) Equip(box, *config, i);
    }
}

// A weapon that cannot be upgraded yet is not acknowledged, nor is an id without weapon data.
void UIWeaponsPanel::MaybeSetUpgradeBadgeAsSeen(const std::string& weaponId) {
    Player& player = CurrentPlayer();
    const WeaponData* weapon = player.WeaponManager().GetWeapon(weaponId);
    if (weapon && player.WeaponManager().CanUpgrade(*weapon)) player.CardManager().OnUpgradeBadgeLevelAck(weaponId);
}

void UIWeaponsPanel::Equip(const Ref<UIWeaponsPanelBox>& weaponBox, const WeaponConfig& weaponConfig,
                           int rangeTypeIndex) {
    const Ref<UIWeaponsPanelBox>& slot = _selectedWeapons[rangeTypeIndex];
    // Has to come before ApplyWeapon, which overwrites the config that names the old tile. That
    // tile is inactive and, after a flight, at alpha 0, so both are undone. If the slot already
    // holds this same weapon, its tile is shown here and hidden again at the end.
    if (!slot->IsEmpty()) {
        const auto& section = _weaponBoxes[rangeTypeIndex];
        if (const auto previous = section.find(slot->GetWeaponConfig()->Id); previous != section.end()) {
            previous->second->Refresh(_monsterIds);
            previous->second->GetNode().SetActive(true);
            SetGroupAlpha(previous->second, 1);
        }
    } else {
        // Done only for an empty slot, so changing from one weapon to another adds no further
        // click handler.
        SetupSelectedWeapon(rangeTypeIndex);
    }
    slot->ApplyWeapon(weaponConfig, weaponBox->GetWeaponData().Get(), weaponBox->RangeTypeIndex, _monsterIds);
    weaponBox->GetNode().SetActive(false);
}

void UIWeaponsPanel::SetupSelectedWeapon(int rangeTypeIndex) {
    const Ref<UIWeaponsPanelBox> slot = _selectedWeapons[rangeTypeIndex];
    // Reads the weapon at the click instead of capturing it, so one handler serves whatever the
    // slot holds by then. The empty action goes with isEquipped being true: there is nothing left
    // to confirm.
    slot->GetNode().Get<UIGameButton>()->OnClick(this, [this, slot] {
        if (!slot || slot->IsEmpty()) return;
        _detailsPopup->Show();
        _detailsPopup->Init(*slot->GetWeaponConfig(), slot->GetWeaponData().Get(), true, {}, _monsterIds);
        slot->HideBadgeNew();
    });
}

void UIWeaponsPanel::OnWeaponClicked(const Ref<UIWeaponsPanelBox>& weaponBox, const WeaponConfig& weaponConfig,
                                     int rangeTypeIndex) {
    if (!weaponBox->IsUnlocked()) return;
    _detailsPopup->Show();
    // The action runs after this call has returned, so it keeps the row's address, not the
    // reference parameter.
    const WeaponConfig* config = &weaponConfig;
    _detailsPopup->Init(weaponConfig, weaponBox->GetWeaponData().Get(), false,
                        Action(this, [this, weaponBox, config,
                                      rangeTypeIndex] { OnEquipConfirmation(weaponBox, config, rangeTypeIndex); }),
                        _monsterIds);
    weaponBox->UpdateBadge();
}

// A copy of the tile flies up to the slot, which takes the weapon on the way.
void UIWeaponsPanel::OnEquipConfirmation(const Ref<UIWeaponsPanelBox>& weaponBox, const WeaponConfig* weaponConfig,
                                         int rangeTypeIndex) {
    RoutineExtensions::Execute(this, EquipDelay, [this, weaponBox, weaponConfig, rangeTypeIndex] {
        if (!weaponBox) return;
        App::Instance().GetMenuEvents().WeaponEquippedEvent.Raise();
        Node& tile = weaponBox->GetNode();
        // Cloned before the tile's alpha drops to 0, or the copy would be invisible too. Its
        // position is set after the change of parent, which keeps only local values.
        const Ref<Node> clone = tile.Clone();
        clone->SetSize(tile.Size());
        clone->SetParent(_weaponRoot, Keep::Local);
        clone->SetPosition(tile.Position());
        SetGroupAlpha(weaponBox, 0);

        const Ref<UIWeaponsPanelBox> slot = _selectedWeapons[rangeTypeIndex];
        // The tile stays active, though transparent, until Equip deactivates it here. Tile and
        // slot are tested again because either may be gone after the delay.
        RoutineExtensions::Execute(this, SlotDelay, [this, weaponBox, weaponConfig, rangeTypeIndex, slot] {
            if (!weaponBox || !slot) return;
            Equip(weaponBox, *weaponConfig, rangeTypeIndex);
            Tweens::PunchScale(slot->GetNode(), SlotPunch, SlotPunch, 10, 1);
        });
        Tweens::MoveY(clone, slot->GetNode().Position().y, FlySeconds).OnComplete(this, [clone] {
            if (clone) clone->Destroy();
        });
        if (const Ref<CanvasGroup> group = clone->Get<CanvasGroup>())
            Tweens::Fade(group, 0, FadeSeconds).Delayed(SlotDelay);
    });
}

// The position in the list is the slot index. Null entries leave their slot unchanged, and entries
// beyond the last slot are ignored.
void UIWeaponsPanel::OnEquippedWeaponsUpdated(const std::vector<WeaponData*>& weapons) {
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
        const WeaponData* weapon = weapons[i];
        if (!weapon) continue;
        if (i >= static_cast<int>(_selectedWeapons.size())) break;
        const Ref<UIWeaponsPanelBox>& slot = _selectedWeapons[i];
        if (!slot->IsEmpty() && slot->GetWeaponConfig()->Id == weapon->Id()) continue;
        if (const Ref<UIWeaponsPanelBox> box = GetWeaponBox(weapon->Id())) Equip(box, weapon->Config, i);
    }
}

void UIWeaponsPanel::OnCloseButtonClicked() {
    // The back key also triggers this button, so the page closes only while it is on top of the
    // stack.
    if (GetStack().Peek().Get() != this) return;
    std::vector<std::string> equipped(3);
    for (const Ref<UIWeaponsPanelBox>& slot : _selectedWeapons) {
        if (slot->IsEmpty()) continue;
        // Entries are placed by the value of RangeType, not by slot position: a value of 1 fills
        // entry 1. Refresh reads the list back by slot index, so the two orders must agree. An
        // empty slot leaves its entry blank.
        const int range = static_cast<int>(slot->GetWeaponConfig()->RangeType);
        if (range >= 0 && range < static_cast<int>(equipped.size())) equipped[range] = slot->GetWeaponConfig()->Id;
    }
    CurrentPlayer().HeroManager().SetEquippedWeapons(std::move(equipped));
    Hide();
}

void UIWeaponsPanel::Describe(Fields& fields) {
    UIMenuPage::Describe(fields);
    fields.Child(_closeButton, "MainContainer/SafeArea/Footer/Close");
    fields.Child(_viewportContentRangeShort, "MainContainer/SafeArea/Body/List/Content/ShortRange/Tiles");
    fields.Child(_viewportContentRangeMedium, "MainContainer/SafeArea/Body/List/Content/MediumRange/Tiles");
    fields.Child(_viewportContentRangeLong, "MainContainer/SafeArea/Body/List/Content/LongRange/Tiles");
    fields.Child(_weaponRoot, "MainContainer/SafeArea/Body/FlyingWeapon");
    // The children must stand in the order short, medium, long, as the code finds slots by range
    // index.
    fields.Children(_selectedWeapons, "MainContainer/SafeArea/Body/Slots");
}

}  // namespace pelrook
