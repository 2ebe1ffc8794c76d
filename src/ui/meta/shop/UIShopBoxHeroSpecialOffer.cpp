/*
 * Makes and fills the tile of one hero offer. Create instantiates the template and hands it to
 * Init, which turns the offer's reward id into a list, picks the first hero and the first loot
 * reward out of it, and fills the labels and the picture from them. Init also starts the countdown
 * through UpdateTimer, and OnDisable stops it.
 */
#include "ui/meta/shop/UIShopBoxHeroSpecialOffer.h"

#include "app/App.h"
#include "characters/visual/CharacterSkin.h"
#include "characters/visual/CharacterVisual.h"
#include "common/time/TimeManager.h"
#include "data/GameConfigs.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/rewards/Rewards.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/Widgets.h"

namespace pelrook {
namespace {

// Skips null entries and rewards of another kind. The result points into an object that the list
// owns, so it is valid only while something still holds that reward.
template <class Kind>
const Kind* FirstOf(const std::vector<std::shared_ptr<Reward>>& rewards) {
    for (const std::shared_ptr<Reward>& reward : rewards) {
        if (const Kind* found = reward ? reward->As<Kind>() : nullptr) return found;
    }
    return nullptr;
}

}  // namespace

PELROOK_COMPONENT(UIShopBoxHeroSpecialOffer);

Ref<UIShopBoxHeroSpecialOffer> UIShopBoxHeroSpecialOffer::Create(const SpecialOffer& offer, const HeroConfigs& heroes) {
    auto box = Instantiate<UIShopBoxHeroSpecialOffer>(Template, FindAppCanvas());
    // A missing template throws, so a caller of Create need not check the tile for null.
    if (!box) throw std::runtime_error(std::string("There is no tile ") + Template);
    box->Init(offer, heroes);
    return box;
}

void UIShopBoxHeroSpecialOffer::Init(const SpecialOffer& offer, const HeroConfigs& heroes) {
    // The tile keeps its own copy, because Id() hands out a reference into it after this call.
    _offer = offer;
    // This list must live to the end of Init, since hero and loot below point into its rewards.
    const std::vector<std::shared_ptr<Reward>> rewards = BuildRewards(offer.Product.RewardId);
    const RewardHero* hero = FirstOf<RewardHero>(rewards);
    const RewardLoot* loot = FirstOf<RewardLoot>(rewards);
    if (!hero || !loot) Log::Warning("The hero offer {} lacks a hero or a coin reward", offer.Id());

    // Without a hero reward there is no lookup and no second warning; the next one is for an id
    // that the configs do not know.
    const HeroConfig* heroRow = hero ? heroes.Get(hero->HeroId) : nullptr;
    if (hero && !heroRow) Log::Warning("The hero offer {} names the unknown hero {}", offer.Id(), hero->HeroId);
    _heroNameText->SetText(heroRow ? ToUpper(heroRow->Name) : "");
    _rewardXPAmountText->SetText(hero ? std::to_string(hero->CardCount) + " XP" : "");
    _rewardCoinsAmountText->SetText(loot ? std::to_string(loot->LootAmount) : "");
    // Shown only for a hero that the player does not own yet.
    _instantUnlockText->SetEnabled(hero && !App::Instance().GetPlayer().HeroManager().IsOwning(hero->HeroId));

    const CharacterSkin* skin =
        hero ? Resources::Load<CharacterSkin>(CharacterVisual::GetSkinPath(hero->HeroId)) : nullptr;
    if (hero && !skin) Log::Warning("The hero offer {} finds no skin for {}", offer.Id(), hero->HeroId);
    _heroImage->SetSprite(skin ? skin->Idle() : nullptr);
    _heroImage->SetEnabled(skin && skin->Idle());

    _priceText->SetText(LootProfile::Create(offer.Product.PriceLootId, offer.Product.PriceLootAmount).ToString());
    UpdateTimer(offer);
}

void UIShopBoxHeroSpecialOffer::UpdateTimer(const SpecialOffer& offer) {
    // The label takes a moment to count down to, not a duration: at 10:00 UTC with 3600 seconds
    // left it gets 11:00 UTC.
    _timerLabel->Init(App::Instance().Time().NowUtc() + TimeSpan::FromSeconds(offer.GetRemainingTimeSec()));
}

std::vector<std::shared_ptr<Reward>> UIShopBoxHeroSpecialOffer::BuildRewards(const std::string& rewardId) {
    const std::shared_ptr<Reward> reward = App::Instance().GetPlayer().GetRewardFactory().Create(rewardId);
    // The list is returned by value, so its items outlive the reward that held them.
    if (const RewardList* list = reward ? reward->As<RewardList>() : nullptr) return list->Rewards;
    Log::Error("Hero's offer only support LIST rewards");
    return {};
}

void UIShopBoxHeroSpecialOffer::Describe(Fields& fields) {
    fields.Child(_timerLabel, "Timer");
    fields.Child(_heroNameText, "Name");
    fields.Child(_instantUnlockText, "InstantUnlock");
    fields.Child(_heroImage, "Hero");
    fields.Child(_priceText, "Buy/Label");
    fields.Child(_rewardXPAmountText, "XP/Amount");
    fields.Child(_rewardCoinsAmountText, "Coins/Amount");
    fields.Sibling(_button);
}

// The countdown ends for good with the tile's life on the page.
void UIShopBoxHeroSpecialOffer::OnDisable() {
    if (_timerLabel) _timerLabel->StopForever();
}

}  // namespace pelrook
