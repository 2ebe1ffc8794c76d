// The hints of one quest, opened from the quest's row: what the quest asks for, and where its monster and its weapon
// are found.
#pragma once

#include <string>

#include "ui/framework/Popups.h"

namespace pelrook {

class Quest;
class Text;

class UITipsPopup : public UIClosablePopup {
public:
    static constexpr const char* Template = "UI/UITipsPopup";
    static constexpr const char* NoHintText =
        "Oops, seems like we forgot something for this challenge.\n\nContact us through the settings menu if you have "
        "a question.";

    // The caller shows it.
    static Ref<UITipsPopup> Create(const Quest& quest);

    void Init(const Quest& quest);

    // The quest's hints, a blank line apart. An empty first hint still leaves the blank line before the second.
    static std::string JoinHints(const Quest& quest);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _messageText;
};

}  // namespace pelrook
