// The general dialogs. Create one, Init it and Show it; its close button destroys it. Confirming does not close it: the
// caller's action decides. The one question about changing worlds is the exception, below.
#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class InputField;
class Text;
class UIGameButton;

// A popup made from the piece "UI/Kit/Popup" that its close button destroys.
class UIClosablePopup : public UIMenuPopup {
protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

    Ref<UIGameButton> _closeButton;
    Ref<Text> _titleText;
};

class UIMessagePopup : public UIClosablePopup {
public:
    static Ref<UIMessagePopup> Create() { return CreateFrom<UIMessagePopup>("UI/MessagePopup"); }

    void Init(std::string title, std::string message);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _messageText;
};

class UIConfirmationPopup : public UIMessagePopup {
public:
    static Ref<UIConfirmationPopup> Create() { return CreateFrom<UIConfirmationPopup>("UI/ConfirmationPopup"); }

    // A negative action gets a red button.
    void Init(std::string title, std::string message, std::string buttonLabel, Action onContinue, bool isNegative);

protected:
    void Describe(Fields& fields) override;

private:
    void OnConfirmed();

    Ref<UIGameButton> _confirmationButton;
    Ref<Text> _buttonLabelText;
    Action _onContinue;
};

class UIInputPopup : public UIConfirmationPopup {
public:
    static Ref<UIInputPopup> Create() { return CreateFrom<UIInputPopup>("UI/UIInputPopup"); }

    // The action is not called for an empty field.
    void Init(std::string title, std::string message, std::string buttonLabel, Callback<const std::string&> onContinue,
              bool isNegativeAction, bool isDigitsOnly);

protected:
    void Describe(Fields& fields) override;
    void OnPush() override;

private:
    void Submit();

    Ref<InputField> _inputText;
    Callback<const std::string&> _onText;
};

// Whether to go to another world. Either answer hides it and keeps it; OK then runs the action.
class UIChangeWorldPopup : public UIMenuPopup {
public:
    static Ref<UIChangeWorldPopup> Create() { return CreateFrom<UIChangeWorldPopup>("UI/UIChangeWorldPopup"); }

    void Init(Action okAction, std::string title, std::string message);
    void OnOKButtonClicked();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<Text> _titleLabel;
    Ref<Text> _messageLabel;
    Ref<UIGameButton> _cancelButton;
    Ref<UIGameButton> _okButton;
    Action _okAction;
};

}  // namespace pelrook
