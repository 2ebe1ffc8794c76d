// One line that the player types into, shown by the child Text. The child Caret blinks at its end, and the optional
// child Placeholder shows while it is empty.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Control.h"

namespace pelrook {

class Text;

PELROOK_ENUM(InputContent, LettersAndDigits, Digits);

class InputField : public Control {
public:
    // What can be typed or pasted; other characters are dropped.
    InputContent Content = InputContent::LettersAndDigits;
    int MaxLength = 64;

    // The player pressed Enter.
    Event<> SubmitEvent;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    // Takes the keyboard, as a tap on it does; an inactive field takes it when it is next switched on.
    void Activate();

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnKey(Key key) override;
    void OnTyped(std::string_view typed) override;

private:
    bool Accepts(char character) const;

    Ref<Text> _label;
    Ref<Node> _caret;
    Ref<Node> _placeholder;
    std::string _text;
    double _lastEditTime = 0;
    bool _isActivationDue = false;
};

}  // namespace pelrook
