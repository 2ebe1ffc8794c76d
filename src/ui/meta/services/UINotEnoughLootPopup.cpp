/*
 * Fills a popup that names a missing currency and offers the shop. Init stores a continuation and
 * binds the shop button to a plain Hide, so that button opens nothing itself: what follows is
 * whatever the continuation does when PopAnimationCR runs. The close button leaves by the same
 * Hide but empties the continuation first.
 */
#include "ui/meta/services/UINotEnoughLootPopup.h"

#include "app/App.h"
#include "data/GameConfigs.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {

PELROOK_COMPONENT(UINotEnoughLootPopup);

Ref<UINotEnoughLootPopup> UINotEnoughLootPopup::Create(const std::string& lootId, Action continuation) {
    auto popup = CreateFrom<UINotEnoughLootPopup>("UI/NotEnoughLootPopup");
    popup->Init(lootId, std::move(continuation));
    return popup;
}

void UINotEnoughLootPopup::Init(const std::string& lootId, Action continuation) {
    _continue = std::move(continuation);
    const LootConfig* loot = App::Instance().Configs().Loots.Get(lootId);
    // An id without a config row is shown as it is, so both texts still name something.
    const std::string& title = loot ? loot->Title : lootId;
    _titleText->SetText("MISSING " + title);
    _messageText->SetText("Want more " + title + "?\nVisit the shop!");
    _shopButton->OnClick(this, &UIMenu::Hide);
}

Routine UINotEnoughLootPopup::PopAnimationCR() {
    _continue();
    co_await UIMenuPopup::PopAnimationCR();
}

void UINotEnoughLootPopup::Describe(Fields& fields) {
    UIClosablePopup::Describe(fields);
    fields.Child(_shopButton, "Shop");
    fields.Child(_messageText, "Message");
}

// Skips the closable popup's own OnCreate, which would also bind the close button to hide and destroy: this one forgets
// what was to follow and only hides.
void UINotEnoughLootPopup::OnCreate() {
    UIMenuPopup::OnCreate();  // NOLINT(bugprone-parent-virtual-call)
    _closeButton->OnClick(this, &UINotEnoughLootPopup::OnCloseButtonClicked);
    _closeButton->ActivateOnBackKey();
}

void UINotEnoughLootPopup::OnCloseButtonClicked() {
    // Cleared before Hide, because the pop animation calls whatever _continue holds by then.
    _continue = {};
    Hide();
}

}  // namespace pelrook
