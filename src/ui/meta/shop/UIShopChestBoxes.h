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

// What both boxes share: the chest with its name and world, the price button, and a fresh look whenever the chest
// changes or is opened.
class UIShopChestBox : public Component {
public:
    Event<> PriceButtonclickedEvent;

    virtual void UpdateContent() = 0;
    virtual void UpdatePrice() = 0;

protected:
    // Keeps the chest, listens to it and to the button, and shows it.
    void Bind(ChestData& chest);

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    // Subscribes to what the box shows, for as long as the given owner lasts.
    virtual void Listen(const Tracked* life);

    Ref<Text> _chestNameText;
    Ref<Text> _chestWorldText;
    Ref<Text> _priceText;
    Ref<Image> _chestImage;
    Ref<UIBadge> _badge;
    Ref<UIGameButton> _priceButton;
    Ref<ChestData> _chestData;

private:
    // From Bind or OnEnable, whichever came last, until OnDisable.
    Lifetime _chestLife;
};

// The free chest of the day: it glows while it can be opened, and is grey with its timer label until the next day.
class UIShopPanelBoxChestDaily : public UIShopChestBox {
public:
    UIShopPanelBoxChestDaily& Init(ChestData& chest);
    void UpdateContent() override;
    void UpdatePrice() override;

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _timer;
    Ref<Image> _bgImage;
    Ref<Node> _particleFX;
};

// A chest that is bought with rubies, as often as the player likes.
class UIShopPanelBoxChest : public UIShopChestBox {
public:
    UIShopPanelBoxChest& Init(ChestData& chest, const std::string& spriteName);
    void UpdateContent() override;
    void UpdatePrice() override;

protected:
    void Listen(const Tracked* life) override;

private:
    void OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason);
};

}  // namespace pelrook
