/*
 * Joins the games service's slot and the backend into one login and one save. The start-up login
 * collects up to two answers, in either order, in _slotAnswer and _awaitsBackend, and FinishLogin
 * raises the event once nothing more is awaited. The subscriptions made for it hang on _loginLife,
 * which ends before the event is raised or when a new login starts.
 */
#include "services/cloud/Cloud.h"

#include "player/profile/PlayerProfile.h"
#include "services/cloud/CloudBackend.h"

namespace pelrook {

Cloud::Cloud(const AppConfigs& appConfigs, Callback<const std::string&> reboot)
    : _cloudDefault(std::make_unique<CloudAndroid>()),
      _cloudBackend(std::make_unique<CloudBackend>(appConfigs)),
      _reboot(std::move(reboot)) {
    _instance = this;
}

// Defined here because the header only declares CloudAndroid and CloudBackend, and unique_ptr
// needs the complete types to delete them.
Cloud::~Cloud() = default;

const CloudUser* Cloud::CurrentUser() const {
    return _cloudBackend->CurrentUser();
}

std::string Cloud::GetBackendId() const {
    return CurrentUser() ? CurrentUser()->BackendId : "";
}

bool Cloud::IsConnected() const {
    return _cloudDefault->IsConnected();
}

bool Cloud::IsBackendConnected() const {
    return _cloudBackend->IsConnected();
}

// Without the slot, the answer comes once the backend's login has ended.
void Cloud::SilentLoginAndProfileFetch(bool readBackendRecord) {
    UnregisterLoginCallback();
    const Tracked* login = _loginLife.Begin();
    const bool asksSlot = _cloudDefault->HasLoggedInOnce() || _cloudDefault->IsConnected();
    _slotAnswer.reset();
    // A player who never signed in to the games service is given an empty slot answer in advance,
    // so only the backend is waited for.
    if (!asksSlot) _slotAnswer.emplace();
    _awaitsBackend = readBackendRecord || !asksSlot;
    _backendProfile.clear();
    // Subscribing comes after the state is set and before either login starts, because both stores
    // can raise their event before the call returns: the backend when it is switched off, the slot
    // when there was no earlier sign-in.
    _cloudBackend->CloudSyncFinishedEvent.Subscribe(login, this, &Cloud::OnBackendAnswered);
    if (asksSlot) {
        _cloudDefault->CloudSyncFinishedEvent.Subscribe(login, this, &Cloud::OnSlotAnswered);
        _loginWatcher = Routines::Start(this, GiveUpLoginCR());
        _cloudDefault->StartLoginFlow(true);
    }
    // Runs even when the record is not wanted, since saves are uploaded only while logged in.
    _cloudBackend->Login(readBackendRecord);
}

void Cloud::SyncProgression() {
    _cloudDefault->LoadGame({this, [this](const std::string& data) { CloudSyncFinishedEvent.Raise(data, ""); }},
                            {this, [this](const std::string& error) { CloudSyncFinishedEvent.Raise("", error); }});
}

bool Cloud::CompareProfileAndMaybeReboot(const std::string& cloudProfileData, float localTimePlayed) {
    if (cloudProfileData.empty()) return false;
    const std::optional<PlayerProfile> profile = PlayerProfile::Parse(cloudProfileData);
    // Only strictly more play time counts: 3600 seconds in the cloud against 3599 here reboots,
    // 3600 against 3600 does not. A text that cannot be parsed never replaces the local profile.
    const bool isAhead = profile && localTimePlayed < static_cast<float>(profile->Stats.TimePlayedSec);
    if (isAhead) _reboot(cloudProfileData);
    return isAhead;
}

void Cloud::PrepareCloudFile() {
    _cloudDefault->PrepareCloudFile();
}

void Cloud::SaveGame(const std::string& data, float totalPlaytime) {
    _cloudDefault->SaveGame(data, totalPlaytime, {}, {});
    _cloudBackend->SaveGame(data, totalPlaytime, {}, {});
}

void Cloud::QuickLogin() {
    _cloudBackend->QuickLogin();
}

void Cloud::PlatformGamesLoginAndSync() {
    _cloudDefault->FirstLoginWithCloudSync();
}

// The backend's login watches itself, but a games service that never answers would hold up the boot for good.
Routine Cloud::GiveUpLoginCR() {
    co_await Seconds(CloudIdentityAPI::TimeoutSeconds);
    OnSlotAnswered("", "The games service did not answer");
}

void Cloud::OnSlotAnswered(const std::string& profile, const std::string& error) {
    // Stopped at once, or the watcher could replace a good answer with its error while the backend
    // is still awaited.
    _loginWatcher.Stop();
    _slotAnswer.emplace(profile, error);
    FinishLogin();
}

void Cloud::OnBackendAnswered(const std::string& profile, const std::string&) {
    _backendProfile = profile;
    _awaitsBackend = false;
    FinishLogin();
}

void Cloud::FinishLogin() {
    if (!_slotAnswer || _awaitsBackend) return;
    // Taken out and cleared in one step, so a further call finds no answer and raises nothing. The
    // local copies stay valid if a handler starts another login, and unregistering before the
    // event keeps that new login from being ended here.
    const auto [profile, error] = *std::exchange(_slotAnswer, std::nullopt);
    UnregisterLoginCallback();
    CloudSyncFinishedEvent.Raise(profile, error);
}

void Cloud::UnregisterLoginCallback() {
    _loginWatcher.Stop();
    _loginLife.End();
}

}  // namespace pelrook
