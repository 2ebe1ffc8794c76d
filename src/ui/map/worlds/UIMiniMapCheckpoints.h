// Checkpoints on a world's path: a flag planted on a stage, and the offer to plant one there with a flag from the
// wallet or for rubies. The rules belong to the player's checkpoint manager, which at present plants none, so the map
// only keeps every flag and offer hidden and lets an offer's button open the dialog.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class Animator;
class PlayerLevelCheckpointManager;
class Text;
class UIGameButton;
class UIMiniMap;

// A planted flag, which plays its own animations and hides itself when one is over.
class UICheckpointFlag : public Component {
public:
    static constexpr const char* PlantAnim = "CheckpointFlagPlantAnim";
    static constexpr const char* ScaleDownAnim = "CheckpointFlagScaleDownAnim";
    static constexpr const char* ConsumeAnim = "CheckpointFlagConsumeAnim";

    void Plant();
    void ScaleDown();
    void Consume();

protected:
    void OnCreate() override;

private:
    void HideWhenOver();
    Routine HideWhenOverCR();

    Ref<Animator> _animator;
};

// Each stage of the path has a flag, and may have an offer panel with a button inside it; the first stage has none.
class UIMiniMapCheckpoints : public Component {
public:
    static constexpr const char* OfferPlantAnim = "CheckpointPlantAnim";
    static constexpr const char* OfferIdleAnim = "CheckpointIdleAnim";

    void Init(UIMiniMap& map);

    void OnNewCheckpoint(const std::string& worldId, int levelIndex);
    void ShowCheckpointFlag(int levelIndex, bool animated);
    void ShowCheckpointOffer(int index);
    void ConsumeCheckpoint(int flagIndex);
    void HideAllCheckpoints();

    // Any index outside the path stands for every flag.
    void HidePlantedFlag(int levelIndex, bool animated);
    void HideCheckpointOffers();

    const std::vector<Ref<UICheckpointFlag>>& Flags() const { return _pathCheckpointPlanted; }
    const std::vector<Ref<Node>>& OfferPanels() const { return _pathCheckpointOfferPanel; }

protected:
    void Describe(Fields& fields) override;

private:
    bool IsThisWorld(const std::string& worldId) const;
    void OnCheckpointButtonClicked(int levelIndex);
    void OnCheckpointRemoved(const std::string& worldId, int levelIndex);
    void OnHideCheckpointOffered(const std::string& worldId);
    Routine PlantCheckpointCR(Ref<UICheckpointFlag> flag, int levelIndex);

    std::vector<Ref<UICheckpointFlag>> _pathCheckpointPlanted;
    std::vector<Ref<Node>> _pathCheckpointOfferPanel;
    std::vector<Ref<UIGameButton>> _pathCheckpointOfferButton;
    PlayerLevelCheckpointManager* _checkpointManager = nullptr;
    // What it hears of the checkpoints of the last Init.
    Lifetime _checkpointsLife;
    Ref<UIMiniMap> _map;
};

// Offers to plant a flag on a stage: with one from the wallet, or bought for rubies when there is none.
class UICheckpointOfferPopup : public UIMenuPopup {
public:
    static constexpr const char* Template = "UI/CheckpointOfferPopup";

    // Under the application canvas, initialised; the caller shows it.
    static Ref<UICheckpointOfferPopup> Create(const std::string& worldId, int levelIndex);

    void Init(const std::string& worldId, int levelIndex);
    std::string GetSaveButtonString() const;

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void OnSaveButtonClicked();

    Ref<UIGameButton> _buttonSave;
    Ref<UIGameButton> _buttonClose;
    Ref<Text> _flagInventoryLabel;
    Ref<Text> _buttonSaveLabel;
    PlayerLevelCheckpointManager* _checkpointManager = nullptr;
    std::string _worldId;
    int _levelIndex = 0;
};

}  // namespace pelrook
