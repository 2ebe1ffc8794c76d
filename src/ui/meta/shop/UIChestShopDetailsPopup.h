// What a chest can give, and the button that opens or buys it. The popup decides nothing: its button says which chest
// was asked for, and the opener pays, opens and closes it.
#pragma once

#include "data/RewardConfigs.h"
#include "engine/core/Event.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class ChestData;
class GameConfigs;
class Image;
class Text;
class UIGameButton;

class UIChestShopDetailsPopup : public UIMenuPopup {
public:
    static constexpr const char* Template = "UI/ChestShopDetailsPopup";

    Event<ChestData&> PurchaseButtonClickedEvent;

    // Not shown yet.
    static Ref<UIChestShopDetailsPopup> Create();

    // A free chest costs nothing whatever its row says.
    UIChestShopDetailsPopup& Init(ChestData& chest, bool isFree);

    // Over the chest's reward rows. Where none can give the kind, the minimum is the largest int and the maximum the
    // smallest.
    int GetPotentialRewardMinMax(const RewardConfig::Types& types, std::string_view lootId, bool wantMinimum) const;
    int GetPotentialRewardCount(const RewardConfig::Types& types, std::string_view lootId) const;
    float GetRewardOdds(const RewardConfig::Types& types, std::string_view lootId) const;

    void OnOpenButtonClicked();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void ApplyChest(ChestData& chest, bool isFree);
    std::string Title() const;

    Ref<UIGameButton> _buttonOpen;
    Ref<UIGameButton> _buttonClose;
    Ref<Image> _chestImage;
    Ref<Text> _chestNameText;
    Ref<Text> _purchasePriceText;
    Ref<Text> _reward1Text;
    Ref<Node> _reward1Line;
    Ref<Text> _reward2Text;
    Ref<Node> _reward2Line;
    Ref<Text> _reward2DetailsText;
    Ref<ChestData> _chestData;
    const GameConfigs* _configs = nullptr;
    double _lastOpenTime = -1;
};

}  // namespace pelrook
