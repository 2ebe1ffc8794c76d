// The platform's store, which sells products for real money, as far as the game takes part in it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"

namespace pelrook {

PELROOK_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
             SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown);

struct StoreProduct {
    // The catalogue's IAPId.
    std::string Id;
    std::string StoreSpecificId;
    bool AvailableToPurchase = true;
    std::string PriceText;

    // The store's own name for one purchase, the same each time it is announced, so that a purchase announced again
    // after it was delivered is recognised; empty where the store gives none.
    std::string TransactionId;
};

class IStore {
public:
    // A completed purchase stays owed until it is confirmed, and is announced again at the next launch.
    Event<const StoreProduct&> PurchaseCompletedEvent;
    Event<const StoreProduct&, PurchaseFailureReason> PurchaseFailedEvent;

    virtual ~IStore() = default;
    virtual bool IsReady() const = 0;
    virtual std::vector<StoreProduct> Products() const = 0;

    // Ends in one of the two events, unless it throws.
    virtual void InitiatePurchase(const StoreProduct& product) = 0;
    // True once the store owes the purchase no more.
    virtual bool ConfirmProcessed(const StoreProduct& product) = 0;
};

}  // namespace pelrook
