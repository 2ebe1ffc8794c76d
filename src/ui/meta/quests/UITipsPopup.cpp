/*
 * Fills a closable popup with the hints of one quest. Create loads the template and then runs
 * Init, which joins the hints and falls back on a fixed text when there are none.
 */
#include "ui/meta/quests/UITipsPopup.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "player/quests/Quest.h"

namespace pelrook {

PELROOK_COMPONENT(UITipsPopup);

Ref<UITipsPopup> UITipsPopup::Create(const Quest& quest) {
    Ref<UITipsPopup> popup = CreateFrom<UITipsPopup>(Template);
    popup->Init(quest);
    return popup;
}

void UITipsPopup::Describe(Fields& fields) {
    UIClosablePopup::Describe(fields);
    fields.Child(_messageText, "Message");
}

std::string UITipsPopup::JoinHints(const Quest& quest) {
    std::string text = quest.GetHint1();
    for (const std::string& hint : {quest.GetHint2(), quest.GetHint3()}) {
        // Hints A, empty and C give A, one blank line, C.
        if (!hint.empty()) text += "\n\n" + hint;
    }
    return text;
}

void UITipsPopup::Init(const Quest& quest) {
    std::string text = JoinHints(quest);
    // True only when all three hints are empty.
    if (text.empty()) {
        Log::Warning("No hint for quest: {}", quest.Id());
        text = NoHintText;
    }
    _messageText->SetText(std::move(text));
}

}  // namespace pelrook
