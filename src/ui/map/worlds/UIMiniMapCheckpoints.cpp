/*
 * Shows the checkpoints on the path of one world: the planted flags and the offers to plant one,
 * in lists that share the level index. A tap on an offer opens a popup, which asks the player's
 * checkpoint manager to set the checkpoint; the popup does not touch the flags. OnNewCheckpoint
 * plants the new flag with a timed sequence, while removals and withdrawn offers arrive as manager
 * events subscribed in Init. These handlers compare the world id first, so that a map ignores the
 * checkpoints of other worlds. Init must come before the rest, as it supplies the map and the
 * manager.
 */
#include "ui/map/worlds/UIMiniMapCheckpoints.h"

#include <fmt/core.h>

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/Extensions.h"
#include "common/utils/InlineSprites.h"
#include "common/utils/TransformExtensions.h"
#include "data/LootConfigs.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "player/Player.h"
#include "player/worlds/PlayerLevelCheckpointManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/map/UIMiniMap.h"

namespace pelrook {
namespace {

constexpr float PlantDelaySeconds = 0.2f;
constexpr float ScaleDownSeconds = 0.22f;
constexpr float OfferPlantSeconds = 0.4f;

// Tells whether the index lies within the list, not whether the entry there is set. The index -1,
// used here for no particular level, is never inside.
bool Contains(const auto& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

PELROOK_COMPONENT(UICheckpointFlag);
PELROOK_COMPONENT(UIMiniMapCheckpoints);
PELROOK_COMPONENT(UICheckpointOfferPopup);

// A flag.

void UICheckpointFlag::OnCreate() {
    _animator = GetNode().Get<Animator>();
}

void UICheckpointFlag::Plant() {
    // Turned on first, because an earlier ScaleDown or Consume has left the flag inactive.
    SetActive(true);
    if (_animator) _animator->Play(PlantAnim);
}

void UICheckpointFlag::ScaleDown() {
    if (!GetNode().IsActive()) return;
    if (_animator) _animator->Play(ScaleDownAnim);
    HideWhenOver();
}

void UICheckpointFlag::Consume() {
    App::Instance().GetMenuEvents().CheckpointRemovedEvent.Raise();
    if (_animator) _animator->Play(ConsumeAnim);
    HideWhenOver();
}

void UICheckpointFlag::HideWhenOver() {
    // An inactive flag has nothing left to hide, so no routine is started on it.
    if (GetNode().IsActive()) StartRoutine(HideWhenOverCR());
}

Routine UICheckpointFlag::HideWhenOverCR() {
    // Gives the animator a frame to take up the animation just asked for. Read at once, the time
    // could still be that of the previous, finished one, and the flag would vanish without its
    // exit. A flag without an animator is hidden after this frame.
    co_await NextFrame();
    while (_animator && _animator->NormalizedTime() < 1) co_await NextFrame();
    SetActive(false);
}

// The flags and offers of a path.

void UIMiniMapCheckpoints::Describe(Fields& fields) {
    fields.Children(_pathCheckpointPlanted, "Flags");
    fields.Children(_pathCheckpointOfferPanel, "Offers");
    // The button of a stage's offer is inside its panel.
    if (fields.IsReading()) {
        // Done only while reading, because each pass appends to the list. A panel without a button
        // still adds an entry, so that button i belongs to panel i.
        for (const Ref<Node>& panel : _pathCheckpointOfferPanel) {
            _pathCheckpointOfferButton.push_back(
                TransformExtensions::FindChildComponent<UIGameButton>(panel, "Button"));
        }
    }
    fields.Computed(_pathCheckpointOfferButton);
}

void UIMiniMapCheckpoints::Init(UIMiniMap& map) {
    _map = map;
    _checkpointManager = &App::Instance().GetPlayer().LevelCheckpointManager();
    // An index outside the list means all flags, so the path starts empty.
    HidePlantedFlag(-1, false);
    HideCheckpointOffers();
    for (int i = 0; i < static_cast<int>(_pathCheckpointOfferButton.size()); ++i) {
        if (const Ref<UIGameButton>& button = _pathCheckpointOfferButton[i]) {
            // Init may run again on the same buttons; without the clearing, one tap would then
            // open several popups.
            button->ClearOnClickAction();
            // The index is captured by value, since the loop variable is gone when the tap comes.
            button->OnClick(this, [this, i] { OnCheckpointButtonClicked(i); });
        } else if (i != 0) {
            Log::Warning("InitCheckpoint() level index {} is missing it's checkpoint button", i);
        }
    }
    const Tracked* life = _checkpointsLife.Begin();
    _checkpointManager->CheckpointRemovedEvent.Subscribe(life, this, &UIMiniMapCheckpoints::OnCheckpointRemoved);
    _checkpointManager->HideCheckpointOfferedEvent.Subscribe(life, this,
                                                             &UIMiniMapCheckpoints::OnHideCheckpointOffered);
}

bool UIMiniMapCheckpoints::IsThisWorld(const std::string& worldId) const {
    // False before Init too, when there is no map to compare with.
    return _map && worldId == _map->WorldId();
}

void UIMiniMapCheckpoints::OnCheckpointRemoved(const std::string& worldId, int levelIndex) {
    if (IsThisWorld(worldId)) HidePlantedFlag(levelIndex, false);
}

void UIMiniMapCheckpoints::OnHideCheckpointOffered(const std::string& worldId) {
    if (IsThisWorld(worldId)) HideCheckpointOffers();
}

void UIMiniMapCheckpoints::OnNewCheckpoint(const std::string& worldId, int levelIndex) {
    if (IsThisWorld(worldId)) ShowCheckpointFlag(levelIndex, true);
}

// Hides one flag if the index is in the list, and otherwise all of them: on a path with 10 flags,
// 4 hides the fifth, while -1 or 12 clears the path. Flags that are not showing are left alone, so
// they play no exit.
void UIMiniMapCheckpoints::HidePlantedFlag(int levelIndex, bool animated) {
    const auto hide = [animated](const Ref<UICheckpointFlag>& flag) {
        if (!flag || !flag->GetNode().IsActive()) return;
        if (animated)
            flag->ScaleDown();
        else
            flag->SetActive(false);
    };
    if (Contains(_pathCheckpointPlanted, levelIndex)) return hide(_pathCheckpointPlanted[levelIndex]);
    for (const Ref<UICheckpointFlag>& flag : _pathCheckpointPlanted) hide(flag);
}

void UIMiniMapCheckpoints::HideCheckpointOffers() {
    for (const Ref<Node>& panel : _pathCheckpointOfferPanel) {
        if (panel) panel->SetActive(false);
    }
}

void UIMiniMapCheckpoints::HideAllCheckpoints() {
    HidePlantedFlag(-1, false);
    HideCheckpointOffers();
}

void UIMiniMapCheckpoints::ShowCheckpointFlag(int levelIndex, bool animated) {
    if (!Contains(_pathCheckpointPlanted, levelIndex)) {
        return Log::Warning("UIMiniMap.ShowCheckpointFlag() failed to find a check point at level index {}",
                            levelIndex);
    }
    const Ref<UICheckpointFlag>& flag = _pathCheckpointPlanted[levelIndex];
    if (animated) {
        StartRoutine(PlantCheckpointCR(flag, levelIndex));
        return;
    }
    Extensions::SetSortingOrder(flag->GetNode(), UIMiniMap::CheckpointUISortingOrder);
    flag->Plant();
}

// Replaces the old flag with the new one in steps: 0.2 seconds of delay, 0.22 for the old flag to
// shrink if the world has a checkpoint, then 0.4 for the offer's planting animation. The flag thus
// appears after 0.82 seconds, or 0.6 without a checkpoint set. It is passed by value because a
// reference might not last through the waits.
Routine UIMiniMapCheckpoints::PlantCheckpointCR(Ref<UICheckpointFlag> flag, int levelIndex) {
    co_await Seconds(PlantDelaySeconds);
    if (_checkpointManager->HasCheckpointSet(_map->WorldId())) {
        HidePlantedFlag(-1, true);
        co_await Seconds(ScaleDownSeconds);
    }
    if (Contains(_pathCheckpointOfferPanel, levelIndex)) {
        // A level may have no offer panel; the flag is then planted after the same waits.
        if (const Ref<Node>& panel = _pathCheckpointOfferPanel[levelIndex]) {
            panel->SetActive(true);
            if (const Ref<Animator> animator = panel->Get<Animator>()) animator->Play(OfferPlantAnim);
        }
    }
    co_await Seconds(OfferPlantSeconds);
    App::Instance().GetMenuEvents().CheckpointAddedEvent.Raise(flag->GetNode().Position());
    Extensions::SetSortingOrder(flag->GetNode(), UIMiniMap::CheckpointUISortingOrder);
    flag->Plant();
}

void UIMiniMapCheckpoints::ShowCheckpointOffer(int index) {
    // The level that holds the checkpoint gets no offer, and an offer showing elsewhere stays as
    // it is.
    if (_checkpointManager && index == _checkpointManager->GetCheckpointLevelIndex(_map->WorldId())) return;
    // At most one offer shows at a time. The old one goes even if the new index turns out to have
    // no panel.
    HideCheckpointOffers();
    if (!Contains(_pathCheckpointOfferPanel, index)) {
        return Log::Warning("UIMiniMap.ShowCheckpointOffer() failed to find a check point panel at level index {}",
                            index);
    }
    const Ref<Node>& panel = _pathCheckpointOfferPanel[index];
    if (!panel) {
        return Log::Warning("UIMiniMap.ShowCheckpointOffer() failed because panel is null at level index {}", index);
    }
    panel->SetActive(true);
    if (const Ref<Animator> animator = panel->Get<Animator>()) animator->Play(OfferIdleAnim);
    Extensions::SetSortingOrder(panel, UIMiniMap::CheckpointOfferUISortingOrder);
}

void UIMiniMapCheckpoints::ConsumeCheckpoint(int flagIndex) {
    if (Contains(_pathCheckpointPlanted, flagIndex) && _pathCheckpointPlanted[flagIndex]->GetNode().IsActive()) {
        _pathCheckpointPlanted[flagIndex]->Consume();
        return;
    }
    // The expected flag is not showing, so the path is cleared instead, which leaves no used
    // checkpoint on display.
    Log::Warning("ConsumeCheckpoint() failed to remove flags at index {}", flagIndex);
    HideAllCheckpoints();
}

void UIMiniMapCheckpoints::OnCheckpointButtonClicked(int levelIndex) {
    if (_map) UICheckpointOfferPopup::Create(_map->WorldId(), levelIndex)->Show();
}

// The offer.

Ref<UICheckpointOfferPopup> UICheckpointOfferPopup::Create(const std::string& worldId, int levelIndex) {
    Ref<UICheckpointOfferPopup> popup = CreateFrom<UICheckpointOfferPopup>(Template);
    // Filled before it is returned, so the caller can show it at once.
    popup->Init(worldId, levelIndex);
    return popup;
}

void UICheckpointOfferPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonSave, "MainContainer/Save");
    fields.Child(_buttonSaveLabel, "MainContainer/Save/Label");
    fields.Child(_buttonClose, "MainContainer/Close");
    fields.Child(_flagInventoryLabel, "MainContainer/Inventory/Amount");
}

void UICheckpointOfferPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonSave->OnClick(this, &UICheckpointOfferPopup::OnSaveButtonClicked);
    _buttonClose->OnClick(this, &UICheckpointOfferPopup::HideAndDestroy);
    _buttonClose->ActivateOnBackKey();
}

