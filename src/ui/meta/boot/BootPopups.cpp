/*
 * Runs the popups that can interrupt the boot. Their Init methods share a pattern: switch the
 * loading panel's camera off, wire the buttons and activate the popup. Those that can be dismissed
 * hide themselves, switch the camera back on and only then call the callback that lets the boot
 * continue. The update popup has no such way out, and the system message may first credit a gift
 * and wait for the reward menu to close.
 */
#include "ui/meta/boot/BootPopups.h"

#include "app/App.h"
#include "common/events/AppEvents.h"
#include "common/events/MenuEvents.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "player/Player.h"
#include "player/account/SystemMessageManager.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/TransactionReason.h"
#include "ui/framework/UIGameButton.h"
#include "ui/meta/rewards/IRewardsController.h"

namespace pelrook {
namespace {

// A null camera is accepted, so a popup can be shown without a loading panel behind it.
void SwitchCamera(const Ref<Camera>& camera, bool on) {
    if (camera) camera->SetEnabled(on);
}

}  // namespace

PELROOK_COMPONENT(UIProfileNoticePopup);
PELROOK_COMPONENT(UIPrivacyPopup);
PELROOK_COMPONENT(UIForceUpdatePopup);
PELROOK_COMPONENT(UISystemMessagePopup);

// Shows one of four texts. A restored copy takes precedence over the kind of loss: Whole with Slot
// shows only the slot text, while Whole with Stored shows only the whole-loss text. With Stored,
// any loss other than Whole counts as a partial one.
void UIProfileNoticePopup::Init(const Ref<Camera>& loadingPanelCamera, ProfileLoss loss, ProfileCopy restoredFrom,
                                Action onDismiss) {
    _loadingPanelCamera = loadingPanelCamera;
    SwitchCamera(_loadingPanelCamera, false);
    _onDismiss = std::move(onDismiss);
    const bool isRestored = restoredFrom != ProfileCopy::Stored;
    _partLostText->SetActive(!isRestored && loss != ProfileLoss::Whole);
    _wholeLostText->SetActive(!isRestored && loss == ProfileLoss::Whole);
    _slotTakenText->SetActive(restoredFrom == ProfileCopy::Slot);
    _backendTakenText->SetActive(restoredFrom == ProfileCopy::Backend);
    _okButton->OnClick(this, &UIProfileNoticePopup::OnOkClicked);
    SetActive(true);
    StartRoutine(PushAnimationCR(false));
}

void UIProfileNoticePopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_okButton, "Understood");
    fields.Child(_partLostText, "PartLost");
    fields.Child(_wholeLostText, "WholeLost");
    fields.Child(_slotTakenText, "RestoredFromSlot");
    fields.Child(_backendTakenText, "RestoredFromBackend");
}

// The callback comes last because the boot goes on from it, and by then the popup is hidden and
// the loading camera is on again. An empty callback is allowed.
void UIProfileNoticePopup::OnOkClicked() {
    SetActive(false);
    SwitchCamera(_loadingPanelCamera, true);
    if (_onDismiss) _onDismiss();
}

// Agreeing is the only way on: the link button opens the policy and leaves the popup up, with the
// camera still off.
void UIPrivacyPopup::Init(const Ref<Camera>& loadingPanelCamera, Action onAgreed) {
    _loadingPanelCamera = loadingPanelCamera;
    SwitchCamera(_loadingPanelCamera, false);
    _onAgreed = std::move(onAgreed);
    _agreeButton->OnClick(this, &UIPrivacyPopup::OnAgreeClicked);
    _privacyLinkButton->OnClick(this, &UIPrivacyPopup::OnPrivacyLinkClicked);
    SetActive(true);
    StartRoutine(PushAnimationCR(false));
}

void UIPrivacyPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_agreeButton, "Agree");
    fields.Child(_privacyLinkButton, "PrivacyLink");
}

void UIPrivacyPopup::OnAgreeClicked() {
    App& app = App::Instance();
    // Raised before the flag is set and saved, so a listener should take the event itself as the
    // agreement and not read the player's flag.
    app.Events().PrivacyAcceptedEvent.Raise();
    // Kept at once, so that a game closed before its next save does not ask again.
    app.GetPlayer().SetPrivacyPolicyAgreementAccepted(true);
    app.GetPlayer().Save();
    SetActive(false);
    SwitchCamera(_loadingPanelCamera, true);
    if (_onAgreed) _onAgreed();
}

void UIPrivacyPopup::OnPrivacyLinkClicked() {
    // The address from the app config is used first; the one in the settings is the fallback
    // handed to GetValue.
    Device::OpenLink(
        App::Instance().Configs().App.GetValue(AppConfigKey::PrivacyUrl, Settings::GetString("Links.Privacy")));
}

// Takes no callback and never switches the camera back on, so the boot cannot pass this popup. A
// player who returns from the store without updating finds it still there.
void UIForceUpdatePopup::Init(const Ref<Camera>& loadingPanelCamera) {
    _loadingPanelCamera = loadingPanelCamera;
    SwitchCamera(_loadingPanelCamera, false);
    _updateButton->OnClick(this, &UIForceUpdatePopup::OnUpdateClicked);
    SetActive(true);
    StartRoutine(PushAnimationCR(false));
}

void UIForceUpdatePopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_updateButton, "Update");
}

void UIForceUpdatePopup::OnUpdateClicked() {
    Device::OpenLink(GameConstant::StoreURL_Android());
}

// A missing template throws instead of returning null, since without a popup nothing would call
// onDismiss and the boot would wait for good.
Ref<UISystemMessagePopup> UISystemMessagePopup::Create(const Ref<Node>& parent, const Ref<Camera>& loadingPanelCamera,
                                                       const SystemMessageConfig& messageConfig,
                                                       PlayerRewardManager& rewardManager, MenuEvents& menuEvents,
                                                       Action onDismiss) {
    const Ref<UISystemMessagePopup> popup = Instantiate<UISystemMessagePopup>(Template, parent);
    if (!popup) throw std::runtime_error(std::string("There is no screen ") + Template);
    return popup->Init(loadingPanelCamera, messageConfig, rewardManager, menuEvents, std::move(onDismiss));
}

// Prepares and activates the popup but, unlike the other Init methods here, leaves the push
// animation to OnStart. The reward manager is used again when the player continues, so it has to
// live at least that long.
UISystemMessagePopup& UISystemMessagePopup::Init(const Ref<Camera>& loadingPanelCamera,
                                                 const SystemMessageConfig& messageConfig,
                                                 PlayerRewardManager& rewardManager, MenuEvents& menuEvents,
                                                 Action onDismiss) {
    _loadingPanelCamera = loadingPanelCamera;
    _messageConfig = messageConfig;
    _rewardManager = rewardManager;
    _onDismiss = std::move(onDismiss);
    SwitchCamera(_loadingPanelCamera, false);
    _titleText->SetText(_messageConfig.Title);
    _messageText->SetText(_messageConfig.Message);
    // An empty button text keeps the label from the template.
    if (!_messageConfig.Button.empty()) _buttonText->SetText(_messageConfig.Button);
    _continueButton->OnClick(this, &UISystemMessagePopup::OnContinueButtonClicked);
    // Subscribed before Continue can be pressed, so the closing of the gift's reveal cannot be
    // missed.
    menuEvents.RewardMenuClosedEvent.Subscribe(this, &UISystemMessagePopup::OnRewardMenuClosed);
    // A message is kept as seen at once; one with a gift only with the gift, so that a game closed before the player
    // goes on shows it again and credits it then.
    if (_messageConfig.LootId.empty()) {
        App::Instance().GetPlayer().SystemMessages().OnMessageSeen(_messageConfig.Id);
        App::Instance().GetPlayer().Save();
    }
    SetActive(true);
    return *this;
}

void UISystemMessagePopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_continueButton, "Continue");
    fields.Child(_titleText, "Ribbon/Title");
    fields.Child(_messageText, "Message");
    fields.Child(_buttonText, "Continue/Label");
}

void UISystemMessagePopup::OnStart() {
    StartRoutine(PushAnimationCR(false));
}

// The popup is only hidden, not destroyed, because it still has to hear that the reward menu
// closed. The loading camera stays off until ResumeFlow.
void UISystemMessagePopup::OnContinueButtonClicked() {
    if (!_messageConfig.URLAndroid.empty()) Device::OpenLink(_messageConfig.URLAndroid);
    SetActive(false);
    MaybeHandleRewards();
}

// The gift is credited before it is shown, and the boot waits for the reveal to close.
void UISystemMessagePopup::MaybeHandleRewards() {
    // Without a gift there is no reveal to wait for, and Init has already marked the message as
    // seen.
    if (_messageConfig.LootId.empty()) return ResumeFlow();
    // Shared, because the same reward object is handed both to the manager that credits it and to
    // the controller that shows it.
    const auto gift =
        std::make_shared<RewardLoot>(LootProfile::Create(_messageConfig.LootId, _messageConfig.LootAmount));
    App::Instance().GetPlayer().SystemMessages().OnMessageSeen(_messageConfig.Id);
    _rewardManager->Redeem(gift, TransactionReason::remoteReward);
    // The reveal is created under the popup's parent, since the popup itself is inactive by now
    // and would hide any child.
    CreateRewardsController(GetNode().Parent()).Show({gift}, {}, "", TransactionReason::remoteReward);
}

// Other reward menus may raise this event too, so the reason picks out the gift's own reveal. It
// must match the reason passed to Show in MaybeHandleRewards; if the two differed, the boot would
// never resume.
void UISystemMessagePopup::OnRewardMenuClosed(const std::vector<std::shared_ptr<Reward>>&, TransactionReason reason) {
    if (reason == TransactionReason::remoteReward) ResumeFlow();
}

// The shared end of both paths, reached directly for a plain message and through the closing of
// the reveal for one with a gift. The camera is on again before the callback runs.
void UISystemMessagePopup::ResumeFlow() {
    SwitchCamera(_loadingPanelCamera, true);
    if (_onDismiss) _onDismiss();
}

}  // namespace pelrook
