/*
 * Gives callers handles that share one timeline: the setters are const because they change what
 * the pointer leads to, so a change shows through each copy. Making a handle from a timeline lists
 * it in Timeline::Roots, where the tween step finds it. A sequence takes over a tween's timeline
 * by becoming its parent. It reads the tween's duration at that moment, so delay and loops have to
 * be set before the tween is added.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Timeline.h"

namespace pelrook {
namespace {

SequenceTimeline& AsSequence(const std::shared_ptr<Timeline>& timeline) {
    return static_cast<SequenceTimeline&>(*timeline);
}

// An empty sequence completes the moment it is reached.
Tween Call(std::function<void()> function) {
    // Its own constructor lists it as a root; once Insert has given it a parent, the next step
    // drops it from that list.
    return Sequence(nullptr).OnComplete(nullptr, std::move(function));
}

}  // namespace

Tween::Tween(std::shared_ptr<Timeline> timeline) : _timeline(std::move(timeline)) {
    Timeline::Roots().push_back(_timeline);
}

Tween Tween::Eased(Ease ease, float strength, float period) const {
    if (_timeline) _timeline->Curve = {ease, strength, period};
    return *this;
}

Tween Tween::Delayed(float seconds) const {
    if (_timeline) _timeline->Delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::Looped(int count, LoopType type) const {
    if (!_timeline) return *this;
    // Any negative count means endless, and 0 plays once.
    _timeline->Loops = count < 0 ? Forever : std::max(count, 1);
    _timeline->Looping = type;
    return *this;
}

Tween Tween::Relative() const {
    if (_timeline) _timeline->IsRelative = true;
    return *this;
}

Tween Tween::Unscaled() const {
    if (_timeline) _timeline->IsUnscaled = true;
    return *this;
}

Tween Tween::AtSpeed(float timeScale) const {
    if (_timeline) _timeline->Speed = std::max(timeScale, 0.0f);
    return *this;
}

Tween Tween::On(Moment moment, Action action) const {
    // Kill clears the callbacks to break the cycle of a callback holding its own handle. One
    // attached after the end would close that cycle again.
    if (IsRunning()) _timeline->Callbacks[static_cast<int>(moment)] = std::move(action);
    return *this;
}

bool Tween::IsRunning() const {
    return _timeline && _timeline->IsRunning();
}

float Tween::Duration() const {
    return _timeline ? _timeline->Duration() : 0;
}

// These work on a copy of the pointer, because a callback may overwrite this handle.
void Tween::Complete() const {
    if (const auto timeline = _timeline) timeline->Complete();
}

void Tween::Kill() const {
    if (const auto timeline = _timeline) timeline->Kill();
}

void Tween::Rewind() const {
    // A completed tween stays completed here; a looping sequence rewinds its entries through the
    // timeline itself.
    if (IsRunning()) _timeline->Rewind();
}

Wait Tween::operator co_await() const {
    return Wait([tween = *this] { return !tween.IsRunning(); });
}

Sequence::Sequence(const Tracked* owner) : Tween(std::make_shared<SequenceTimeline>(owner)) {}

Sequence Sequence::Append(const Tween& tween) const {
    if (!IsRunning()) return *this;
    SequenceTimeline& sequence = AsSequence(_timeline);
    // After a first tween of 1 s, the next Append sets JoinTime to 1, and each Join that follows
    // starts there too.
    sequence.JoinTime = sequence.PassLength();
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    return IsRunning() ? Insert(AsSequence(_timeline).JoinTime, tween) : *this;
}

Sequence Sequence::Insert(float seconds, const Tween& tween) const {
    if (IsRunning() && tween.IsRunning()) AsSequence(_timeline).Add(seconds, tween._timeline);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (!IsRunning()) return *this;
    SequenceTimeline& sequence = AsSequence(_timeline);
    // A Join after this starts with the pause, not after it.
    sequence.JoinTime = sequence.PassLength();
    sequence.Extend(std::max(seconds, 0.0f));
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> function) const {
    return IsRunning() ? Append(Call(std::move(function))) : *this;
}

Sequence Sequence::InsertCallback(float seconds, std::function<void()> function) const {
    return IsRunning() ? Insert(seconds, Call(std::move(function))) : *this;
}

}  // namespace pelrook
