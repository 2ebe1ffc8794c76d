/*
 * Keeps the device's guest account and the version of its record in the preferences, around the
 * calls of BackendAPI. Each login ends in OnLoginOver, whose event carries the profile or an empty
 * text but never an error. Saves go up through UploadProfile, and the version they return is
 * stored for comparison at the next login that reads the record.
 */
#include "services/cloud/CloudBackend.h"

#include <nlohmann/json.hpp>

#include "data/AppConfigs.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace pelrook {
namespace {

using nlohmann::json;

constexpr const char* CurrentUserKey = "CURRENTUSER";
constexpr const char* BackendIdKey = "BACKENDID";
constexpr const char* DeviceIdKey = "VENDORID";
constexpr const char* ProfileVersionKey = "ProfileVersion";

// Expects text such as {"BackendId":"abc"}. Text that is empty, unreadable or not an object, or an
// id that is not a string, counts as no user.
std::optional<CloudUser> LoadCurrentUser() {
    const json user = JsonDepth::ParseOrDiscarded<json>(Preferences::GetString(CurrentUserKey));
    const auto id = user.find("BackendId");
    if (id == user.end() || !id->is_string()) return std::nullopt;
    return CloudUser{id->get<std::string>()};
}

void SetProfileVersion(int version) {
    Preferences::SetInt(ProfileVersionKey, version);
}

}  // namespace

CloudBackend::CloudBackend(const AppConfigs& appConfigs)
    : _useBackend(appConfigs.GetValue(AppConfigKey::UseBackend, false)), _currentUser(LoadCurrentUser()) {}

void CloudBackend::Login(bool fetchUserProfile) {
    // Raises the event before returning, so subscribers must be in place before Login is called.
    if (!_useBackend) return OnLoginOver("");
    // The stored device id is sent again so that the device keeps its account. On a first run it
    // is empty and the login works one out.
    _identity.LoginGuestAndroid(Preferences::GetString(DeviceIdKey), {this, &CloudBackend::OnCloudLoginComplete},
                                {this, &CloudBackend::OnCloudLoginFailed}, fetchUserProfile);
}

bool CloudBackend::IsConnected() const {
    return CloudIdentityAPI::IsLoggedIn();
}

void CloudBackend::SaveGame(const std::string& data, float, Action, TextHandler) {
    CloudProfileAPI::UploadProfile(data, {this, &SetProfileVersion}, {});
}

void CloudBackend::OnCloudLoginComplete(const GuestLogin& login) {
    Log::Info("***** OnCloudLoginComplete ({}). Empty profile? {}", login.BackendId,
              login.ProfileJson.empty() ? "True" : "False");
    Preferences::SetString(BackendIdKey, login.BackendId);
    Preferences::SetString(DeviceIdKey, login.DeviceId);
    // User, ids and version are all updated before OnLoginOver, so the event's handlers already
    // see the new state.
    _currentUser = CloudUser{login.BackendId};
    Preferences::SetString(CurrentUserKey, json{{"BackendId", login.BackendId}}.dump());

    if (login.ProfileVersion != GuestLogin::NoVersion) {
        const int localVersion = Preferences::GetInt(ProfileVersionKey, GuestLogin::NoVersion);
        // With 12 stored here and 9 in the cloud this warns and then stores 9. A device with no
        // stored version compares against -1, so a version of 0 or more passes quietly.
        if (login.ProfileVersion < localVersion) {
            Log::Warning("The local profile version {} is about to be overwritten by the cloud version {}",
                         localVersion, login.ProfileVersion);
        }
        SetProfileVersion(login.ProfileVersion);
    }
    OnLoginOver(login.ProfileJson);
}

}  // namespace pelrook
