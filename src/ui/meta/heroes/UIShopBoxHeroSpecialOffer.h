// The weekly hero offer's tile: the hero, the card XP and coins that it grants, its price and the time left. It buys
// nothing itself; the screen that places it binds its Button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "player/shop/SpecialOfferManager.h"

namespace pelrook {

class HeroConfigs;
class Image;
class Reward;
class Text;
class UIGameButton;
class UITimerLabel;

class UIShopBoxHeroSpecialOffer : public Component {
public:
    static Ref<UIShopBoxHeroSpecialOffer> Create(const SpecialOffer& offer, const HeroConfigs& heroes);

    void Init(const SpecialOffer& offer, const HeroConfigs& heroes);
    void UpdateTimer(const SpecialOffer& offer);

    // The list's rewards; none, with an error, for a reward that is not a list.
    static std::vector<std::shared_ptr<Reward>> BuildRewards(const std::string& rewardId);

    const std::string& Id() const { return _offer.Id(); }
    const SpecialOffer& Offer() const { return _offer; }
    UIGameButton& Button() const { return *_button; }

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
