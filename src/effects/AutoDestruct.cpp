/*
 * Runs timed endings as routines: one destroys the node after a delay, one after its animation,
 * and one calls a stored action. AutoExecute holds a single action and the handle of its wait, and
 * ExecuteAfter reuses the node's existing one, so a new request first settles the old.
 */
#include "effects/AutoDestruct.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

// Lets the fade tweens finish before their sprites are destroyed: 0.3 + 0.05 seconds after the
// fade begins.
constexpr float PauseAfterFade = 0.05f;

}  // namespace

PELROOK_COMPONENT(AutoDestruct);
PELROOK_COMPONENT(AutoDestructAnimator);

void AutoDestruct::Init(float time, bool fade) {
    Routines::Start(this, DestructCR(time, fade));
}

void AutoDestruct::Describe(Fields& fields) {
    fields("Time", _time);
}

// Tests whether a Time was given, not its value, so a Time of 0 still starts the countdown.
void AutoDestruct::OnCreate() {
    if (_time) Init(*_time);
}

Routine AutoDestruct::DestructCR(float time, bool fade) {
    co_await Seconds(time);
    if (fade) {
        Fade();
        co_await Seconds(FadeDuration + PauseAfterFade);
    }
    GetNode().Destroy();
}

void AutoDestruct::Fade() {
    for (const Ref<SpriteRenderer>& sprite : GetNode().GetAllInChildren<SpriteRenderer>()) {
        if (sprite->GetNode().IsActive()) Tweens::Fade(sprite, 0, FadeDuration);
    }
}

void AutoDestructAnimator::OnEnable() {
    StartRoutine(DestructCR());
}

Routine AutoDestructAnimator::DestructCR() {
    const Ref<Animator> animator = GetNode().Get<Animator>();

    // The animator may be enabled after this component, and until then shows the end of its last play.
    co_await NextFrame();
    co_await Until([&] { return animator->NormalizedTime() >= 1; });
    GetNode().Destroy();
}

void AutoExecute::Init(float time, Action action) {
    if (GetNode().GetAll<AutoExecute>().size() > 1) Log::Warning("Still.. multiple auto execute...");
    // Emptied before it is called, so the pending action cannot run twice. At the first Init there
    // is none, and calling an empty Action has to do nothing.
    std::exchange(_toExecute, {})();
    Cancel();
    _toExecute = std::move(action);
    _executeCR = Routines::Start(this, ExecuteCR(time));
}

void AutoExecute::Cancel() {
    _toExecute = {};
    _executeCR.Stop();
}

Routine AutoExecute::ExecuteCR(float time) {
    co_await Seconds(time);
    // The action is moved out first because it may itself reach Cancel, as the one from
    // FX::ReleaseAfter does; Cancel then clears an empty member and not the action that is
    // running.
    std::exchange(_toExecute, {})();
}

void ExecuteAfter(NodeOf object, float time, Action action) {
    object->GetOrAdd<AutoExecute>()->Init(time, std::move(action));
}

}  // namespace pelrook
