/*
 * Drives a badge, a floating motion, a clock, a countdown label and a capped slider, which do not
 * depend on each other. The moving ones hand their motion to endless tweens. The countdown runs in
 * a routine that compares its target with the UTC clock, and the slider is checked on each update.
 */
#include "ui/framework/Widgets.h"

#include <fmt/core.h>

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace pelrook {

PELROOK_COMPONENT(UIBadge);
PELROOK_COMPONENT(UIAnimFloating);
PELROOK_COMPONENT(UIAnimatedClock);
PELROOK_COMPONENT(UITimerLabel);
PELROOK_COMPONENT(UISliderLimited);
PELROOK_COMPONENT(MailingListForm);

void UIBadge::SetVisible(bool isVisible, bool animate) {
    _badgeImage->SetEnabled(isVisible);
    if (_badgeLabel) _badgeLabel->SetEnabled(isVisible);
    // Rewinding before the kill puts the image back where the bob began; a kill alone could leave
    // it in mid-air.
    _moveAnim.Rewind();
    _moveAnim.Kill();
    if (!isVisible || !animate) return;

    Node& image = _badgeImage->GetNode();
    // Read once and reused, so a later call cannot take a displaced image for the rest position.
    if (!_badgeDefaultPos) _badgeDefaultPos = image.LocalPosition();
    image.SetLocalPosition(*_badgeDefaultPos);
    _moveAnim = Tweens::LocalMoveY(image, 15, 0.5f).Looped(Tween::Forever, LoopType::Yoyo);
}

bool UIBadge::IsVisible() const {
    return _badgeImage->IsEnabled();
}

void UIBadge::Describe(Fields& fields) {
    fields.Child(_badgeImage, "BadgeImage");
    fields.OptionalChild(_badgeLabel, "BadgeLabel");
}

void UIAnimFloating::OnCreate() {
    const float restY = GetNode().AnchoredPosition().y;
    // The rise slows toward the top and the fall speeds up from it. The hop ends at the height it
    // began from, so the loop has no jump.
    Sequence(this)
        .Append(Tweens::AnchoredMoveY(this, restY + 12, 0.5f).Eased(Ease::OutCirc))
        .Append(Tweens::AnchoredMoveY(this, restY, 0.5f).Eased(Ease::InCirc))
        .Looped(Tween::Forever);
}

void UIAnimatedClock::Describe(Fields& fields) {
    fields.Child(_clockTransform1, "MinuteHand");
    fields.Child(_clockTransform2, "HourHand");
}

void UIAnimatedClock::OnStart() {
    // One turn in 8 s against one in 96 s keeps the 12 to 1 ratio of real clock hands, and linear
    // easing hides the seam between loops.
    Tweens::RotateBy(_clockTransform1, -360, 8).Eased(Ease::Linear).Looped(Tween::Forever);
    Tweens::RotateBy(_clockTransform2, -360, 96).Eased(Ease::Linear).Looped(Tween::Forever);
}

void UITimerLabel::Init(DateTime targetTime, Action onTimerEnded) {
    _targetTime = targetTime;
    _onTimerEnded = std::move(onTimerEnded);
    _timerCR.Stop();
    if (IsTimerNeeded()) _timerCR = Routines::Start(&GetNode(), TimerCR());
}

bool UITimerLabel::IsTimerNeeded() const {
    return _targetTime > Clock::NowUtc();
}

// Also drops the action and leaves the last written text standing; a later Init can start the
// label again.
void UITimerLabel::StopForever() {
    _timerCR.Stop();
    _onTimerEnded = {};
}

std::string UITimerLabel::Format(TimeSpan remaining) {
    // Whole seconds, rounded down: 183999 s is 3066 minutes and 51 hours, which gives "2d 03:06".
    // From one day up the seconds are not shown.
    const int64_t seconds = remaining.Ticks / TimeSpan::TicksPerSecond;
    const int64_t minutes = seconds / 60;
    const int64_t hours = minutes / 60;
    if (hours >= 24) return fmt::format("{}d {:02}:{:02}", hours / 24, hours % 24, minutes % 60);
    if (hours >= 1) return fmt::format("{}:{:02}:{:02}", hours, minutes % 60, seconds % 60);
    return fmt::format("{:02}:{:02}", minutes, seconds % 60);
}

void UITimerLabel::Describe(Fields& fields) {
    fields.Sibling(_timertext);
}

Routine UITimerLabel::TimerCR() {
    while (IsTimerNeeded()) {
        _timertext->SetText(Format(_targetTime - Clock::NowUtc()));
        TimerUpdateEvent.Raise();
        co_await Seconds(0.1f);
    }
    _timertext->SetText("");
    // Emptied before the call, so that an action stored by an Init made inside it is not wiped
    // afterwards.
    std::exchange(_onTimerEnded, {})();
}

void UISliderLimited::Describe(Fields& fields) {
    fields("ValueLimit", _valueLimit);
    fields.Sibling(_slider);
}

void UISliderLimited::OnUpdate() {
    if (_slider->Value() > static_cast<float>(_valueLimit)) _slider->SetValue(static_cast<float>(_valueLimit));
}

}  // namespace pelrook
