// The main canvas of the scene "Game": the parent of every screen, and what sets up the home screen, the text overlay,
// the notification strip, the wallet and the battle's controller when the scene opens. Its back key asks to quit.
#pragma once

#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class GameController;
class NonLevelQuestManager;
class UIGameButton;
class UIHomePanel;
class UINotificationPanel;
class UITextOverlayPanel;

// Asks before the game closes. It stays for the next back key.
class UIQuitAppPopup : public UIMenuPopup {
protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<UIGameButton> _closeButton;
    Ref<UIGameButton> _quitButton;
};

// Slides a notification in from above its resting place, one at a time.
class UIMenuHudNotification : public Component {
public:
    void Init(NonLevelQuestManager& nonLevelQuestManager);
    void ShowNotification(UINotificationPanel& panel);

protected:
    void Describe(Fields& fields) override;

private:
    Routine Animate(Ref<UINotificationPanel> panel);

    Ref<Node> _mainPanel;
    NonLevelQuestManager* _nonLevelQuestManager = nullptr;
    float _widgetHeight = 0;
    float _defaultY = 0;
    Sequence _sequence;
};

class UIAppCanvas : public Component {
protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<UIHomePanel> _home;
    Ref<UITextOverlayPanel> _textOverlayPanel;
    Ref<UIMenuHudNotification> _notificationHud;
    Ref<Node> _lootBars;
    Ref<UIQuitAppPopup> _quitAppPanel;
    Ref<GameController> _gameController;
};

}  // namespace pelrook
