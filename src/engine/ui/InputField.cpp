/*
 * Holds a line of text, edits it from key and typing events, and places the label and caret each
 * frame. Every edit goes through SetText, which keeps the label, the placeholder and the blink
 * timer in step with _text. Typed characters are filtered by kind and length, but text given to
 * SetText directly is not.
 */
#include "engine/ui/InputField.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/InputRouter.h"

namespace pelrook {
namespace {

constexpr double BlinkSeconds = 1;

}  // namespace

PELROOK_COMPONENT(InputField);

void InputField::SetText(std::string text) {
    _text = std::move(text);
    _label->SetText(_text);
    if (_placeholder) _placeholder->SetActive(_text.empty());
    // Restarts the blink, so the caret is lit for the first half second after an edit.
    _lastEditTime = Clock::RealTime();
}

void InputField::Activate() {
    // Calling this while the field is off only leaves a note; OnEnable then calls it again, which
    // clears the note and takes the focus.
    _isActivationDue = !IsLive();
    if (IsLive()) InputRouter::Get().SetFocus(this);
}

void InputField::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("Content", Content);
    fields("MaxLength", MaxLength);
    fields("Text", _text);
    fields.Child(_label, "Text");
    fields.Child(_caret, "Caret");
    fields.OptionalChild(_placeholder, "Placeholder");
}

void InputField::OnEnable() {
    Control::OnEnable();
    // Brings the label and placeholder into line with the text that the template gave.
    SetText(_text);
    if (_isActivationDue) Activate();
}

// A line that is too long slides left, so that its end stays in view.
void InputField::OnLateUpdate() {
    Control::OnLateUpdate();
    Node& line = _label->GetNode();
    const float width = _text.empty() ? 0 : _label->TextRect().Width();
    const Rect room = line.Parent()->LocalRect();
    // In a room from 0 to 200 with a caret 4 wide, a text of 100 ends at 100 and starts at 0. One
    // of 250 ends at 196, leaving space for the caret, and starts at -54.
    const float end = std::min(room.Min.x + width, room.Max.x - _caret->Size().x);
    line.SetLocalX(end - width);
    _caret->SetLocalX(end);
    const bool isLit = std::fmod(Clock::RealTime() - _lastEditTime, BlinkSeconds) < BlinkSeconds / 2;
    _caret->SetActive(HasFocus() && IsInteractable() && isLit);
}

void InputField::OnKey(Key key) {
    if (!IsInteractable()) return;
    if (key == Key::Backspace && !_text.empty()) SetText(_text.substr(0, _text.size() - 1));
    if (key == Key::Enter) SubmitEvent.Raise();
}

void InputField::OnTyped(std::string_view typed) {
    if (!IsInteractable()) return;
    std::string text = _text;
    for (const char character : typed) {
        // With digits only, a MaxLength of 4 and "12" present, typing "3a45" gives "1234": the
        // letter is dropped, and the 5 finds no room.
        if (Accepts(character) && std::ssize(text) < MaxLength) text += character;
    }
    SetText(std::move(text));
}

bool InputField::Accepts(char character) const {
    const bool isLetter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    return (character >= '0' && character <= '9') || (isLetter && Content == InputContent::LettersAndDigits);
}

}  // namespace pelrook
