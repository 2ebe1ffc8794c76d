#include "services/local/LocalStore.h"

#include "data/ShopProductCatalog.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/ServiceScreens.h"
#include "services/local/LineFile.h"

namespace pelrook {
namespace {

std::filesystem::path OwedFile() {
    return Files::DataFolder() / "purchases-owed.txt";
}

StoreProduct ProductOf(const std::string& id) {
    const ShopProductConfig* config = ShopProductCatalog::GetInAppConfig(id);
    return {.Id = id,
            .StoreSpecificId = id,
            .AvailableToPurchase = config != nullptr,
            .PriceText = config ? fmt::format("${:.2f}", config->CashValue) : ""};
}

}  // namespace

LocalStore::LocalStore() {
    _line.Answer([this] { OnConnected(); });
}

std::vector<StoreProduct> LocalStore::Products() const {
    std::vector<StoreProduct> products;
    for (const ShopProductConfig* config : ShopProductCatalog::GetAllConfigs()) {
        if (config->IsInApp()) products.push_back(ProductOf(config->IAPId));
    }
    return products;
}

void LocalStore::InitiatePurchase(const StoreProduct& product) {
    const ShopProductConfig* config = ShopProductCatalog::GetInAppConfig(product.Id);
    if (!config) return Refuse(product, PurchaseFailureReason::ProductUnavailable);
    const auto onAnswer = [this, product](bool isConfirmed) { OnSheetAnswered(product, isConfirmed); };
    CreateScreen<IPurchaseSheet>().Open(*config, product.PriceText, {&_line, onAnswer});
}

void LocalStore::ConfirmProcessed(const StoreProduct& product) {
    if (!LineFile::RemoveFirst(OwedFile(), product.Id)) Log::Warning("{} will be delivered again", product.Id);
}

void LocalStore::OnConnected() {
    _isReady = true;
    if (_line.Has(ProviderFault::Garbage)) PurchaseCompletedEvent.Raise(ProductOf("garbage"));
    const std::optional<LineFile::Lines> owed = LineFile::Read(OwedFile());
    if (!owed) return Log::Warning("Cannot read {}", OwedFile().string());
    for (const std::string& id : *owed) PurchaseCompletedEvent.Raise(ProductOf(id));
}

void LocalStore::OnSheetAnswered(const StoreProduct& product, bool isConfirmed) {
    if (!isConfirmed) return Refuse(product, PurchaseFailureReason::UserCancelled);
    if (_line.Has(ProviderFault::Fail)) return Refuse(product, PurchaseFailureReason::PaymentDeclined);
    if (!LineFile::Add(OwedFile(), product.Id)) return Refuse(product, PurchaseFailureReason::Unknown);
    _line.Answer([this, product] { PurchaseCompletedEvent.Raise(product); });
}

void LocalStore::Refuse(const StoreProduct& product, PurchaseFailureReason reason) {
    _line.Answer([=, this] { PurchaseFailedEvent.Raise(product, reason); });
}

}  // namespace pelrook
