/*
 * Shows the player's victory chests in a row of slots, each either filled with picture, price and
 * world or dimmed with an empty box. Init sets a slot to one of these states and can be repeated.
 * While enabled, UIChestSlots listens to the chest manager and empties the slot whose chest was
 * removed.
 */
#include "ui/meta/shop/UIChestSlots.h"

#include "app/App.h"
#include "common/utils/InlineSprites.h"
#include "data/GameConfigs.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/timed/PlayerChestManager.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {
namespace {

constexpr float EmptyAlpha = 0.5f;
constexpr float HideSeconds = 0.2f;

}  // namespace

PELROOK_COMPONENT(UIChestSlot);
PELROOK_COMPONENT(UIChestSlots);

void UIChestSlot::Init(const std::optional<VictoryChestProfile>& chest) {
    // Every part is set in both directions, so a slot can go from filled to empty and back without
    // keeping traces.
    _chestImage->SetActive(chest.has_value());
    _priceText->SetActive(chest.has_value());
    _worldText->SetActive(chest.has_value());
    _emptyBox->SetActive(!chest);
    _group->SetAlpha(chest ? 1 : EmptyAlpha);
    if (!chest) return;

    const GameConfigs& configs = App::Instance().Configs();
    _chestImage->SetSprite("UI/UI_" + chest->Id);
    const WorldConfig* world = configs.Worlds.Get(chest->WorldId);
    // Index counts from zero, so index 0 reads "WORLD 1"; a world without a row also reads "WORLD
    // 1".
    _worldText->SetText("WORLD " + std::to_string(std::max(1, world ? world->Index + 1 : 0)));
    const ChestConfig* row = configs.Chests.Get(chest->Id);
    const int price = row ? row->PriceLootAmout : 0;
    // A price above zero implies that the row exists, which is why it is used here without a
    // check.
    _priceText->SetText(price > 0 ? std::to_string(price) + InlineSprites::GetLootInlineSprite(row->PriceLootId) : "");
}

void UIChestSlot::Hide() {
    // Leaves the group at alpha 0; a later Init brings it back.
    Tweens::Fade(_group, 0, HideSeconds);
}

void UIChestSlot::Describe(Fields& fields) {
    fields.Child(_chestImage, "Chest");
    fields.Child(_priceText, "Price");
    fields.Child(_worldText, "World");
    fields.Child(_emptyBox, "Empty");
    fields.Sibling(_group);
    fields.Sibling(_chestButton);
}

void UIChestSlots::Hide() {
    for (const Ref<UIChestSlot>& slot : ChestSlots) {
        if (slot) slot->Hide();
    }
}

void UIChestSlots::Describe(Fields& fields) {
    fields.Children(ChestSlots, "Slots");
}

void UIChestSlots::OnEnable() {
    if (App::HasPlayer())
        App::Instance().GetPlayer().ChestManager().Events.ChestInventoryRemovedEvent.Subscribe(
            WhileEnabled(), this, &UIChestSlots::OnChestRemoved);
}

void UIChestSlots::OnChestRemoved(int slotIndex) {
    // An index outside the list or an unset slot is ignored: with four slots, 4 and -1 do nothing.
    if (slotIndex >= 0 && slotIndex < static_cast<int>(ChestSlots.size()) && ChestSlots[slotIndex])
        ChestSlots[slotIndex]->Init(std::nullopt);
}

}  // namespace pelrook
