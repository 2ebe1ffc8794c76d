// The game's requests to its backend: the guest login, and the writing and reading of the profile's record.
#pragma once

#include "common/time/CloudTime.h"
#include "engine/core/Routine.h"
#include "services/cloud/BackendClient.h"

namespace pelrook {

struct GuestLogin {
    static constexpr int NoVersion = -1;

    std::string BackendId;
    std::string DeviceId;
    std::string ProfileJson;
    int ProfileVersion = NoVersion;
};

class CloudIdentityAPI : public Tracked {
public:
    static constexpr float TimeoutSeconds = 5;

    // Calls one of the handlers before the time-out has passed; a later answer is dropped. An empty id is worked out.
    void LoginGuestAndroid(std::string deviceId, Callback<const GuestLogin&> onSuccess, Action onFailure,
                           bool fetchUserProfile);

    static bool IsLoggedIn();
    static void ResetCredentials();

private:
    Routine TimeoutWatcherCR();
    void OnBackendLoginComplete(const std::optional<LoginResult>& answer);
    void OnBackendLoginFailed(const BackendError& error);

    std::string _deviceId;
    Callback<const GuestLogin&> _onSuccess;
    Action _onFailure;
    RoutineHandle _watcher;
    bool _cancelLoginCallback = false;
};

namespace CloudProfileAPI {

inline constexpr const char* ProfileKey = "profile";

// Calls neither handler while logged out, nor for a text of more than 10000 UTF-16 units.
void UploadProfile(const std::string& json, Callback<int /*version*/> onSuccess, const Action& onFailure);

// The text is empty when there is no record, or none newer than the known version.
void GetProfile(int knownVersion, const Callback<const std::string&>& onSuccess, const Action& onFailure);

}  // namespace CloudProfileAPI

// What is posted to the backend's "postScore": {"score": 100}.
struct PostScoreData {
    int Score = 0;

    std::string ToJson() const;
};

// Calls of the backend's own functions. The game's flow does not use them; the backend's developer check does.
namespace BackendScriptAPI {

// None when the backend failed or told something that is not a time.
void GetTime(const Callback<const std::optional<CloudTime>&>& onAnswer);

// Logs the backend's answer.
void PostScore(int score);

}  // namespace BackendScriptAPI
}  // namespace pelrook
