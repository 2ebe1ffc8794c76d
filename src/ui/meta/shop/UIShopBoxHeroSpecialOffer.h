// The weekly hero offer as a tile: the hero, the card XP and coins that it gives, its price and the time left. The
// heroes page places it and binds its button to its own purchase.
#pragma once

#include <memory>
#include <vector>

#include "player/shop/SpecialOfferManager.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class HeroConfigs;
class Image;
class Reward;
class Text;
class UIGameButton;
class UITimerLabel;

class UIShopBoxHeroSpecialOffer : public Component {
public:
    static constexpr const char* Template = "UI/UIShopBoxHeroSpecialOffer";

    // A new tile under the application canvas, filled in.
    static Ref<UIShopBoxHeroSpecialOffer> Create(const SpecialOffer& offer, const HeroConfigs& heroes);

    const Ref<UIGameButton>& Button() const { return _button; }
    const std::string& Id() const { return _offer.Id(); }

    // What a piece of the offer lacks stays empty, and the log says why.
    void Init(const SpecialOffer& offer, const HeroConfigs& heroes);
    void UpdateTimer(const SpecialOffer& offer);

    // The items of the offer's list reward; empty, with an error, for any other reward.
    static std::vector<std::shared_ptr<Reward>> BuildRewards(const std::string& rewardId);

protected:
    void Describe(Fields& fields) override;
    void OnDisable() override;

private:
    Ref<UITimerLabel> _timerLabel;
    Ref<Text> _heroNameText;
    Ref<Text> _instantUnlockText;
    Ref<Image> _heroImage;
    Ref<Text> _priceText;
    Ref<Text> _rewardXPAmountText;
    Ref<Text> _rewardCoinsAmountText;
    Ref<UIGameButton> _button;
    SpecialOffer _offer;
};

}  // namespace pelrook
