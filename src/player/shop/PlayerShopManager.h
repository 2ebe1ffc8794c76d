// Remembers which of the store's one-time products the player has bought, and which of the store's transactions have
// been delivered, so that none is delivered twice.
#pragma once

#include "common/utils/CollectionUtils.h"
#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

struct StoreProduct;

class PlayerShopManager : public Tracked {
public:
    Event<> NonConsumableInAppPurchasedEvent;

    explicit PlayerShopManager(ShopProfile& profile) : _profile(profile) {}

    bool IsPurchased(const std::string& inAppId) const {
        return CollectionUtils::Contains(_profile.NonConsumableInAppPurchased, inAppId);
    }

    // False for a product that the store gave no transaction.
    bool IsDelivered(const StoreProduct& product) const;

    // Records the purchase with its grant, in the same save.
    void OnDelivered(const StoreProduct& product);

    // Once the store owes it no more, it cannot be announced again.
    void OnSettled(const StoreProduct& product);

private:
    ShopProfile& _profile;
};

}  // namespace pelrook
