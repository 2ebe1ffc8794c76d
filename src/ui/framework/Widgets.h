// Small widgets that many screens place in their templates.
#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class Image;
class Slider;
class Text;

// A notification mark: its child "BadgeImage" bobs, with the optional "BadgeLabel" in it.
class UIBadge : public Component {
public:
    void SetVisible(bool isVisible, bool animate);
    bool IsVisible() const;

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Image> _badgeImage;
    Ref<Text> _badgeLabel;
    Tween _moveAnim;
    std::optional<Vec3> _badgeDefaultPos;
};

// Floats up and down.
class UIAnimFloating : public Component {
protected:
    void OnCreate() override;
};

// Turns its children "MinuteHand" and "HourHand".
class UIAnimatedClock : public Component {
protected:
    void Describe(Fields& fields) override;
    void OnStart() override;

private:
    Ref<Node> _clockTransform1;
    Ref<Node> _clockTransform2;
};

// Writes a countdown into the text on its node, also while that is inactive.
class UITimerLabel : public Component {
public:
    Event<> TimerUpdateEvent;

    // The target is UTC. One that has passed changes nothing and never calls the action, which may itself call Init.
    void Init(DateTime targetTime, Action onTimerEnded = {});
    bool IsTimerNeeded() const;
    void StopForever();

    // "2d 05:07", "5:07:09" or "07:09".
    static std::string Format(TimeSpan remaining);

protected:
    void Describe(Fields& fields) override;

private:
    Routine TimerCR();

    Ref<Text> _timertext;
    DateTime _targetTime;
    Action _onTimerEnded;
    RoutineHandle _timerCR;
};

// Holds the slider on its node at or below a limit: a drag past it springs back in the next frame.
class UISliderLimited : public Component {
public:
    void SetLimit(int limit) { _valueLimit = limit; }

protected:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    int _valueLimit = 0;
    Ref<Slider> _slider;
};

// Marks the form of the mailing list in a template; it does nothing by itself.
class MailingListForm : public Component {};

// The base of what the notification strip slides in.
class UINotificationPanel : public Component {
public:
    virtual void OnShown() {}
};

}  // namespace pelrook
