// The King's donation on a world page: a chest that sleeps, waits ready or sparkles full as the coins and King Tokens
// gather, and opens the popup that claims them. It pays what the popup's buttons ask: the claim, the boost by video
// and the boost by rubies.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace pelrook {

class Animator;
class CanvasGroup;
class IRewardsController;
class Image;
class PlayerIdleRewardsManager;
class Text;
class UIGameButton;
class UIIdleRewardsPopup;
class WorldData;

// The chest itself, a button with the animations "Sleep", "Ready" and "Full".
class UIChestIdleRewards : public Component {
public:
    Ref<UIGameButton> Button;

    void UpdateContent();
    void UpdateButton();
    void OnIdleRewardChestUpdated();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    Ref<Image> _chestImage;
    Ref<Animator> _animator;
    Ref<PlayerIdleRewardsManager> _idleRewardsManager;
};

class UIMiniMapIdleRewards : public Component {
public:
    static constexpr const char* ReadyFXTemplate = "GameFX/FXStarsLoop";

    void Init(IRewardsController* menuRewardController, WorldData& worldData);

    void SetVisible(bool isVisible);
    // Where the claimed loot takes off.
    Vec3 GetChestPosition() const;
    void OnFocusGained();
    void OnFocusLost();

    bool IsUnlocked() const;
    // The player has played often enough to be shown the chest.
    static bool CanShowChest();
    void UpdateDisplay();

    void OnChestButtonClicked();
    void OnClaimButtonClicked();
    void OnBoostWatchAdButtonClicked();
    void OnBoostPremiumButtonClicked();
    void OnVideoRewardCompleted(const std::string& placementId);
    void OnIdleRewardChestUpdated();

    void RedeemRewards();
    void ApplyRewardBoostMultiplier();
    static void LockLootInventory();
    void ReactivateOpenButton();

    // The open popup, or nothing.
    const Ref<UIIdleRewardsPopup>& Popup() const { return _idleRewardsDetailsPopup; }

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    void ShowReadyFX();

    Ref<CanvasGroup> _canvas;
    Ref<UIChestIdleRewards> _chestIdleRewards;
    Ref<Text> _collectText;
    IRewardsController* _menuRewardController = nullptr;
    Ref<PlayerIdleRewardsManager> _idleRewardsManager;
    Ref<Node> _chestReadyFX;
    Ref<WorldData> _worldData;
    bool _hasFocus = false;
    Ref<UIIdleRewardsPopup> _idleRewardsDetailsPopup;
};

}  // namespace pelrook
