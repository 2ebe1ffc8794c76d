// Tells the player that a currency is missing, and points to the shop. Closing it keeps it for a later Show.
#pragma once

#include "ui/framework/Popups.h"

namespace pelrook {

class UINotEnoughLootPopup : public UIClosablePopup {
public:
    // The continuation runs as the popup starts to go, unless it was the close button that sent it away.
    static Ref<UINotEnoughLootPopup> Create(const std::string& lootId, Action continuation);
    void Init(const std::string& lootId, Action continuation);

protected:
    Routine PopAnimationCR() override;
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void OnCloseButtonClicked();

    Ref<UIGameButton> _shopButton;
    Ref<Text> _messageText;
    Action _continue;
};

}  // namespace pelrook
