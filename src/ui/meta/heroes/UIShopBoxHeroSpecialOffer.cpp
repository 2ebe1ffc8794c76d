/*
 * Fills the weekly offer's tile from the offer's reward list and keeps its countdown. Create makes
 * the tile from its template and runs Init, which draws the texts, the portrait and the price and
 * then hands over to UpdateTimer. UpdateTimer may be called again alone, with a newer copy of the
 * offer, to set the countdown without redrawing the rest. The tile keeps its own copy of the
 * offer, so Id and Offer answer from the last one given.
 */
#include "ui/meta/heroes/UIShopBoxHeroSpecialOffer.h"

#include "characters/visual/CharacterSkin.h"
#include "characters/visual/CharacterVisual.h"
#include "data/HeroConfigs.h"
#include "data/LootConfigs.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/rewards/Rewards.h"
#include "shell/App.h"
#include "shell/time/TimeManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/Widgets.h"

namespace pelrook {
namespace {

// Returns the first reward of the wanted type, or null. The pointer is borrowed from the vector's
// shared pointers, so it must not outlive them.
template <class Kind>
const Kind* FirstOf(const std::vector<std::shared_ptr<Reward>>& rewards) {
    for (const auto& reward : rewards) {
        if (const auto* found = dynamic_cast<const Kind*>(reward.get())) return found;
    }
    return nullptr;
}

}  // namespace

PELROOK_COMPONENT(UIShopBoxHeroSpecialOffer);

Ref<UIShopBoxHeroSpecialOffer> UIShopBoxHeroSpecialOffer::Create(const SpecialOffer& offer, const HeroConfigs& heroes) {
    const Ref<UIShopBoxHeroSpecialOffer> box = Instantiate<UIShopBoxHeroSpecialOffer>("UI/UIShopBoxHeroSpecialOffer");
    // A failed Instantiate is passed on as an empty handle, so the caller has to test the result.
    if (box) box->Init(offer, heroes);
    return box;
}

void UIShopBoxHeroSpecialOffer::Describe(Fields& fields) {
    fields.Child(_timerLabel, "Timer");
    fields.Child(_heroNameText, "Name");
    fields.Child(_instantUnlockText, "InstantUnlock");
    fields.Child(_heroImage, "Hero");
    fields.Child(_priceText, "Buy/Label");
    fields.Child(_rewardXPAmountText, "XP/Amount");
    fields.Child(_rewardCoinsAmountText, "Coins/Amount");
    fields.Child(_button, "Buy");
}

std::vector<std::shared_ptr<Reward>> UIShopBoxHeroSpecialOffer::BuildRewards(const std::string& rewardId) {
    const std::shared_ptr<Reward> reward = App::Instance().GetRewardFactory().Create(rewardId);
    // The vector is copied out, and its shared pointers keep the rewards alive once the list
    // itself is gone. A null reward also fails this cast and ends in the error below.
    if (const auto* list = dynamic_cast<const RewardList*>(reward.get())) return list->Rewards;
    Log::Error("Hero's offer only support LIST rewards");
    return {};
}

// An offer without a hero or coins in its list, or whose hero has no row or skin, leaves those places empty.
void UIShopBoxHeroSpecialOffer::Init(const SpecialOffer& offer, const HeroConfigs& heroes) {
    _offer = offer;
    // This local owns what heroReward and lootReward point to, so it has to last to the end of
    // Init.
    const auto rewards = BuildRewards(offer.Product.RewardId);
    const RewardHero* heroReward = FirstOf<RewardHero>(rewards);
    const RewardLoot* lootReward = FirstOf<RewardLoot>(rewards);
    if (!heroReward || !lootReward) Log::Warning("The offer {} lacks its hero or its coins", offer.Id());

    const HeroConfig* hero = heroReward ? heroes.Get(heroReward->HeroId) : nullptr;
    _heroNameText->SetText(hero ? ToUpper(hero->Name) : "");
    _rewardXPAmountText->SetText(heroReward ? std::to_string(heroReward->CardCount) + " XP" : "");
    _rewardCoinsAmountText->SetText(lootReward ? std::to_string(lootReward->LootAmount) : "");
    // The instant unlock is promised only for a hero that the player does not own yet.
    _instantUnlockText->SetEnabled(heroReward &&
                                   !App::Instance().GetPlayer().HeroManager().IsOwning(heroReward->HeroId));

    const CharacterSkin* skin =
        heroReward ? Resources::Load<CharacterSkin>(CharacterVisual::GetSkinPath(heroReward->HeroId)) : nullptr;
    if (heroReward && !skin) Log::Warning("The hero {} of an offer has no skin", heroReward->HeroId);
    _heroImage->SetSprite(skin ? skin->Idle() : nullptr);
    _heroImage->SetEnabled(skin && skin->Idle());

    _priceText->SetText(LootProfile::Create(offer.Product.PriceLootId, offer.Product.PriceLootAmount).ToString());
    UpdateTimer(offer);
}

void UIShopBoxHeroSpecialOffer::UpdateTimer(const SpecialOffer& offer) {
    _offer = offer;
    const DateTime now = App::Instance().GetPlayer().Time().NowUtc();
    // The label takes an end time, not a duration: with 3600 seconds left at 12:00 it counts to
    // 13:00, on the player's clock.
    _timerLabel->Init(now + TimeSpan::FromSeconds(offer.GetRemainingTimeSec()));
}

void UIShopBoxHeroSpecialOffer::OnDisable() {
    if (_timerLabel) _timerLabel->StopForever();
}

}  // namespace pelrook
