#include "services/local/LocalDevice.h"

#include <fmt/core.h>

#include "engine/core/Clock.h"
#include "engine/platform/Files.h"
#include "services/local/LineFile.h"

namespace pelrook {
namespace {

using enum ReviewErrorCode;

std::filesystem::path NotificationsFile() {
    return Files::DataFolder() / "notifications.txt";
}

}  // namespace

int LocalNotifications::Send(const Notification& notification, const NotificationChannel& channel) {
    const std::string entry = fmt::format("{}\t{}\t{}\t{}", notification.TriggerDate.ToString(), channel.Id,
                                          notification.Title, notification.Message);
    ++_lastId;
    if (_line.Has(ProviderFault::None) && LineFile::Add(NotificationsFile(), entry)) _entries[_lastId] = entry;
    return _lastId;
}

void LocalNotifications::Cancel(int id) {
    if (const auto entry = _entries.extract(id)) LineFile::RemoveFirst(NotificationsFile(), entry.mapped());
}

void LocalNotifications::CancelAll() {
    _entries.clear();
    Files::Remove(NotificationsFile());
}

void LocalReview::RequestReviewFlow(Callback<ReviewErrorCode, const std::string&> onDone) {
    _line.Answer(
        [=, this] { onDone(_line.Has(ProviderFault::Fail) ? ErrorRequestingFlow : NoError, Clock::Now().ToString()); });
}

void LocalReview::LaunchReviewFlow(const std::string& reviewInfo, Callback<ReviewErrorCode> onDone) {
    _line.Answer([=, this] {
        const bool isRecorded = IsReachable() && LineFile::Add(Files::DataFolder() / "review-prompts.txt", reviewInfo);
        onDone(isRecorded ? NoError : ErrorLaunchingFlow);
    });
}

}  // namespace pelrook
