/*
 * Sends one reminder when the application pauses and cancels it when the application resumes or
 * starts again. The ids of sent notifications are kept both in memory and in the preferences,
 * which lets a new run cancel what an earlier one left behind. Without a service, the constructor
 * subscribes to nothing and the other calls do nothing.
 */
#include "player/timed/NotificationsManager.h"

#include <nlohmann/json.hpp>

#include "common/events/AppEvents.h"
#include "engine/core/Clock.h"
#include "engine/core/JsonDepth.h"
#include "engine/platform/Preferences.h"
#include "player/Player.h"
#include "player/timed/PlayerIdleRewardsManager.h"

namespace pelrook {
namespace {

constexpr const char* IdsKey = "notifications";

}  // namespace

NotificationsManager::NotificationsManager(Player& player, INotificationService* service)
    : _player(player), _service(service) {
    if (!service) return;
    for (const auto& id : JsonDepth::ParseOrDiscarded<nlohmann::json>(Preferences::GetString(IdsKey))) {
        // Entries that are not integers are passed over.
        if (id.is_number_integer()) _ids.push_back(id.get<int>());
    }
    service->RegisterChannel({});
    // Must follow the loading of the ids, since it cancels by them and then saves an empty list.
    CancelAll();
    player.GetAppEvents().AppPausedEvent.Subscribe(this, &NotificationsManager::OnAppPaused);
    player.GetAppEvents().AppResumedEvent.Subscribe(this, &NotificationsManager::CancelAll);
}

void NotificationsManager::OnAppPaused() {
    CancelAll();
    const int seconds = _player->IdleRewardsManager().GetRemainingSecondsToMax();
    // Gifts that are already full have no coming moment to announce.
    if (seconds <= 0) return;
    Schedule({.TriggerDate = Clock::Now() + TimeSpan::FromSeconds(seconds),
              .Message = "The King has gifts for you, come get them!",
              .BadgeCount = 1});
}

void NotificationsManager::Schedule(const Notification& notification) {
    const bool isBlank = notification.Title.empty() && notification.Message.empty();
    if (!_service || isBlank || notification.TriggerDate <= Clock::Now()) return;
    _ids.push_back(_service->Send(notification, {}));
    // Saved at once, because the process may end while the application is paused, and the id would
    // be lost with it.
    SaveIds();
}

void NotificationsManager::CancelAll() {
    if (!_service) return;
    // The list is emptied as it is read, so that SaveIds stores an empty one.
    for (const int id : std::exchange(_ids, {})) _service->Cancel(id);
    SaveIds();
    _service->CancelAll();
}

void NotificationsManager::SaveIds() const {
    Preferences::SetString(IdsKey, nlohmann::json(_ids).dump());
}

}  // namespace pelrook
