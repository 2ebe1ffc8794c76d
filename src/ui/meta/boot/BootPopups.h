// The dialogs that the boot may stop on before the first scene: the word that the saved game could not all be read,
// the privacy agreement, the forced update and the operators' message. They look and move like popups but stand on no
// menu stack; each switches the loading screen's camera off while it is up, and on again when it lets the boot go on.
#pragma once

#include "data/SystemMessageConfigs.h"
#include "engine/core/Callback.h"
#include "player/PlayerManager.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class Camera;
class PlayerRewardManager;
class Reward;
class Text;
class UIGameButton;
enum class TransactionReason;
struct MenuEvents;

// Placed in the boot scene, inactive. It tells the player that the saved game could not be read, either in part or
// at all, and which copy of it was taken in its place, before anything else is shown.
class UIProfileNoticePopup : public UIMenuPopup {
public:
    void Init(const Ref<Camera>& loadingPanelCamera, ProfileLoss loss, ProfileCopy restoredFrom, Action onDismiss);

protected:
    void Describe(Fields& fields) override;

private:
    void OnOkClicked();

    Ref<UIGameButton> _okButton;
    Ref<Node> _partLostText;
    Ref<Node> _wholeLostText;
    Ref<Node> _slotTakenText;
    Ref<Node> _backendTakenText;
    Ref<Camera> _loadingPanelCamera;
    Action _onDismiss;
};

// Placed in the boot scene, inactive.
class UIPrivacyPopup : public UIMenuPopup {
public:
    // Shows the popup in place of the loading screen. Agreeing is its only way on.
    void Init(const Ref<Camera>& loadingPanelCamera, Action onAgreed);

protected:
    void Describe(Fields& fields) override;

private:
    void OnAgreeClicked();
    void OnPrivacyLinkClicked();

    Ref<UIGameButton> _agreeButton;
    Ref<UIGameButton> _privacyLinkButton;
    Ref<Camera> _loadingPanelCamera;
    Action _onAgreed;
};

// Placed in the boot scene, inactive. Once shown it never lets the boot go on.
class UIForceUpdatePopup : public UIMenuPopup {
public:
    void Init(const Ref<Camera>& loadingPanelCamera);

protected:
    void Describe(Fields& fields) override;

private:
    void OnUpdateClicked();

    Ref<UIGameButton> _updateButton;
    Ref<Camera> _loadingPanelCamera;
};

// The message counts as seen once it is shown; its gift comes with the tap on its button.
class UISystemMessagePopup : public UIMenuPopup {
public:
    static constexpr const char* Template = "UI/UISystemMessagePopup";

    static Ref<UISystemMessagePopup> Create(const Ref<Node>& parent, const Ref<Camera>& loadingPanelCamera,
                                            const SystemMessageConfig& messageConfig,
                                            PlayerRewardManager& rewardManager, MenuEvents& menuEvents,
                                            Action onDismiss);

protected:
    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    UISystemMessagePopup& Init(const Ref<Camera>& loadingPanelCamera, const SystemMessageConfig& messageConfig,
                               PlayerRewardManager& rewardManager, MenuEvents& menuEvents, Action onDismiss);
    void OnContinueButtonClicked();
    void MaybeHandleRewards();
    void OnRewardMenuClosed(const std::vector<std::shared_ptr<Reward>>& rewards, TransactionReason reason);
    void ResumeFlow();

    Ref<UIGameButton> _continueButton;
    Ref<Text> _titleText;
    Ref<Text> _messageText;
    Ref<Text> _buttonText;
    Ref<Camera> _loadingPanelCamera;
    SystemMessageConfig _messageConfig;
    Ref<PlayerRewardManager> _rewardManager;
    Action _onDismiss;
};

}  // namespace pelrook
