/*
 * Plays each message request from the menu's events as a two-second rise and fade of one reused
 * label, so a new request cuts the previous one short.
 */
#include "ui/framework/UITextOverlayPanel.h"

#include "common/events/MenuEvents.h"
#include "common/utils/ScreenAdaptation.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"

namespace pelrook {
namespace {

constexpr float HeightAboveFinger = 90;
constexpr float Rise = 20;

}  // namespace

PELROOK_COMPONENT(UITextOverlayPanel);

void UITextOverlayPanel::Init(MenuEvents& menuEvents) {
    SafeAreaContainer::InitUnder(GetNode());
    menuEvents.TextOverlayRequestedEvent.Subscribe(this, &UITextOverlayPanel::OnTextOverlayRequested);
}

void UITextOverlayPanel::OnTextOverlayRequested(const std::string& text, Vec3 position, bool isWorldPos) {
    // Ends the previous run before the label changes, so that two runs do not drive it at once.
    _currentAnimation.Complete();
    _text->SetText(text);
    _text->SetActive(true);
    if (isWorldPos) {
        PlaceRectAtWorldPosition(position);
    } else {
        _canvasRect->SetAnchoredPosition(position);
    }

    _text->GetNode().SetLocalY(0);
    _text->SetColor(Color::Clear);
    // The joined tweens start with the rise: the label is opaque at 0.2 s, fades from 1.6 to 1.8 s
    // and is switched off at 2 s.
    _currentAnimation = Sequence(this)
                            .Append(Tweens::LocalMoveY(_text, Rise, 2))
                            .Join(Tweens::Fade(_text, 1, 0.2f))
                            .Join(Tweens::Scale(_text, 1, 0.2f))
                            .Join(Tweens::Fade(_text, 0, 0.2f).Delayed(1.6f))
                            .AppendCallback([this] { _text->SetActive(false); });
}

void UITextOverlayPanel::Describe(Fields& fields) {
    fields.Child(_canvasRect, "Message");
    fields.Child(_text, "Message/Label");
}

void UITextOverlayPanel::PlaceRectAtWorldPosition(Vec2 pixels) {
    const float height = GetNode().Size().y;
    // On a 2000-pixel screen with a panel 1000 units high, a touch at 800 gives 400 + 90 = 490;
    // one at 1900 would give 1040 and is capped at 910.
    const float y = std::min(pixels.y / Screen::Size().y * height + HeightAboveFinger, height - HeightAboveFinger);
    _canvasRect->SetAnchoredPosition({_canvasRect->AnchoredPosition().x, y});
}

}  // namespace pelrook
