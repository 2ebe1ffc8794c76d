/*
 * Runs one cloud reading at a time behind an overlay with moving dots. SyncProgression opens the
 * overlay, subscribes to the cloud's answer and starts the reading; the answer, the cancel button
 * or the timeout in OnUpdate then ends it. These endings go through Hide, which also drops the
 * subscription, except when the answer restarts the game.
 */
#include "ui/meta/boot/UINetworkLoadingPanel.h"

#include "app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "services/cloud/Cloud.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {

PELROOK_COMPONENT(UINetworkLoadingPanel);

void UINetworkLoadingPanel::SyncProgression() {
    SetActive(true);
    if (_isOpen) return;
    Init();
    Cloud& cloud = Cloud::Instance();
    // Subscribed before the sync starts, so that an answer raised during the call itself is not
    // missed.
    cloud.CloudSyncFinishedEvent.Subscribe(_syncLife.Begin(), this, &UINetworkLoadingPanel::OnCloudSyncFinished);
    cloud.SyncProgression();
}

void UINetworkLoadingPanel::Init(const Action&) {
    if (!_isOpen) {
        SetActive(true);
        _loadingAnimLabel->SetText(_dotStrings[0]);
        _dotCount = 0;
    }
    // Calling Init on an open overlay only gives it a fresh six seconds; the dots go on from where
    // they are.
    _openTimer = 0;
    _isOpen = true;
}

// A reply that comes later finds nobody listening.
void UINetworkLoadingPanel::Hide() {
    _isOpen = false;
    _syncLife.End();
    SetActive(false);
}

void UINetworkLoadingPanel::Describe(Fields& fields) {
    fields.Child(_cancelButton, "Cancel");
    fields.Child(_loadingAnimLabel, "Dots");
}

void UINetworkLoadingPanel::OnCreate() {
    _cancelButton->OnClick(this, &UINetworkLoadingPanel::Hide);
}

void UINetworkLoadingPanel::OnUpdate() {
    if (!_isOpen) return;
    _dotAnimTimer += Clock::DeltaTime();
    if (_dotAnimTimer >= DotSeconds) {
        _dotAnimTimer = 0;
        // The count is raised first: from 0 the texts run \"..\", \"...\", empty, and at 4 % 4
        // back to \".\".
        _loadingAnimLabel->SetText(_dotStrings[++_dotCount % _dotStrings.size()]);
    }
    _openTimer += Clock::DeltaTime();
    if (_openTimer >= TimeoutSeconds) {
        _openTimer = 0;
        Timeout();
    }
}

void UINetworkLoadingPanel::OnCloudSyncFinished(const std::string& cloudProfile, const std::string&) {
    Cloud& cloud = Cloud::Instance();
    if (!cloudProfile.empty()) {
        // The local play time goes along as the measure that the cloud's copy is compared with.
        const float played = App::Instance().GetPlayer().StatsManager().GetTimePlayedSec();
        // The game restarts with the newer profile, and this overlay goes with it.
        if (cloud.CompareProfileAndMaybeReboot(cloudProfile, played)) return;
    }
    cloud.PrepareCloudFile();
    Hide();
}

void UINetworkLoadingPanel::Timeout() {
    if (!_isOpen) return;
    Log::Warning("UINetworkLoadingPanel (SyncProgression) as timed out!");
    Hide();
}

}  // namespace pelrook
