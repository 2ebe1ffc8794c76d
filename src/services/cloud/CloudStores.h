// A place that holds a remote copy of the profile, with the games service's slot and the empty store as two of them.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace pelrook {

class PlatformGameServices;

class ICloud : public Tracked {
public:
    using TextHandler = Callback<const std::string&>;

    // The end of a login flow.
    Event<const std::string& /*profileJson*/, const std::string& /*error*/> CloudSyncFinishedEvent;

    virtual void StartLoginFlow(bool silent) = 0;
    virtual bool IsConnected() const = 0;
    virtual void PrepareCloudFile() {}
    virtual void LoadGame(TextHandler onSuccess, TextHandler onFailure) = 0;
    virtual void SaveGame(const std::string& data, float totalPlaytime, Action onSuccess, TextHandler onFailure) = 0;
};

class CloudAndroid : public ICloud {
public:
    CloudAndroid();

    // Fails at once for a player who has not signed in before.
    void StartLoginFlow(bool silent) override;
    void FirstLoginWithCloudSync() { LoginForSync(false); }
    bool IsConnected() const override;
    bool HasLoggedInOnce() const;

    void PrepareCloudFile() override;
    void LoadGame(TextHandler onSuccess, TextHandler onFailure) override;
    void SaveGame(const std::string& data, float totalPlaytime, Action onSuccess, TextHandler onFailure) override;

private:
    void LoginForSync(bool silent);
    void OnLoginForSyncSuccess();
    void OnLoginForSyncFailure(const std::string& error);

    Ref<PlatformGameServices> _playGame;
};

// For a build without any cloud.
class CloudNone : public ICloud {
public:
    void StartLoginFlow(bool) override { CloudSyncFinishedEvent.Raise("", ""); }
    bool IsConnected() const override { return false; }
    void LoadGame(TextHandler onSuccess, TextHandler) override { onSuccess(""); }
    void SaveGame(const std::string&, float, Action onSuccess, TextHandler) override { onSuccess(); }
};

}  // namespace pelrook
