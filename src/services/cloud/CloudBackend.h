// The store on the game's backend: a guest account for this device, and the record that every save uploads to it.
#pragma once

#include <optional>

#include "services/cloud/BackendAPI.h"
#include "services/cloud/CloudStores.h"
#include "services/cloud/CloudUser.h"

namespace pelrook {

class AppConfigs;

class CloudBackend : public ICloud {
public:
    explicit CloudBackend(const AppConfigs& appConfigs);

    // Makes the backend's client forget its credentials.
    static void Reset() { CloudIdentityAPI::ResetCredentials(); }

    const CloudUser* CurrentUser() const { return _currentUser ? &*_currentUser : nullptr; }

    // A login that fails, times out or is switched off ends like one that found no profile.
    void Login(bool fetchUserProfile);
    void QuickLogin() { Login(false); }
    void StartLoginFlow(bool) override { Login(true); }
    bool IsConnected() const override;

    // Neither of these calls its handlers.
    void LoadGame(TextHandler, TextHandler) override {}
    void SaveGame(const std::string& data, float totalPlaytime, Action onSuccess, TextHandler onFailure) override;

private:
    void OnCloudLoginComplete(const GuestLogin& login);
    void OnCloudLoginFailed() { OnLoginOver(""); }
    void OnLoginOver(const std::string& profileJson) { CloudSyncFinishedEvent.Raise(profileJson, ""); }

    bool _useBackend;
    std::optional<CloudUser> _currentUser;
    CloudIdentityAPI _identity;
};

}  // namespace pelrook
