/*
 * Sets up the game scene's shared interface and then shows the home screen. The canvas's OnCreate
 * makes sure that there is a player and passes it, or its managers, to the battle controller,
 * effects and notifications; OnStart shows the home screen after that. Each frame OnUpdate looks
 * for a back key that nothing else took. The quit popup and the sliding notification strip work on
 * their own once they are set up.
 */
#include "ui/meta/home/UIAppCanvas.h"

#include "app/App.h"
#include "battle/GameController.h"
#include "common/events/MenuEvents.h"
#include "common/utils/ScreenAdaptation.h"
#include "effects/MenuFXManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "player/Player.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/BackKey.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/framework/UITextOverlayPanel.h"
#include "ui/framework/Widgets.h"
#include "ui/meta/home/UIHomePanel.h"

namespace pelrook {
namespace {

constexpr float SlideSeconds = 0.25f;
constexpr float ShownSeconds = 2;

}  // namespace

PELROOK_COMPONENT(UIQuitAppPopup);
PELROOK_COMPONENT(UIMenuHudNotification);
PELROOK_COMPONENT(UIAppCanvas);

void UIQuitAppPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_closeButton, "Close");
    fields.Child(_quitButton, "Quit");
}

void UIQuitAppPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _closeButton->OnClick(this, &UIQuitAppPopup::Hide);
    _closeButton->ActivateOnBackKey();
    _quitButton->OnClick(this, [] { Engine::Get().RequestQuit(); });
}

void UIMenuHudNotification::Init(NonLevelQuestManager& nonLevelQuestManager) {
    // The strip's resting height and own size are read once, before Animate first moves it; read
    // later, they could catch it halfway through a slide.
    _nonLevelQuestManager = &nonLevelQuestManager;
    SafeAreaContainer::InitUnder(GetNode());
    _defaultY = _mainPanel->AnchoredPosition().y;
    _widgetHeight = _mainPanel->Size().y;
}

void UIMenuHudNotification::ShowNotification(UINotificationPanel& panel) {
    StartRoutine(Animate(panel));
}

void UIMenuHudNotification::Describe(Fields& fields) {
    fields.Child(_mainPanel, "Strip");
}

Routine UIMenuHudNotification::Animate(Ref<UINotificationPanel> panel) {
    while (_sequence.IsRunning()) co_await NextFrame();
    _mainPanel->SetAnchoredPosition({_mainPanel->AnchoredPosition().x, _widgetHeight});
    _mainPanel->SetActive(true);
    panel->SetActive(true);
    _sequence = Sequence(this)
                    .Append(Tweens::AnchoredMoveY(_mainPanel, _defaultY, SlideSeconds))
                    .AppendCallback([panel] {
                        // The panel may be destroyed while the strip slides, so the handle is
                        // tested again here and after the sequence.
                        if (panel) panel->OnShown();
                    })
                    .AppendInterval(ShownSeconds)
                    .Append(Tweens::AnchoredMoveY(_mainPanel, _widgetHeight, SlideSeconds));
    co_await _sequence;
    _mainPanel->SetActive(false);
    if (panel) panel->SetActive(false);
    _sequence = {};
}

void UIAppCanvas::Describe(Fields& fields) {
    fields.Child(_home, "Home");
    fields.Child(_textOverlayPanel, "TextOverlay");
    fields.Child(_notificationHud, "Notifications");
    fields.Child(_lootBars, "LootBars");
    fields.Child(_quitAppPanel, "QuitPopup");
    fields("GameController", _gameController);
}

void UIAppCanvas::OnCreate() {
    App& app = App::Instance();
    // This has to come first, as the lines below ask for the player and its managers.
    if (!App::HasPlayer()) app.InitPlayer();
    _gameController->Init(app.GetPlayer(), app.FXManager());
    GetNode().Add<MenuFXManager>()->Setup(app.FXManager(), app.GetMenuEvents(), app.GetPlayer().WorldManager().Events);
    _textOverlayPanel->Init(app.GetMenuEvents());
    _notificationHud->Init(app.GetPlayer().GetNonLevelQuestManager());
    _lootBars->SetActive(true);
}

void UIAppCanvas::OnStart() {
    _home->Show();
}

// The home screen has no back-key button: there the back key asks whether to quit. In a battle the HUD answers it.
void UIAppCanvas::OnUpdate() {
    // The C key going down in the same frame keeps the quit popup away.
    if (!BackKey::Instance().IsLeftToScene() || Input::KeyWentDown(Key::C)) return;
    // The home screen is popped when a level starts, so it is on top of the stack only in the menu
    // with nothing open over it.
    if (UIMenuStack::Instance().Peek() == _home) _quitAppPanel->Show();
}

}  // namespace pelrook
