// The chests of a world page: one box, which stands for the chest that a rewarded video opens, or, once the player
// has watched enough videos, for the bonus chest that opens for free. A tap opens the chest's details; the home
// screen credits the video's chest, and this panel the bonus chest.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace pelrook {

class Animator;
class CanvasGroup;
class ChestData;
class IRewardsController;
class Image;
class PlayerChestManager;
class Text;
class UIChestShopDetailsPopup;
class UIGameButton;
enum class TransactionReason;

class UIChestBox : public Component {
public:
    Ref<UIGameButton> Button;

    // Listens to that chest's events from now on, and to no other's.
    void Init(ChestData& chest);
    void UpdateContent();
    void UpdateButton();

    ChestData* Chest() const { return _chestData.Get(); }

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Image> _chestImage;
    Ref<Image> _shadow;
    Ref<Text> _caption;
    Ref<Animator> _animator;
    Ref<ChestData> _chestData;
    Lifetime _chestLife;
};

// It subscribes in Init, and its subscriptions end with it or with the next Init.
class UIChestsPanel : public Component {
public:
    void Init(PlayerChestManager& chestManager, IRewardsController* menuRewardController);

    void SetVisible(bool isVisible);

    // Where the loot of an opened chest takes off.
    Vec3 GetAdsChestPosition() const;

    // The player has played often enough to be offered the video's chest.
    static bool CanShowAdsChest();

    void UpdateChestVisibility();
    void UpdateAdsChestType();

    void OnAdsButtonClicked();

    // Pays the bonus chest once, while it is ready.
    void RedeemExtraChestAds(ChestData& chest);
    void RedeemChestReward(const ChestData& chest, const std::vector<std::string>& rewardIds, TransactionReason reason);

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;

private:
    void OnChestRedeemed(const std::string& chestId);
    void OnChestUpdated();
    static void LockLootInventory();

    Ref<CanvasGroup> _canvas;
    Ref<UIChestBox> _chestAdsBox;
    Ref<ChestData> _chestAdsData;
    Ref<ChestData> _chestAdsExtraData;
    IRewardsController* _menuRewardController = nullptr;
    Ref<UIChestShopDetailsPopup> _chestDetails;
    Lifetime _chestsLife;
};

}  // namespace pelrook
