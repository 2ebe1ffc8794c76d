/*
 * Builds the local providers as one block, puts four of them into the static Providers slots and
 * gives the InAppManager a store of its own. The other three are reached only through the
 * accessors, which return references into the block, so those references are good only while this
 * object lives.
 */
#include "services/local/LocalServices.h"

#include "player/shop/InAppManager.h"
#include "services/Providers.h"
#include "services/local/LocalAds.h"
#include "services/local/LocalAnalytics.h"
#include "services/local/LocalBackend.h"
#include "services/local/LocalDevice.h"
#include "services/local/LocalGamesService.h"
#include "services/local/LocalStore.h"

namespace pelrook {

struct LocalServices::Members {
    LocalGamesService Games;
    LocalBackend Backend;
    LocalAds Ads;
    LocalAnalytics Analytics;
    LocalLocalization Localization;
    LocalNotifications Notifications;
    LocalReview Review;
};

LocalServices::LocalServices() : _members(std::make_unique<Members>()) {
    Providers::Games = _members->Games;
    Providers::Backend = _members->Backend;
    Providers::Ads = _members->Ads;
    Providers::Analytics = _members->Analytics;
    InAppManager::Instance().SetStore(std::make_shared<LocalStore>());
}

// Defined here because the unique_ptr can delete Members only where that type is complete.
LocalServices::~LocalServices() = default;

ILocalization& LocalServices::Localization() const {
    return _members->Localization;
}

INotificationService& LocalServices::Notifications() const {
    return _members->Notifications;
}

IReviewService& LocalServices::Review() const {
    return _members->Review;
}

}  // namespace pelrook
