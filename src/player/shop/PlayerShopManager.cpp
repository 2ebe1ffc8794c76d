#include "player/shop/PlayerShopManager.h"

#include "data/ShopProductCatalog.h"
#include "engine/core/Log.h"
#include "player/shop/Store.h"
#include "shell/events/AppEvents.h"

namespace pelrook {

PlayerShopManager::PlayerShopManager(ShopProfile& profile, AppEvents& appEvents) : _profile(profile) {
    appEvents.InAppPurchaseDoneEvent.Subscribe(
        this, [this](const std::shared_ptr<Reward>&, const StoreProduct& product) { OnPurchaseDone(product); });
}

void PlayerShopManager::OnPurchaseDone(const StoreProduct& product) {
    const ShopProductConfig* config = ShopProductCatalog::GetInAppConfig(product.Id);
    if (!config || config->IAPType != ShopProductType::StarterPack) return;
    if (IsPurchased(product.Id)) {
        return Log::Warning("Player shouldn't be allowed to purchase this in-app ({}) twice", product.Id);
    }
    _profile.NonConsumableInAppPurchased.push_back(product.Id);
    NonConsumableInAppPurchasedEvent.Raise();
}

}  // namespace pelrook
