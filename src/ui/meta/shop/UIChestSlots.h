// An older row of victory chests, kept for the chest slots that a screen may place again. Nothing fills it now.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace pelrook {

class CanvasGroup;
class Image;
class Text;
class UIGameButton;

struct VictoryChestProfile {
    std::string Id;
    std::string WorldId;
};

// One chest won in a world, or an empty place.
class UIChestSlot : public Component {
public:
    const Ref<UIGameButton>& Button() const { return _chestButton; }

    void Init(const std::optional<VictoryChestProfile>& chest);
    void Hide();

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Image> _chestImage;
    Ref<Text> _priceText;
    Ref<Text> _worldText;
    Ref<Node> _emptyBox;
    Ref<CanvasGroup> _group;
    Ref<UIGameButton> _chestButton;
};

class UIChestSlots : public Component {
public:
    std::vector<Ref<UIChestSlot>> ChestSlots;

    void Init() {}
    void OnSlotClicked() {}
    void Hide();

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;

private:
    void OnChestRemoved(int slotIndex);
};

}  // namespace pelrook
