/*
 * Keeps a chosen index within the options, and builds the list of rows afresh each time it opens.
 * Picking a row closes the list and then goes through SetValue, so ValueChangedEvent is raised
 * only for a real change. Closing destroys the rows, which therefore exist only while the list is
 * open.
 */
#include "engine/ui/Dropdown.h"

#include <utility>

#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/ScrollView.h"

namespace pelrook {

PELROOK_COMPONENT(Dropdown);

void Dropdown::SetOptions(std::vector<std::string> options) {
    Close();
    _options = std::move(options);
    // Fits the kept index to the new options: 4 becomes 2 when three are left. No event is raised.
    SetValueSilently(_value);
}

void Dropdown::SetValue(int index) {
    const int before = _value;
    SetValueSilently(index);
    if (_value != before) ValueChangedEvent.Raise(_value);
}

void Dropdown::SetValueSilently(int index) {
    // The lower bound comes last for the sake of an empty list: its upper bound is -1, which is
    // then raised to 0.
    _value = std::max(std::min(index, static_cast<int>(_options.size()) - 1), 0);
    _label->SetText(_options.empty() ? "" : _options[_value]);
}

void Dropdown::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("Options", _options);
    fields("Value", _value);
    fields.Child(_label, "Label");
    fields.Child(_list, "List");
    fields.Child(_blocker, "List/Blocker");
    fields.Child(_item, "List/Item");
}

void Dropdown::OnCreate() {
    Control::OnCreate();
    _blocker->ClickEvent.Subscribe(this, &Dropdown::Close);
    _item->SetActive(false);
    Close();
    SetValueSilently(_value);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (IsInteractable() && !_options.empty()) Open();
}

void Dropdown::Open() {
    Close();
    _list->SetActive(true);
    for (int index = 0; const std::string& option : _options) {
        const Ref<Node> row = _rows.emplace_back(_item->GetNode().Clone(_item->GetNode().Parent()));
        row->SetActive(true);
        row->GetInChildren<Text>()->SetText(option);
        // The index is captured by value, as the handler runs after the loop has moved on.
        row->Get<Button>()->ClickEvent.Subscribe(this, [this, index] {
            Close();
            SetValue(index);
        });
        ++index;
    }
    // The index is valid here, since a click opens the list only when there are options and _value
    // is clamped to them.
    if (const Ref<ScrollView> view = _list->GetInChildren<ScrollView>()) view->ScrollTo(*_rows[_value]);
}

void Dropdown::Close() {
    _list->SetActive(false);
    for (const Ref<Node>& row : std::exchange(_rows, {})) row->Destroy();
}

}  // namespace pelrook
