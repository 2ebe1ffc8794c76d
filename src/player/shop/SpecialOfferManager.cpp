#include "player/shop/SpecialOfferManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "shell/time/TimeManager.h"

namespace pelrook {
namespace {

DateTime EndOfOffer(DateTime start) {
    return start + TimeSpan::FromDays(SpecialOfferManager::OfferDurationDays);
}

}  // namespace

int SpecialOffer::GetRemainingTimeSec() const {
    return std::max(0, RoundToInt(static_cast<float>((EndOfOffer(StartDate) - Clock::Now()).TotalSeconds())));
}

SpecialOfferManager::SpecialOfferManager(SpecialOfferProfile& profile, TimeManager& time)
    : _profile(profile), _time(time), _period(time, {this, [this] { EndOffer(_offer->Id()); }}) {
    UpdateCurrentOffer();
}

void SpecialOfferManager::OnOfferPurchased(std::string productId) {
    CollectionUtils::AddUnique(_profile.OfferPurchased, productId);
    EndOffer(std::move(productId));
}

void SpecialOfferManager::OnOfferSeen(std::string productId) {
    CollectionUtils::AddUnique(_profile.OfferSeen, productId);
    _profile.LastProductOffered = "";
}

void SpecialOfferManager::EndOffer(std::string productId) {
    OnOfferSeen(std::move(productId));
    _offer.reset();
    _period.Stop();
    UpdateCurrentOffer();
    SpecialOfferUpdatedEvent.Raise(GetCurrentHeroSpecialOffer());
}

void SpecialOfferManager::UpdateCurrentOffer() {
    const DateTime now = _time.Now();
    const bool isPeriodOver = now >= EndOfOffer(_profile.LastHeroOfferStartDate);
    const std::string lastOffered = _profile.LastProductOffered.value_or("");
    if (isPeriodOver && !lastOffered.empty()) OnOfferSeen(lastOffered);

    for (const ShopProductConfig* product :
         ShopProductCatalog::GetProductConfigs(ShopProductType::SpecialOfferHeroes)) {
        if (isPeriodOver ? HasSeen(product->Id) : product->Id != lastOffered) continue;
        if (isPeriodOver) _profile.LastHeroOfferStartDate = now.Date();
        return StartOffer(*product);
    }
}

void SpecialOfferManager::StartOffer(const ShopProductConfig& product) {
    _profile.LastProductOffered = product.Id;
    _offer = SpecialOffer{_profile.LastHeroOfferStartDate, product};
    _period.Start(_offer->StartDate, TimeSpan::FromDays(OfferDurationDays));
}

}  // namespace pelrook
