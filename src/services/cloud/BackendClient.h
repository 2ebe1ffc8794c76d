// What the game needs of its backend. Every answer comes on a later frame, or never.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Enum.h"

namespace pelrook {

PELROOK_ENUM(BackendErrorCode, Unknown, ConnectionError, ServiceUnavailable, InvalidParams);

struct BackendError {
    BackendErrorCode Code = BackendErrorCode::Unknown;
    std::string Message;
};

using UserRecords = std::map<std::string, std::string>;

// A user's records, which nobody else can read. Every update raises the version.
struct UserData {
    UserRecords Records;
    int Version = 0;
};

struct LoginRequest {
    std::string TitleId;
    std::string DeviceId;
    std::string DeviceModel;
    std::string OperatingSystem;
    bool GetUserData = false;
};

struct LoginResult {
    std::string PlayerId;
    std::optional<UserData> Data;
};

class IBackendClient : public Tracked {
public:
    using ErrorHandler = Callback<const BackendError&>;

    // Creates the account when the device has none. An answer that made no sense carries no result.
    virtual void LoginWithDeviceId(const LoginRequest& request, Callback<const std::optional<LoginResult>&> onAnswer,
                                   ErrorHandler onError) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void ForgetCredentials() = 0;

    // Makes ready ahead, a piece at a time, what the login would otherwise make ready itself, where that takes long,
    // so that the caller can give each piece a frame of its own; says whether it is all ready, or cannot be. The login
    // does not need it.
    virtual bool Prepare() { return true; }

    virtual void UpdateUserData(const UserRecords& records, Callback<int /*version*/> onAnswer,
                                ErrorHandler onError) = 0;

    // The answer has no records while the version is still the known one.
    virtual void GetUserData(int knownVersion, Callback<const UserData&> onAnswer, ErrorHandler onError) = 0;

    // Runs one of the backend's own functions with a JSON parameter; the answer is the function's JSON result. A
    // player event records the call on the player's account.
    virtual void ExecuteFunction(const std::string& name, const std::string& parameterJson, bool isPlayerEvent,
                                 Callback<const std::string& /*result*/> onAnswer, ErrorHandler onError) = 0;
};

}  // namespace pelrook
