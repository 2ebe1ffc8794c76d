// The King's donation: the coins and King Tokens gathered since the last collection, the time left until no more
// gather, and the claim, which may first be doubled by a video or quadrupled with rubies. The popup only shows; the
// map's idle-rewards chest binds its buttons and pays.
#pragma once

#include "engine/core/Callback.h"
#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class Image;
class PlayerIdleRewardsManager;
class Text;
class UIGameButton;
class UITimerLabel;

class UIIdleRewardsPopup : public UIMenuPopup {
public:
    static constexpr const char* Template = "UI/UIIdleRewardsPopup";

    // Not shown yet.
    static Ref<UIIdleRewardsPopup> Create();

    // The action closes the popup.
    UIIdleRewardsPopup& Init(Action onDismiss);

    const Ref<UIGameButton>& ClaimButton() const { return _buttonClaim; }
    const Ref<UIGameButton>& BoostWatchAdButton() const { return _buttonWatchAds; }
    const Ref<UIGameButton>& BoostPremiumButton() const { return _buttonBoostWithCurrency; }

    void UpdateTimer();
    void UpdateChestImage();
    void UpdateContent();
    // Shows the amounts before and after, and leaves only the claim.
    void ApplyRewardBoostMultiplier(int multiplier);
    Vec3 GetMultiplierFXPos() const;

    void OnCloseButtonClicked();
    void OnIdleRewardChestUpdated();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Stop();
    Routine TimerTickCR();

    Ref<Image> _chestImage;
    Ref<Text> _titleText;
    Ref<Text> _timerLabelText;
    Ref<UITimerLabel> _timerText;
    Ref<UIGameButton> _buttonClaim;
    Ref<UIGameButton> _buttonWatchAds;
    Ref<UIGameButton> _buttonBoostWithCurrency;
    Ref<Text> _buttonBoostWithCurrencyPriceText;
    Ref<UIGameButton> _buttonClose;
    Ref<Node> _reward1Box;
    Ref<Text> _reward1Text;
    Ref<Text> _reward1OldText;
    Ref<Text> _reward1NewText;
    Ref<Text> _reward1DetailsText;
    Ref<Node> _reward1AppliedAmountsText;
    Ref<Node> _reward2Box;
    Ref<Text> _reward2Text;
    Ref<Text> _reward2OldText;
    Ref<Text> _reward2NewText;
    Ref<Text> _reward2DetailsText;
    Ref<Node> _reward2AppliedAmountsText;
    Ref<Text> _rewardMultiplierText;
    Ref<PlayerIdleRewardsManager> _idleRewardsManager;
    Action _onDismiss;
    Tween _buttonClaimAnim;
    RoutineHandle _timerTickCR;
};

}  // namespace pelrook
