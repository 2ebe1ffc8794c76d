// The services that a phone's own system gives. Here they show nothing, and only record what they were asked.
#pragma once

#include <map>

#include "player/PlayerServices.h"
#include "player/timed/NotificationsManager.h"
#include "services/RatingManager.h"
#include "services/local/ProviderLine.h"

namespace pelrook {

// notifications.txt in the data folder lists what is scheduled.
class LocalNotifications : public INotificationService {
public:
    void RegisterChannel(const NotificationChannel&) override {}
    int Send(const Notification& notification, const NotificationChannel& channel) override;
    void Cancel(int id) override;
    void CancelAll() override;

private:
    ProviderLine _line{"Notifications"};
    std::map<int, std::string> _entries;
    int _lastId = 0;
};

// review-prompts.txt in the data folder lists when the player would have been asked.
class LocalReview : public IReviewService {
public:
    bool IsReachable() const override { return _line.Has(ProviderFault::None); }
    void RequestReviewFlow(Callback<ReviewErrorCode, const std::string&> onDone) override;
    void LaunchReviewFlow(const std::string& reviewInfo, Callback<ReviewErrorCode> onDone) override;

private:
    ProviderLine _line{"Review"};
};

// The profile keeps the player's choice. The texts are English whatever it is. Under a fault it offers no language,
// or under Garbage every one.
class LocalLocalization : public ILocalization {
public:
    bool HasLanguage(const std::string& language) const override {
        if (_line.Has(ProviderFault::Garbage)) return true;
        return _line.Has(ProviderFault::None) && (language == "English" || language == "French");
    }
    void SetCurrentLanguage(const std::string&) override {}

private:
    ProviderLine _line{"Localization"};
};

}  // namespace pelrook
