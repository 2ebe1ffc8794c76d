// Stands in for every platform service with a provider that works on this machine alone. Make it before the games
// service's adapter, the ads controller and the cloud, which find their providers by themselves while it lives.
#pragma once

#include <memory>

namespace pelrook {

class ILocalization;
class INotificationService;
class IReviewService;

class LocalServices {
public:
    // Also gives the InAppManager its store.
    LocalServices();
    ~LocalServices();

    ILocalization& Localization() const;
    INotificationService& Notifications() const;
    IReviewService& Review() const;

private:
    struct Members;

    std::unique_ptr<Members> _members;
};

}  // namespace pelrook
