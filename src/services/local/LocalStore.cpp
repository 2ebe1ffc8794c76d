#include "services/local/LocalStore.h"

#include <random>

#include "data/ShopProductCatalog.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/ServiceScreens.h"
#include "services/local/LineFile.h"

namespace pelrook {
namespace {

std::filesystem::path OwedFile() {
    return Files::DataFolder() / "purchases-owed.txt";
}

StoreProduct ProductOf(const std::string& id, std::string transactionId = {}) {
    const ShopProductConfig* config = ShopProductCatalog::GetInAppConfig(id);
    return {.Id = id,
            .StoreSpecificId = id,
            .AvailableToPurchase = config != nullptr,
            .PriceText = config ? fmt::format("${:.2f}", config->CashValue) : "",
            .TransactionId = std::move(transactionId)};
}

// A line of the file: the product, then its transaction. Lines written before purchases had one hold the product
// alone.
std::string OwedLine(const StoreProduct& product) {
    return product.TransactionId.empty() ? product.Id : product.Id + ' ' + product.TransactionId;
}

StoreProduct OwedProduct(const std::string& line) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) return ProductOf(line);
    return ProductOf(line.substr(0, space), line.substr(space + 1));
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

bool LocalStore::ConfirmProcessed(const StoreProduct& product) {
    if (LineFile::RemoveFirst(OwedFile(), OwedLine(product))) return true;
    Log::Warning("{} will be announced again", product.Id);
    return false;
}

void LocalStore::OnConnected() {
    _isReady = true;
    if (_line.Has(ProviderFault::Garbage)) PurchaseCompletedEvent.Raise(ProductOf("garbage"));
    const std::optional<LineFile::Lines> owed = LineFile::Read(OwedFile());
    if (!owed) return Log::Warning("Cannot read {}", OwedFile().string());
    for (const std::string& line : *owed) PurchaseCompletedEvent.Raise(OwedProduct(line));
}

// A transaction is named by the moment of its purchase and a number drawn outside the game's chance, so that no two
// share a name, not even those of two runs started at the same moment of a clock that was set.
void LocalStore::OnSheetAnswered(StoreProduct product, bool isConfirmed) {
    if (!isConfirmed) return Refuse(product, PurchaseFailureReason::UserCancelled);
    if (_line.Has(ProviderFault::Fail)) return Refuse(product, PurchaseFailureReason::PaymentDeclined);
    product.TransactionId = fmt::format("{:x}-{:08x}", Clock::NowUtc().Ticks, std::random_device()());
    if (!LineFile::Add(OwedFile(), OwedLine(product))) return Refuse(product, PurchaseFailureReason::Unknown);
    _line.Answer([this, product] { PurchaseCompletedEvent.Raise(product); });
}

void LocalStore::Refuse(const StoreProduct& product, PurchaseFailureReason reason) {
    _line.Answer([=, this] { PurchaseFailedEvent.Raise(product, reason); });
}

}  // namespace pelrook
