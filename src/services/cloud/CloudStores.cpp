/*
 * Adapts the games service to the store interface. A login flow signs in, then loads the slot, and
 * reports the profile or the error of either step through CloudSyncFinishedEvent. Direct loads and
 * saves answer their own handlers instead.
 */
#include "services/cloud/CloudStores.h"

#include "engine/core/Log.h"
#include "services/games/PlatformGameServices.h"

namespace pelrook {

CloudAndroid::CloudAndroid() {
    if (!PlatformGameServices::IsCreated()) Log::Warning("PlatformGameServices must be created before CloudAndroid");
    _playGame = PlatformGameServices::Instance();
}

void CloudAndroid::StartLoginFlow(bool silent) {
    // The event is raised before this returns, so a caller has to subscribe first.
    if (!HasLoggedInOnce()) return OnLoginForSyncFailure("Player not signed int");
    LoginForSync(silent);
}

bool CloudAndroid::IsConnected() const {
    return _playGame->IsLoggedIn();
}

bool CloudAndroid::HasLoggedInOnce() const {
    return _playGame->HasLoggedIn();
}

void CloudAndroid::PrepareCloudFile() {
    _playGame->OpenSavedGame();
}

void CloudAndroid::LoadGame(TextHandler onSuccess, TextHandler onFailure) {
    _playGame->LoadFromCloud(onSuccess, onFailure);
}

void CloudAndroid::SaveGame(const std::string& data, float totalPlaytime, Action onSuccess, TextHandler onFailure) {
    const auto onSaved = [=, this] {
        // The commit has closed the slot.
        PrepareCloudFile();
        // Does not wait for the slot to be open again; a save that comes sooner asks for the
        // opening itself.
        onSuccess();
    };
    _playGame->SaveToCloud(data, TimeSpan::FromSeconds(totalPlaytime), {this, onSaved}, onFailure);
}

void CloudAndroid::LoginForSync(bool silent) {
    _playGame->Login({this, &CloudAndroid::OnLoginForSyncSuccess}, {this, &CloudAndroid::OnLoginForSyncFailure},
                     silent);
}

void CloudAndroid::OnLoginForSyncSuccess() {
    // A failed load ends in the same handler as a failed sign-in, so listeners tell them apart by
    // the error text alone.
    LoadGame({this, [this](const std::string& data) { CloudSyncFinishedEvent.Raise(data, ""); }},
             {this, &CloudAndroid::OnLoginForSyncFailure});
}

void CloudAndroid::OnLoginForSyncFailure(const std::string& error) {
    CloudSyncFinishedEvent.Raise("", error);
}

}  // namespace pelrook
