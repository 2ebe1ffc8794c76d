// The weekly hero offer: each of the catalogue's hero products is on sale for seven days, once.
#pragma once

#include "common/utils/CollectionUtils.h"
#include "data/ShopProductCatalog.h"
#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"
#include "player/timed/Countdown.h"

namespace pelrook {

// A plain value, so a screen may keep a copy after the offer has ended.
struct SpecialOffer {
    DateTime StartDate;
    ShopProductConfig Product;

    const std::string& Id() const { return Product.Id; }
    int GetRemainingTimeSec() const;
};

class SpecialOfferManager : public Tracked {
public:
    static constexpr int OfferDurationDays = 7;

    // With the offer that runs now, or null.
    Event<const SpecialOffer*> SpecialOfferUpdatedEvent;

    SpecialOfferManager(SpecialOfferProfile& profile, TimeManager& time);

    // Null when none runs.
    const SpecialOffer* GetCurrentHeroSpecialOffer() const { return _offer ? &*_offer : nullptr; }

    // The next offer comes at the first launch after this one's seven days.
    void OnOfferPurchased(const std::string& productId);

    bool HasSeen(const std::string& productId) const {
        return CollectionUtils::Contains(_profile.OfferSeen, productId);
    }

private:
    void OnOfferSeen(const std::string& productId);
    void UpdateCurrentOffer();
    void StartOffer(const ShopProductConfig& product);
    void EndOffer(const std::string& productId);

    SpecialOfferProfile& _profile;
    TimeManager& _time;
    std::optional<SpecialOffer> _offer;
    Countdown _period;
};

}  // namespace pelrook
