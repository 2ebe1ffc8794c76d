/*
 * Fills the standard dialogs with texts and actions and leads their button taps to those actions.
 * Describe finds the child nodes by path; OnCreate and Init then use these references unchecked,
 * so a dialog must be created before Init. The derived dialogs run their base's Describe first
 * and, where they extend it, its Init. A tap that leads to a caller's action must pass a HasFocus
 * check, which fails once the dialog has left the top of its stack.
 */
#include "ui/framework/Popups.h"

#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/InputField.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {

PELROOK_COMPONENT(UIClosablePopup);
PELROOK_COMPONENT(UIMessagePopup);
PELROOK_COMPONENT(UIConfirmationPopup);
PELROOK_COMPONENT(UIInputPopup);
PELROOK_COMPONENT(UIChangeWorldPopup);

void UIClosablePopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_closeButton, "Close");
    fields.Child(_titleText, "Ribbon/Title");
}

void UIClosablePopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _closeButton->OnClick(this, &UIMenu::HideAndDestroy);
    _closeButton->ActivateOnBackKey();
}

void UIMessagePopup::Init(std::string title, std::string message) {
    _titleText->SetText(std::move(title));
    _messageText->SetText(std::move(message));
}

void UIMessagePopup::Describe(Fields& fields) {
    UIClosablePopup::Describe(fields);
    fields.Child(_messageText, "Message");
}

void UIConfirmationPopup::Init(std::string title, std::string message, std::string buttonLabel, Action onContinue,
                               bool isNegative) {
    UIMessagePopup::Init(std::move(title), std::move(message));
    _buttonLabelText->SetText(std::move(buttonLabel));
    _onContinue = std::move(onContinue);
    // A repeated Init replaces the action above while this binding stays single, so one tap still
    // runs one action.
    _confirmationButton->OnClick(this, &UIConfirmationPopup::OnConfirmed);
    _confirmationButton->SetEnabledSprite(isNegative ? "UI/btn_red" : "UI/btn_selection");
}

void UIConfirmationPopup::Describe(Fields& fields) {
    UIMessagePopup::Describe(fields);
    fields.Child(_confirmationButton, "Confirm");
    fields.Child(_buttonLabelText, "Confirm/Label");
}

// A dialog that is already fading out no longer confirms.
void UIConfirmationPopup::OnConfirmed() {
    if (HasFocus()) _onContinue();
}

void UIInputPopup::Init(std::string title, std::string message, std::string buttonLabel,
                        Callback<const std::string&> onContinue, bool isNegativeAction, bool isDigitsOnly) {
    // The base gets Submit as its action: a tap goes through OnConfirmed to Submit, while the
    // field's own submit event, bound below, calls Submit directly.
    UIConfirmationPopup::Init(std::move(title), std::move(message), std::move(buttonLabel),
                              {this, &UIInputPopup::Submit}, isNegativeAction);
    _onText = std::move(onContinue);
    _inputText->SetText("");
    _inputText->Content = isDigitsOnly ? InputContent::Digits : InputContent::LettersAndDigits;
    _inputText->SubmitEvent.Subscribe(this, &UIInputPopup::Submit);
}

void UIInputPopup::Describe(Fields& fields) {
    UIConfirmationPopup::Describe(fields);
    fields.Child(_inputText, "Input");
}

void UIInputPopup::OnPush() {
    // OnPush comes before the push animation, so the field is already active while the popup fades
    // in.
    _inputText->Activate();
}

void UIInputPopup::Submit() {
    // The field's submit event does not pass through OnConfirmed, so the focus is checked here as
    // well.
    if (!HasFocus()) return;
    // The tap on the button took the keyboard away, and the player may not have finished.
    _inputText->Activate();
    // The callback gets a copy, so the text outlives any change the callback makes to the field.
    if (!_inputText->GetText().empty()) _onText(std::string(_inputText->GetText()));
}

void UIChangeWorldPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    // This popup binds its own title and message, and needs no "Close" child, because it does not
    // derive from UIClosablePopup.
    fields.Child(_titleLabel, "Ribbon/Title");
    fields.Child(_messageLabel, "Message");
    fields.Child(_cancelButton, "Cancel");
    fields.Child(_okButton, "OK");
}

void UIChangeWorldPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _cancelButton->OnClick(this, &UIMenu::Hide);
    _cancelButton->ActivateOnBackKey();
    _okButton->OnClick(this, &UIChangeWorldPopup::OnOKButtonClicked);
}

void UIChangeWorldPopup::Init(Action okAction, std::string title, std::string message) {
    _okAction = std::move(okAction);
    _titleLabel->SetText(std::move(title));
    _messageLabel->SetText(std::move(message));
}

// The action may show another screen, so the popup leaves the top first. A second tap while it fades acts no more.
void UIChangeWorldPopup::OnOKButtonClicked() {
    if (!HasFocus()) return;
    Hide();
    // An empty action is allowed: OK then only hides the popup.
    if (_okAction) _okAction();
}

}  // namespace pelrook
