/*
 * Runs one hero offer at a time. The profile keeps the start date, the running product and the
 * products already seen, so a new manager resumes the same offer with the same end. When the
 * period runs out or the offer is bought, the product is marked as seen, the offer is dropped and
 * the next unseen product is considered.
 */
#include "player/shop/SpecialOfferManager.h"

#include "common/time/TimeManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"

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

void SpecialOfferManager::OnOfferPurchased(const std::string& productId) {
    CollectionUtils::AddUnique(_profile.OfferPurchased, productId);
    EndOffer(productId);
}

void SpecialOfferManager::OnOfferSeen(const std::string& productId) {
    CollectionUtils::AddUnique(_profile.OfferSeen, productId);
    _profile.LastProductOffered = "";
}

// The id may be the offer's own, so it is read before the offer is let go.
void SpecialOfferManager::EndOffer(const std::string& productId) {
    OnOfferSeen(productId);
    _offer.reset();
    // Stopped before the update, which may start the period again for the next offer.
    _period.Stop();
    UpdateCurrentOffer();
    SpecialOfferUpdatedEvent.Raise(GetCurrentHeroSpecialOffer());
}

void SpecialOfferManager::UpdateCurrentOffer() {
    const DateTime now = _time.Now();
    const DateTime periodEnd = EndOfOffer(_profile.LastHeroOfferStartDate);
    const std::string lastOffered = _profile.LastProductOffered.value_or("");
    if (periodEnd <= now && !lastOffered.empty()) OnOfferSeen(lastOffered);

    const auto products = ShopProductCatalog::GetProductConfigs(ShopProductType::SpecialOfferHeroes);
    // Read again, because an expired offer has just been cleared above and must not be resumed.
    const std::string running = _profile.LastProductOffered.value_or("");
    for (const ShopProductConfig* product : products) {
        if (!running.empty() && product->Id == running) return StartOffer(*product);
    }
    // A new offer waits until the last period is over, also at its very last instant.
    if (periodEnd >= now) return;
    for (const ShopProductConfig* product : products) {
        if (HasSeen(product->Id)) continue;
        // The period counts from the start of the day: an offer begun at 18:00 has already used 18
        // hours of it. StartOffer reads this date, so it is set first.
        _profile.LastHeroOfferStartDate = now.Date();
        return StartOffer(*product);
    }
}

void SpecialOfferManager::StartOffer(const ShopProductConfig& product) {
    _profile.LastProductOffered = product.Id;
    _offer = SpecialOffer{_profile.LastHeroOfferStartDate, product};
    _period.Start(_offer->StartDate, TimeSpan::FromDays(OfferDurationDays));
}

}  // namespace pelrook
