#include "engine/tween/Timeline.h"

#include <limits>
#include <ranges>

#include "engine/core/Clock.h"

namespace pelrook {

std::vector<std::shared_ptr<Timeline>>& Timeline::Roots() {
    static std::vector<std::shared_ptr<Timeline>> roots;
    return roots;
}

float Timeline::Duration() const {
    return IsEndless() ? std::numeric_limits<float>::infinity() : Delay + PassLength() * static_cast<float>(Loops);
}

Timeline::Place Timeline::Locate(double time) const {
    const float length = PassLength();
    if (length <= 0) return {0, 0, true};
    if (time + Clock::Tolerance >= Duration()) return {Loops - 1, length, true};
    const double played = std::max(time - Delay, 0.0);
    const int pass = static_cast<int>(played / length);
    return {pass, static_cast<float>(played - static_cast<double>(pass) * length), false};
}

void Timeline::Step() {
    PlayTo(_elapsed + (IsUnscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime()) * Speed);
}

// Any callback may complete or kill this very timeline, hence the test after each.
void Timeline::PlayTo(double time) {
    _elapsed = time;
    if (!IsRunning() || time + Clock::Tolerance < Delay) return;
    if (!_hasBegun) {
        _hasBegun = true;
        Begin();
        Notify(Tween::Moment::Start);
    }

    const Place place = Locate(time);
    for (; _pass < place.Pass && IsRunning(); ++_pass) {
        PlayPass(PassLength(), _pass);
        if (IsRunning() && !RunsBackwards(_pass + 1)) RewindPass();
    }
    if (IsRunning()) PlayPass(place.Time, place.Pass);
    if (IsRunning()) Notify(Tween::Moment::Update);

    // Asked again because a callback may have made a sequence longer.
    if (!IsRunning() || !Locate(time).IsEnd) return;
    _isComplete = true;
    Notify(Tween::Moment::Complete);
    if (!Parent) Kill();
}

void Timeline::ShowAt(double time) {
    if (!_hasBegun || _isKilled || Target.IsDead()) return;
    const Place place = Locate(time);
    if (time < Delay) {
        ShowPass(-1, 0);
    } else {
        ShowPass(place.Time, place.Pass);
    }
}

void Timeline::Complete() {
    if (std::isinf(Duration())) return Kill();
    PlayTo(Duration());
}

void Timeline::Rewind() {
    if (_isKilled || Target.IsDead()) return;
    if (_hasBegun) RewindPass();
    _elapsed = 0;
    _pass = 0;
    _isComplete = false;
}

void Timeline::Kill() {
    if (std::exchange(_isKilled, true)) return;
    const Action onKill = Callbacks[static_cast<int>(Tween::Moment::Kill)];
    // A callback that holds its own tween's handle would otherwise keep the timeline alive.
    ForgetCallbacks();
    onKill();
}

void ValueTimeline::Begin() {
    _from = Get();
    if (IsRelative) _to += _from;
    if (Channels != 0) OverruleOlderTweens();
}

// An older tween that outlasts this one must not take the property back. It keeps its timing and its callbacks. An
// endless one, such as an idle pulse, only gives way while this one runs.
void ValueTimeline::OverruleOlderTweens() {
    const Timeline* ownRoot = this;
    while (ownRoot->Parent) ownRoot = ownRoot->Parent;
    for (const auto& root : Roots()) {
        if (root.get() == ownRoot) break;
        if (root->IsEndless() || !root->IsRunning()) continue;
        root->ForEachValue([this](ValueTimeline& older) {
            const bool isCovered = older.Channels != 0 && (older.Channels & ~Channels) == 0;
            if (isCovered && older.Target == Target && older.HasBegun()) older._isOverruled = true;
        });
    }
}

void ValueTimeline::ShowPass(float time, int pass) {
    const float share = _seconds > 0 ? time / _seconds : time < 0 ? 0.0f : 1.0f;
    Write(Curve(RunsBackwards(pass) ? 1 - share : share), pass);
}

void ValueTimeline::RewindPass() {
    Write(0, 0);
}

void ValueTimeline::Write(float t, int pass) {
    if (_isOverruled) return;
    Vec4 value = Route ? Route(_from, _to, t) : t == 1 ? _to : LerpUnclamped(_from, _to, t);
    if (Looping == LoopType::Incremental) value += (_to - _from) * static_cast<float>(pass);
    Set(value);
}

SequenceTimeline::~SequenceTimeline() {
    for (const Entry& entry : _entries) entry.Child->Parent = nullptr;
}

void SequenceTimeline::Add(float time, std::shared_ptr<Timeline> child) {
    child->Parent = this;
    _length = std::max(_length, time + child->Duration());
    _entries.insert(std::ranges::upper_bound(_entries, time, {}, &Entry::Time), {time, std::move(child)});
}

void SequenceTimeline::Kill() {
    for (size_t i = 0; i < _entries.size(); ++i) _entries[i].Child->Kill();
    Timeline::Kill();
}

void SequenceTimeline::ForEachValue(const std::function<void(ValueTimeline&)>& visit) {
    for (const Entry& entry : _entries) entry.Child->ForEachValue(visit);
}

// Entries still to come are undone last to first, so that those under way have the last word.
void SequenceTimeline::ShowPass(float time, int pass) {
    if (RunsBackwards(pass)) time = _length - time;
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
        if (entry->Time > time) entry->Child->ShowAt(time - entry->Time);
    }
    for (const Entry& entry : _entries) {
        if (entry.Time <= time) entry.Child->ShowAt(time - entry.Time);
    }
}

void SequenceTimeline::PlayPass(float time, int pass) {
    if (RunsBackwards(pass)) return ShowPass(time, pass);
    const bool isEnd = time >= _length;
    for (size_t i = 0; i < _entries.size() && IsRunning(); ++i) {
        const auto [start, child] = _entries[i];
        if (start > time + Clock::Tolerance) break;
        // In a long sequence, rounding could leave the last entry a hair short of its own end.
        const bool mustFinish = isEnd && start + child->Duration() <= time;
        child->PlayTo(mustFinish ? child->Duration() : std::max(time - start, 0.0f));
    }
}

void SequenceTimeline::RewindPass() {
    for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) entry->Child->Rewind();
}

}  // namespace pelrook
