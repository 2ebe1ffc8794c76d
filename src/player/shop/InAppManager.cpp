#include "player/shop/InAppManager.h"

#include "common/events/AppEvents.h"
#include "common/utils/CollectionUtils.h"
#include "data/ShopProductCatalog.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/shop/PlayerShopManager.h"

namespace pelrook {
namespace {

std::string DescribeFailure(PurchaseFailureReason reason) {
    using enum PurchaseFailureReason;
    switch (reason) {
        case PurchasingUnavailable: return "Purchasing not ready.";
        case ExistingPurchasePending: return "There's already a purchase pending.";
        case ProductUnavailable: return "This purchase is unavailable.";
        case UserCancelled: return "Purchase cancelled.";
        case PaymentDeclined: return "Payment has been declined.";
        case DuplicateTransaction: return "Item already owned.";
        case Unknown: return "Something went wrong.";
        default: return ToString(reason);
    }
}

}  // namespace

void InAppManager::Init() {
    Scenes::KeepAcrossScenes(GetNode());
}

void InAppManager::SetStore(std::shared_ptr<IStore> store) {
    const Tracked* life = _storeLife.Begin();
    // What the old store still owes, the new one announces again.
    _undelivered.clear();
    _purchaseInProgress.clear();
    _store = std::move(store);
    if (!_store) return;
    _store->PurchaseCompletedEvent.Subscribe(life, this, &InAppManager::OnPurchaseCompleted);
    _store->PurchaseFailedEvent.Subscribe(life, this, &InAppManager::OnPurchaseFailed);
}

void InAppManager::SetPlayer(Player& player) {
    _player = player;
    for (StoreProduct& product : std::exchange(_undelivered, {})) OnPurchaseCompleted(std::move(product));
}

void InAppManager::BuyProduct(const std::string& productId) {
    if (!_purchaseInProgress.empty()) return Log::Info("Please wait, purchase in progress: {}", _purchaseInProgress);
    if (!_store || !_store->IsReady()) return Log::Warning("BuyProduct FAIL. Not initialized.");
    if (_store->Products().empty()) return Log::Warning("BuyProduct FAIL. product list is empty.");
    const std::vector<StoreProduct> found = GetProducts({productId});
    if (found.empty() || !found[0].AvailableToPurchase) {
        return Log::Warning(
            "BuyProduct: FAIL. Not purchasing product, either is not found or is not available for purchase");
    }

    Log::Info("Purchasing product asychronously: '{}'", productId);
    _purchaseInProgress = productId;
    try {
        _store->InitiatePurchase(found[0]);
    } catch (const std::exception& error) {
        _purchaseInProgress.clear();
        Log::Error("InitiatePurchase failed because: {}", error.what());
    }
}

std::vector<StoreProduct> InAppManager::GetProducts(const std::vector<std::string>& ids) const {
    if (!_store || !_store->IsReady()) return {};
    std::vector<StoreProduct> products = _store->Products();
    std::erase_if(products, [&](const StoreProduct& product) { return !CollectionUtils::Contains(ids, product.Id); });
    return products;
}

std::string InAppManager::GetUID() const {
    return _player ? _player->PublicId() : "";
}

void InAppManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    _purchaseInProgress.clear();
    if (reason != PurchaseFailureReason::UserCancelled) {
        Log::Warning("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}", product.StoreSpecificId,
                     ToString(reason));
    }
    if (_player)
        _player->GetAppEvents().InAppPurchaseFailedEvent.Raise(DescribeFailure(reason) + "\n\nCode: " + GetUID());
}

// A purchase that the store announces again once it has been delivered, because the game ended before the store heard
// of it, is recognised by its transaction and only settled.
void InAppManager::OnPurchaseCompleted(StoreProduct product) {
    if (!_player) {
        Log::Warning("ProcessPurchase() wasn't able to process reward because Player is null");
        _undelivered.push_back(std::move(product));
        return;
    }
    _purchaseInProgress.clear();
    if (_player->ShopManager().IsDelivered(product)) {
        Log::Info("ProcessPurchase: '{}' was delivered before", product.Id);
        return Settle(product, nullptr);
    }
    Log::Info("ProcessPurchase: PASS. Product: '{}'", product.Id);
    Settle(product, Deliver(product));
}

// The grant and its transaction go into one save.
std::shared_ptr<Reward> InAppManager::Deliver(const StoreProduct& product) {
    _player->ShopManager().OnDelivered(product);
    const ShopProductConfig* config = ShopProductCatalog::GetInAppConfig(product.Id);
    std::shared_ptr<Reward> reward;
    if (!config) {
        Log::Warning("IN-APP Product not found!");
    } else {
        if (config->CashValue > 0) _player->StatsManager().OnInAppPurchased(config->CashValue);
        reward = _player->GetRewardFactory().Create(config->RewardId);
        _player->RewardManager().Redeem(reward, TransactionReason::iap);
    }
    _player->Save();
    return reward;
}

// The player sees the grant, and the store stops owing it, only once the save that holds it is stored: the store must
// go on owing what a crash could still take away. A save that failed has been told to the player; the grant is shown,
// and the purchase stays owed until a later save stores it.
void InAppManager::Settle(const StoreProduct& product, std::shared_ptr<Reward> reward) {
    Preferences::WhenStored(
        {this, [player = _player, store = _store, product, reward](bool isStored) {
             if (!player) return;
             if (reward) {
                 // A screen that fails to show the reward must not keep the store owing it.
                 Log::Guard("Purchase", [&] { player->GetAppEvents().InAppPurchaseDoneEvent.Raise(reward, product); });
             }
             if (isStored && store->ConfirmProcessed(product)) {
                 player->ShopManager().OnSettled(product);
             }
         }});
}

}  // namespace pelrook
