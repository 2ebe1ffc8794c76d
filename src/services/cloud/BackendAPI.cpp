/*
 * Signs the device in to the backend as a guest, moves the profile's record up and down, and calls
 * the backend's own functions. A login passes its request to Providers::Backend and starts a
 * watcher; whichever ends first, the answer or the watcher, decides which handler runs. The
 * profile calls carry no time-out and rest on the client's answers alone. UploadProfile asks
 * CloudIdentityAPI first whether anyone is logged in, so a login has to succeed before a save can
 * reach the backend.
 */
#include "services/cloud/BackendAPI.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "services/Providers.h"
#include "services/cloud/AndroidNative.h"

namespace pelrook {
namespace {

using enum BackendErrorCode;

// Measured in UTF-16 units by Utf16Length, not in the bytes of the UTF-8 text.
constexpr int MaxRecordLength = 10'000;

// A missing record and an empty one look the same to the caller: both give an empty text.
std::string ProfileOf(const UserData& data) {
    const auto record = data.Records.find(CloudProfileAPI::ProfileKey);
    return record == data.Records.end() ? "" : record->second;
}

void OnErrorShared(const BackendError& error) {
    Log::Warning("The backend's function failed. {}. {}", ToString(error.Code), error.Message);
}

// Counts by lead bytes without decoding. Continuation bytes (10xxxxxx) add nothing, and a lead
// byte of 0xf0 or more starts a four-byte character, which takes two UTF-16 units. So C3 A9 counts
// 1, and F0 9F 98 80 counts 2. The text is expected to be valid UTF-8.
int Utf16Length(std::string_view utf8) {
    int length = 0;
    for (const unsigned char byte : utf8) {
        const bool continuesCharacter = (byte & 0xc0) == 0x80;
        const bool startsSurrogatePair = byte >= 0xf0;
        if (!continuesCharacter) length += startsSurrogatePair ? 2 : 1;
    }
    return length;
}

}  // namespace

void CloudIdentityAPI::LoginGuestAndroid(std::string deviceId, Callback<const GuestLogin&> onSuccess, Action onFailure,
                                         bool fetchUserProfile) {
    // Cleared for each login, or a time-out of the previous one would make this one's answer be
    // dropped too.
    _cancelLoginCallback = false;
    _watcher.Stop();
    // The id is kept in a member because the answer comes on a later frame and has to hand it back
    // in GuestLogin.
    _deviceId = deviceId.empty() ? AndroidNative::GetDeviceId(Device::MachineId()) : std::move(deviceId);
    _onSuccess = std::move(onSuccess);
    _onFailure = std::move(onFailure);
    // Without any id there is nothing to log in with, so the failure comes before this call
    // returns and no watcher is started.
    if (_deviceId.empty()) return _onFailure();

    const LoginRequest request{.TitleId = Settings::GetString("Backend.TitleId"),
                               .DeviceId = _deviceId,
                               .DeviceModel = Device::Model(),
                               .OperatingSystem = Device::OperatingSystem(),
                               .GetUserData = fetchUserProfile};
    try {
        Providers::Backend->LoginWithDeviceId(request, {this, &CloudIdentityAPI::OnBackendLoginComplete},
                                              {this, &CloudIdentityAPI::OnBackendLoginFailed});
    } catch (const std::exception& error) {
        // An exception is only logged here. The watcher below still starts and reports the failure
        // once its time is up.
        Log::Warning("ERROR while LoginGuestAndroid(): {}", error.what());
    }
    _watcher = Routines::Start(this, TimeoutWatcherCR());
}

bool CloudIdentityAPI::IsLoggedIn() {
    return Providers::Backend && Providers::Backend->IsLoggedIn();
}

void CloudIdentityAPI::ResetCredentials() {
    if (Providers::Backend) Providers::Backend->ForgetCredentials();
}

Routine CloudIdentityAPI::TimeoutWatcherCR() {
    co_await Seconds(TimeoutSeconds);
    // Set before the failure is reported, so that an answer arriving afterwards finds the flag and
    // calls no second handler.
    _cancelLoginCallback = true;
    Log::Info("TimeoutWatcherCR timeout after {} seconds", TimeoutSeconds);
    _onFailure();
}

void CloudIdentityAPI::OnBackendLoginComplete(const std::optional<LoginResult>& answer) {
    _watcher.Stop();
    if (_cancelLoginCallback) return;
    if (!answer) {
        Log::Warning("The backend's login answer carried no result");
        // A default error has the code Unknown, so this path is logged as a failure as well and
        // ends in the failure handler.
        return OnBackendLoginFailed({});
    }
    GuestLogin login{.BackendId = answer->PlayerId, .DeviceId = _deviceId};
    // Without data the profile stays empty and the version stays NoVersion (-1), which tells the
    // receiver to leave its stored version alone.
    if (answer->Data) {
        login.ProfileJson = ProfileOf(*answer->Data);
        login.ProfileVersion = answer->Data->Version;
    }
    _onSuccess(login);
}

void CloudIdentityAPI::OnBackendLoginFailed(const BackendError& error) {
    _watcher.Stop();
    if (_cancelLoginCallback) return;
    // Being offline or finding the service down is expected in play, so these two fail without a
    // warning.
    if (error.Code != ConnectionError && error.Code != ServiceUnavailable) {
        Log::Warning("OnBackendLoginFailed. {}. {}", ToString(error.Code), error.Message);
    }
    _onFailure();
}

void CloudProfileAPI::UploadProfile(const std::string& json, Callback<int> onSuccess, const Action& onFailure) {
    if (!CloudIdentityAPI::IsLoggedIn()) return;
    if (const int length = Utf16Length(json); length > MaxRecordLength) {
        return Log::Warning("CANT upload a player profile that is over 10000 bytes. Current length: {}", length);
    }
    // Captures by value: the answer comes on a later frame, when the referenced arguments may be
    // gone.
    const auto onError = [=](const BackendError& error) {
        // InvalidParams gets this hint in addition to the general line below, since the record's
        // size is the likely cause.
        if (error.Code == InvalidParams) Log::Info("OnUserDataUpdateFailed(). Your JSON save file is probably too big");
        if (error.Code != ServiceUnavailable) {
            Log::Info("OnUserDataUpdateFailed. {}. {}", ToString(error.Code), error.Message);
        }
        onFailure();
    };
    Providers::Backend->UpdateUserData({{ProfileKey, json}}, std::move(onSuccess), {nullptr, onError});
}

// An answer without records, as for a known version that is still current, reaches onSuccess as an
// empty text and not as a failure. The caller must therefore not take empty to mean that the
// profile was deleted.
void CloudProfileAPI::GetProfile(int knownVersion, const Callback<const std::string&>& onSuccess,
                                 const Action& onFailure) {
    const auto onAnswer = [=](const UserData& data) { onSuccess(ProfileOf(data)); };
    const auto onError = [=](const BackendError& error) {
        if (error.Code != ServiceUnavailable) {
            Log::Warning("OnGetUserDataFailed. {}. {}", ToString(error.Code), error.Message);
        }
        onFailure();
    };
    Providers::Backend->GetUserData(knownVersion, {nullptr, onAnswer}, {nullptr, onError});
}

std::string PostScoreData::ToJson() const {
    return nlohmann::json{{"score", Score}}.dump();
}

// Answers with nullopt in three cases: no backend client (before this call returns), a result that
// does not parse, and an error from the backend.
void BackendScriptAPI::GetTime(const Callback<const std::optional<CloudTime>&>& onAnswer) {
    if (!Providers::Backend) return onAnswer(std::nullopt);
    const auto onResult = [=](const std::string& result) {
        const std::optional<CloudTime> time = CloudTime::FromJson(result);
        if (!time) Log::Warning("Failed to parse Time from backend");
        onAnswer(time);
    };
    const auto onError = [=](const BackendError& error) {
        OnErrorShared(error);
        onAnswer(std::nullopt);
    };
    Providers::Backend->ExecuteFunction("getTime", "", false, {nullptr, onResult}, {nullptr, onError});
}

void BackendScriptAPI::PostScore(int score) {
    if (!Providers::Backend) return;
    const auto onResult = [](const std::string& result) { Log::Info("postScore answered {}", result); };
    // Marked as a player event, unlike getTime, so the call is recorded on the player's account.
    Providers::Backend->ExecuteFunction("postScore", PostScoreData{score}.ToJson(), true, {nullptr, onResult},
                                        {nullptr, &OnErrorShared});
}

}  // namespace pelrook
