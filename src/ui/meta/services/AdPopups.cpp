/*
 * Bridges the gap between asking for a rewarded video and having one loaded. Open stores the
 * request and listens to the ads controller; a loaded video closes the popup and sends the same
 * request again, while a failure leaves it up with the error. Both handlers rely on what Open
 * stored. The second popup just reports an error handed to it.
 */
#include "ui/meta/services/AdPopups.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "services/ads/GameAdsController.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {

PELROOK_COMPONENT(UILoadingAdMenu);
PELROOK_COMPONENT(UINoAdsAvailablePanel);

void UILoadingAdMenu::Open(GameAdsController& adsController, GameAdsPlacement placement,
                           const RewardContext& rewardContext) {
    _adsController = adsController;
    _requestedPlacement = placement;
    _rewardContext = rewardContext;
    // Both subscriptions hang on this life, so ending it, in Close or in OnPop, drops them
    // together.
    const Tracked* life = _waitLife.Begin();
    adsController.Events.VideoLoadingFailedEvent.Subscribe(life, this, &UILoadingAdMenu::OnVideoLoadingFailed);
    adsController.Events.VideoLoadedEvent.Subscribe(life, this, &UILoadingAdMenu::OnVideoLoaded);
    _messageText->SetText("Loading...");
    Show();
}

void UILoadingAdMenu::Describe(Fields& fields) {
    UIClosablePopup::Describe(fields);
    fields.Child(_messageText, "Message");
    fields.Child(_busySign, "Busy");
}

// Skips the closable popup's own OnCreate, which would also bind the close button to hide and destroy: this one has to
// let go of its events first.
void UILoadingAdMenu::OnCreate() {
    UIMenuPopup::OnCreate();  // NOLINT(bugprone-parent-virtual-call)
    _closeButton->OnClick(this, &UILoadingAdMenu::Close);
    _closeButton->ActivateOnBackKey();
}

// The pop may have to wait its turn, and no video must start meanwhile.
void UILoadingAdMenu::Close() {
    _waitLife.End();
    HideAndDestroyMenu(*this);
}

void UILoadingAdMenu::OnVideoLoaded(const std::string& placementId) {
    if (placementId != ToString(_requestedPlacement)) return;
    // The wait ends before the video is requested, so events raised by that request no longer
    // reach this popup.
    Close();
    _adsController->PlayRewardedVideo(_requestedPlacement, _rewardContext);
}

// A failure does not end the wait: the events stay bound, so if the same placement loads later,
// the popup still closes and asks for the video.
void UILoadingAdMenu::OnVideoLoadingFailed(const std::string& placementId, int errorCode,
                                           const std::string& errorMessage) {
    if (placementId != ToString(_requestedPlacement)) return;
    Log::Warning("OnVideoLoadingFailed() Code: {} - {}", errorCode, errorMessage);
    _messageText->SetText(fmt::format("We weren't able to load the ad.\n\nError: {}\n{}", errorCode, errorMessage));
    _busySign->SetActive(false);
}

// Fills in the text only; showing the panel is left to the caller.
void UINoAdsAvailablePanel::Init(int errorCode, const std::string& errorMessage) {
    _messageText->SetText(
        fmt::format("Something went wrong while showing the ad.\n\nError: {}\n{}", errorCode, errorMessage));
}

void UINoAdsAvailablePanel::Describe(Fields& fields) {
    UIClosablePopup::Describe(fields);
    fields.Child(_messageText, "Message");
}

}  // namespace pelrook
