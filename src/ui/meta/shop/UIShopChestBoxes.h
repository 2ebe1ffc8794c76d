// The chests of the shop's chest row. They only show a chest and say when their button is tapped; the shop opens the
// details popup, which pays and opens.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Node.h"

namespace pelrook {

class ChestData;
class Image;
class Text;
class UIBadge;
class UIGameButton;
struct LootProfile;
enum class TransactionReason;

// The free chest of the day: it glows while it can be opened, and is grey with its timer label until the next day.
class UIShopPanelBoxChestDaily : public Component {
public:
    Event<> PriceButtonclickedEvent;

    UIShopPanelBoxChestDaily& Init(ChestData& chest);
    void UpdateContent();
    void UpdatePrice();

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();

    Ref<Text> _chestNameText;
    Ref<Text> _chestWorldText;
    Ref<Text> _priceText;
    Ref<Text> _timer;
    Ref<Image> _chestImage;
    Ref<Image> _bgImage;
    Ref<UIBadge> _badge;
    Ref<Node> _particleFX;
    Ref<UIGameButton> _priceButton;
    Ref<ChestData> _chestData;
};

// A chest that is bought with rubies, as often as the player likes.
class UIShopPanelBoxChest : public Component {
public:
    Event<> PriceButtonclickedEvent;

    UIShopPanelBoxChest& Init(ChestData& chest, const std::string& spriteName);
    void UpdateContent();
    void UpdatePrice();

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason);

    Ref<Text> _chestNameText;
    Ref<Text> _chestWorldText;
    Ref<Text> _priceText;
    Ref<Image> _chestImage;
    Ref<UIBadge> _badge;
    Ref<UIGameButton> _priceButton;
    Ref<ChestData> _chestData;
};

}  // namespace pelrook
