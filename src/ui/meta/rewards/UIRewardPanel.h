// The card of the reward reveal. A face-down card bounces in and shrinks away, and the reward comes out of it with a
// flash, a turning ray, particles, its title and its details. The first tap turns a face-down card at once; a tap on
// a revealed one closes it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class Image;
class ParticleEmitter;
class Reward;
class Text;
class UIGameButton;
class UIRewardDetails;

class UIRewardPanel : public UIMenu {
public:
    static constexpr const char* Template = "UI/RewardsPanel";

    // Not shown yet; under the application canvas without a parent.
    static Ref<UIRewardPanel> Create(const Ref<Node>& parent);

    // The background's two colours go to the first callback; the second runs once the card is closed.
    void Show(std::shared_ptr<Reward> reward, const Callback<Color, Color>& onBackground, Action onClose);

    void Reveal();
    void StartCardCountAnimation();
    void OnCloseButtonClicked();

    bool IsRevealed() const;

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnPop() override;

private:
    void ResetCard();
    void FillCard(const Reward& reward);
    void SetTitle(const std::string& title, Color color);
    void AnimateHiddenCard();
    void OnHiddenCardShrunk();
    void FlashScreen();
    void StopRay();

    Ref<Text> _titleText;
    Ref<Text> _itemText;
    Ref<Text> _amountText;
    Ref<Text> _hiddenRewardText;
    Ref<Image> _itemImage;
    Ref<Image> _newItemImage;
    Ref<UIGameButton> _buttonClose;
    Ref<Node> _tapToContinueLabel;
    Ref<Node> _rayImage;
    Ref<Node> _fxPivot;
    Ref<ParticleEmitter> _particles;
    Ref<Node> _rewardBoxTransform;
    Ref<Node> _rewardBoxHiddenTransform;
    Ref<Image> _fullScreenImage;
    Ref<Image> _cardBackgroundGradient;
    Ref<Image> _backgroundGradientHiddenCard;
    Ref<UIRewardDetails> _detailsPanel;
    Ref<Text> _weaponRangeText;
    Ref<Image> _weaponRangeImage;

    // The template's own background of the card, which a hero's card replaces.
    const Sprite* _cardSprite = nullptr;
    bool _cardGradientEnabled = true;

    Color _backgroundColor1;
    Color _backgroundColor2;
    int _cardCountTarget = 0;
    Action _onClose;
    Tween _rewardHiddenBoxTweenPart1;
    Tween _rewardHiddenBoxTweenPart2;
    Tween _rayTweener;
    Tween _cardCountTween;
};

}  // namespace pelrook
