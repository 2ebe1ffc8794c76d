/*
 * Follows a store purchase through three steps: InAppManager asks whether its transaction was
 * delivered, has it recorded just before the grant, and has it dropped once the store has
 * confirmed.
 */
#include "player/shop/PlayerShopManager.h"

#include "data/ShopProductCatalog.h"
#include "engine/core/Log.h"
#include "player/shop/Store.h"

namespace pelrook {

bool PlayerShopManager::IsDelivered(const StoreProduct& product) const {
    return !product.TransactionId.empty() &&
           CollectionUtils::Contains(_profile.DeliveredTransactions, product.TransactionId);
}

void PlayerShopManager::OnDelivered(const StoreProduct& product) {
    if (!product.TransactionId.empty())
        CollectionUtils::AddUnique(_profile.DeliveredTransactions, product.TransactionId);
    const ShopProductConfig* config = ShopProductCatalog::GetInAppConfig(product.Id);
    // Only a starter pack is remembered as bought; for other products the transaction alone is
    // noted.
    if (!config || config->IAPType != ShopProductType::StarterPack) return;
    if (IsPurchased(product.Id)) {
        return Log::Warning("Player shouldn't be allowed to purchase this in-app ({}) twice", product.Id);
    }
    _profile.NonConsumableInAppPurchased.push_back(product.Id);
    NonConsumableInAppPurchasedEvent.Raise();
}

void PlayerShopManager::OnSettled(const StoreProduct& product) {
    // An empty id matches nothing here, as OnDelivered stores none.
    std::erase(_profile.DeliveredTransactions, product.TransactionId);
}

}  // namespace pelrook
