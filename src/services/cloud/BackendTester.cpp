/*
 * Exercises the backend by hand and logs what comes back. A finished login stores its ids and
 * calls both script functions, while writing and reading the record go straight to
 * Providers::Backend. A write that succeeds leads into a read, so one call shows the whole round
 * trip.
 */
#include "services/cloud/BackendTester.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "services/Providers.h"

namespace pelrook {

PELROOK_COMPONENT(BackendTester);

void BackendTester::OnLoginSucceeded(const GuestLogin& login) {
    Log::Info("BackendTester login: {} on {}", login.BackendId, login.DeviceId);
    // These are the keys that CloudBackend uses too, so the game's next login on this device sends
    // the device id stored here.
    Preferences::SetString("BACKENDID", login.BackendId);
    Preferences::SetString("VENDORID", login.DeviceId);
    BackendScriptAPI::GetTime({this, [](const std::optional<CloudTime>& time) {
                                   if (time) Log::Info("Backend time: {}", time->UtcNow().ToString());
                               }});
    BackendScriptAPI::PostScore(100);
}

void BackendTester::UpdateUserData(const std::string& json) {
    if (!Providers::Backend) return;
    Log::Info("UpdateUserData. Size = {} - profile: {}", json.size(), json);
    // The read starts only once the update has answered, as asking earlier could still return the
    // former record.
    const auto onUpdated = [this](int version) {
        Log::Info("UpdateUserData done, version {}", version);
        LoadUserData();
    };
    Providers::Backend->UpdateUserData({{CloudProfileAPI::ProfileKey, json}}, {this, onUpdated},
                                       {this, &BackendTester::OnFailed});
}

void BackendTester::LoadUserData() {
    if (!Providers::Backend) return;
    const auto onLoaded = [](const UserData& data) {
        const auto record = data.Records.find(CloudProfileAPI::ProfileKey);
        Log::Info("LoadUserData, version {}: {}", data.Version, record == data.Records.end() ? "" : record->second);
    };
    // Passing NoVersion (-1) as the known version asks for the record itself, not just for a
    // change since some earlier read.
    Providers::Backend->GetUserData(GuestLogin::NoVersion, {this, onLoaded}, {this, &BackendTester::OnFailed});
}

void BackendTester::OnFailed(const BackendError& error) {
    Log::Warning("BackendTester: {}. {}", ToString(error.Code), error.Message);
}

}  // namespace pelrook
