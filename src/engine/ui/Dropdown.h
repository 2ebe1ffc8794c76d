// A choice among texts. The child Label shows the chosen one. A click opens the child List, which holds a copy of its
// button Item for each option and is closed by its button Blocker.
#pragma once

#include <string>

#include "engine/ui/Button.h"

namespace pelrook {

class Text;

class Dropdown : public Control {
public:
    Event<int> ValueChangedEvent;

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);

    // The index of the chosen option, clamped to those there are.
    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueSilently(int index);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnPointerClick(const PointerEvent& pointer) override;

private:
    void Open();
    void Close();

    Ref<Text> _label;
    Ref<Node> _list;
    Ref<Button> _blocker;
    Ref<Button> _item;
    std::vector<Ref<Node>> _rows;
    std::vector<std::string> _options;
    int _value = 0;
};

}  // namespace pelrook
