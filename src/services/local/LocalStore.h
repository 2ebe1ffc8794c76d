// A store that charges nothing. A confirmed purchase is on the disk before it is announced, under a transaction id of
// its own, and stays there until the game has processed it.
#pragma once

#include "player/shop/Store.h"
#include "services/local/ProviderLine.h"

namespace pelrook {

// Under the fault Fail every payment is declined; under Garbage it announces a product that it does not sell.
class LocalStore : public IStore {
public:
    LocalStore();

    bool IsReady() const override { return _isReady; }
    std::vector<StoreProduct> Products() const override;
    void InitiatePurchase(const StoreProduct& product) override;
    bool ConfirmProcessed(const StoreProduct& product) override;

private:
    void OnConnected();
    void OnSheetAnswered(StoreProduct product, bool isConfirmed);
    void Refuse(const StoreProduct& product, PurchaseFailureReason reason);

    ProviderLine _line{"Store"};
    bool _isReady = false;
};

}  // namespace pelrook
