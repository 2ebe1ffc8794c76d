// The one front to the profile's remote copies. It writes to the games service's slot and to the backend, and reads
// back from the slot alone. It outlives reboots.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "player/PlayerServices.h"
#include "services/cloud/CloudUser.h"

namespace pelrook {

class AppConfigs;
class CloudAndroid;
class CloudBackend;

class Cloud : public Tracked, public ICloudFront {
public:
    // Raised once for each login or sync, possibly before that call returns. The error is empty on success, and the
    // profile is empty when there is none.
    Event<const std::string& /*profileJson*/, const std::string& /*error*/> CloudSyncFinishedEvent;

    // `reboot` restarts the game with the profile that it is given.
    Cloud(const AppConfigs& appConfigs, Callback<const std::string&> reboot);
    ~Cloud() override;

    // The newest one; throws when there is none.
    static Cloud& Instance() { return *_instance; }
    static bool IsCreated() { return bool(_instance); }

    // Null until a backend login has succeeded on this device.
    const CloudUser* CurrentUser() const;
    std::string GetBackendId() const override;

    // Whether the games service is signed in.
    bool IsConnected() const;
    bool IsBackendConnected() const;

    // The start-up login. It finishes within five seconds whatever the services do. The event carries the slot's
    // profile; when the backend's record is asked for too, the event waits for the backend's answer.
    void SilentLoginAndProfileFetch(bool readBackendRecord = false);

    // The backend's record as the last start-up login read it: empty unless it was asked for, or when there is none.
    const std::string& BackendProfile() const { return _backendProfile; }

    // Reads the slot. This one has no time-out of its own.
    void SyncProgression();

    // Reboots into a readable profile with more play time than the local one, and says whether it did.
    bool CompareProfileAndMaybeReboot(const std::string& cloudProfileData, float localTimePlayed);

    // Opens the slot, so that the next save need not wait for that.
    void PrepareCloudFile();
    void SaveGame(const std::string& data, float totalPlaytime) override;

    void QuickLogin();
    void PlatformGamesLoginAndSync();

private:
    Routine GiveUpLoginCR();
    void OnSlotAnswered(const std::string& profile, const std::string& error);
    void OnBackendAnswered(const std::string& profile, const std::string& error);
    void FinishLogin();
    void UnregisterLoginCallback();

    static inline Ref<Cloud> _instance;

    std::unique_ptr<CloudAndroid> _cloudDefault;
    std::unique_ptr<CloudBackend> _cloudBackend;
    Callback<const std::string&> _reboot;
    RoutineHandle _loginWatcher;
    // From a login's start until its answer.
    Lifetime _loginLife;
    // The start-up login's answers so far: the slot's profile and error, and whether the backend's is awaited.
    std::optional<std::pair<std::string, std::string>> _slotAnswer;
    bool _awaitsBackend = false;
    std::string _backendProfile;
};

}  // namespace pelrook
