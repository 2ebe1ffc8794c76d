// Buys one store product at a time and delivers it to the player. It outlives reboots, and so any one player.
#pragma once

#include <memory>

#include "common/utils/ComponentSingleton.h"
#include "player/shop/Store.h"

namespace pelrook {

class Player;
class Reward;

class InAppManager : public ComponentSingleton<InAppManager> {
public:
    // Until it has a store, nothing is for sale.
    void SetStore(std::shared_ptr<IStore> store);

    // Call it for each new player. Purchases that arrived while there was none are delivered now.
    void SetPlayer(Player& player);

    // The outcome arrives as a purchase event of the application's hub.
    void BuyProduct(const std::string& productId);

    // In the store's order; empty while the store is not ready.
    std::vector<StoreProduct> GetProducts(const std::vector<std::string>& ids) const;

    std::string GetUID() const;

protected:
    void Init() override;

private:
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason);
    void OnPurchaseCompleted(StoreProduct product);
    std::shared_ptr<Reward> Deliver(const StoreProduct& product);
    void Settle(const StoreProduct& product, std::shared_ptr<Reward> reward);

    std::shared_ptr<IStore> _store;
    // What it hears of the store that it was last given.
    Lifetime _storeLife;
    Ref<Player> _player;
    std::string _purchaseInProgress;
    std::vector<StoreProduct> _undelivered;
};

}  // namespace pelrook
