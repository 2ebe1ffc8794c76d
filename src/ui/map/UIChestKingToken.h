// The King Token track on a world page: a bar of the tokens gathered toward the current step, a box that previews the
// step's reward, and the icon on which the tokens won in a level land. When a flight completes a step, the bar fills
// and flashes and the step's reward is created, claimed, credited and revealed; the reveal's close runs the next step.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class IRewardsController;
class Image;
class Slider;
class Text;
struct RewardConfig;

class UIKTProgressBar : public Component {
public:
    void Init(int tokens, int cost, int rewardIndex);

    // Within a step, or up to full with a flash when the step moves on; the next run then starts from empty.
    void Animate(int tokens, int cost, int rewardIndex, Action onDone, float delay);

    bool IsAnimatingRewards() const { return _sliderProgression.IsRunning() || _sliderFiller.IsRunning(); }

protected:
    void Describe(Fields& fields) override;

private:
    void ShowCount(int count, int cost);

    Ref<Slider> _kingTokenProgressionSlider;
    Ref<Image> _kingTokenProgressionSliderFillImage;
    Ref<Text> _kingTokenProgressionText;
    Ref<Image> _sliderWhiteOverlay;
    int _rewardIndex = 0;
    int _currentToken = 0;
    int _neededToken = 0;
    bool _nextAnimateReset = false;
    Tween _sliderFiller;
    Tween _sliderProgression;
};

class UIKingTokenRewardBox : public Component {
public:
    UIKingTokenRewardBox& Init(int index, const RewardConfig& reward);
    void InitReward(const RewardConfig& reward);
    void RefreshElements();

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _rewardAmount;
    Ref<Text> _rewardCardAmount;
    Ref<Image> _rewardIcon;
    Ref<Image> _rewardBackIcon;
    Ref<Node> _rewardOverlay;
    Ref<Image> _backgroundGradient;
    int _index = 0;
    bool _isChestReward = false;
    const RewardConfig* _rewardConfig = nullptr;
    Lifetime _rewardLife;
};

class UIChestKingToken : public Component {
public:
    static constexpr float RewardDelay = 0.6f;
    static constexpr float NextStepDelay = 0.75f;

    UIChestKingToken& Init(const std::string& worldId, IRewardsController* menuRewardController);

    // The player's balance and step, without animation.
    void SetToCurrent();

    bool IsAnimatingRewards() const;
    const Ref<Node>& KingTokenIcon() const { return _kingTokenIcon; }

    void OnLootParticleReceived(int count);
    void OnAllKingTokenCollected();

    void UpdateTokenProgressBar(float delay);
    void UpdateRewardConfig();

    // Pays every step still claimable, oldest first, while this page may show a reveal; true when one was started.
    bool MaybePayPendingChests();

    void MaybeShowChestRewards(int rewardIndex);
    void ShowChestRewards(int rewardIndex);
    void AppendAnim();
    void StopKingTokenIconAnim() { _kingTokenPunchQueueCount = 0; }

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void InitBar(int tokens, int rewardIndex);
    int TrackLength() const;
    bool MayShowReveal() const;
    Routine ShowChestRewardsCR(int rewardIndex);
    Routine WatchJumpCR();
    Routine PayPendingChestsCR();

    Ref<UIKTProgressBar> _kingTokenProgressBar;
    Ref<UIKingTokenRewardBox> _rewardBox;
    Ref<Node> _kingTokenIcon;
    IRewardsController* _menuRewardController = nullptr;
    int _rewardIndex = 0;
    std::string _worldId;
    const RewardConfig* _rewardConfig = nullptr;
    Sequence _kingTokenPunchAnim;
    int _kingTokenPunchQueueCount = 0;
    Vec2 _defaultIconPos;
    int _ktParticleReceived = 0;
    bool _isPaying = false;
};

}  // namespace pelrook
