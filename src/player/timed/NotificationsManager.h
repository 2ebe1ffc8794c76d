// Reminds a player who has left the game that the idle rewards are full, and withdraws the reminder on their return.
#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"

namespace pelrook {

class Player;

struct Notification {
    DateTime TriggerDate;
    std::string Title;
    std::string Message;
    int BadgeCount = 0;
};

// How the platform presents the game's notifications.
struct NotificationChannel {
    std::string Id = "default";
    std::string Name = "Default";
    std::string Description = "Generic";
    int Importance = 4;
    bool EnableVibration = true;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool CanBypassDoNotDisturb = false;
    bool IsPrivateOnLockScreen = true;
    std::string SmallIcon = "icon_0";
    std::string LargeIcon = "icon_1";
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;

    // Returns an id to cancel it by.
    virtual int Send(const Notification& notification, const NotificationChannel& channel) = 0;
    virtual void Cancel(int id) = 0;

    // Withdraws everything of this application, shown or scheduled.
    virtual void CancelAll() = 0;
};

// It follows the application's pause and resume events by itself.
class NotificationsManager : public Tracked {
public:
    // The service outlives this manager; without one nothing is scheduled.
    NotificationsManager(Player& player, INotificationService* service);

    // Ignores one that has no text or whose time has come.
    void Schedule(const Notification& notification);
    void CancelAll();

private:
    void OnAppPaused();
    void SaveIds() const;

    Ref<Player> _player;
    INotificationService* _service;
    std::vector<int> _ids;
};

}  // namespace pelrook