// Reads the stock and the button's text once, at opening; the tap on save asks the manager again.
void UICheckpointOfferPopup::Init(const std::string& worldId, int levelIndex) {
    _checkpointManager = &App::Instance().GetPlayer().LevelCheckpointManager();
    _worldId = worldId;
    _levelIndex = levelIndex;
    _flagInventoryLabel->SetText(_checkpointManager->GetInventory().ToString());
    _buttonSaveLabel->SetText(GetSaveButtonString());
}

std::string UICheckpointOfferPopup::GetSaveButtonString() const {
    // With a flag in stock, saving costs that flag; without one, the button names the ruby price
    // of buying it.
    if (_checkpointManager->HasCheckpointAvailable()) return std::string("SAVE\n1") + InlineSprites::Checkpoint;
    return fmt::format("BUY AND SAVE\n{}{}", PlayerLevelCheckpointManager::FlagRubyCost,
                       InlineSprites::GetLootInlineSprite(LootConfigs::LOOT_RUBY));
}

// A second tap while the dialog leaves finds it off the stack.
void UICheckpointOfferPopup::OnSaveButtonClicked() {
    if (!HasFocus()) return;
    // Asked before SetCheckpoint, which may change the answer. The floating -1 stands for a flag
    // taken from the stock, so a bought one does not raise it. The button's position is also read
    // while the popup still exists.
    if (_checkpointManager->HasCheckpointAvailable()) {
        App::Instance().GetMenuEvents().TextOverlayRequestedEvent.Raise(
            std::string("<size=200%>-1") + InlineSprites::Checkpoint, _buttonSave->GetNode().Position(), false);
    }
    _checkpointManager->SetCheckpoint(_worldId, _levelIndex);
    HideAndDestroy();
}

}  // namespace pelrook
