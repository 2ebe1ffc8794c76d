// Remembers which of the store's one-time products the player has bought.
#pragma once

#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"
#include "shell/utils/CollectionUtils.h"

namespace pelrook {

struct AppEvents;
struct StoreProduct;

class PlayerShopManager : public Tracked {
public:
    Event<> NonConsumableInAppPurchasedEvent;

    PlayerShopManager(ShopProfile& profile, AppEvents& appEvents);

    bool IsPurchased(const std::string& inAppId) const {
        return CollectionUtils::Contains(_profile.NonConsumableInAppPurchased, inAppId);
    }

private:
    void OnPurchaseDone(const StoreProduct& product);

    ShopProfile& _profile;
};

}  // namespace pelrook
