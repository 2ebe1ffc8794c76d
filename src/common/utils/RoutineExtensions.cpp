/*
 * Wraps actions in small routines and starts them on the caller's host or on a shared one made on
 * demand.
 */
#include "common/utils/RoutineExtensions.h"

#include "engine/scene/Node.h"

namespace pelrook::RoutineExtensions {
namespace {

Routine ExecuteCR(float delay, Action action) {
    if (delay > 0) co_await Seconds(delay);
    action();
}

Routine AtEndOfFrameCR(std::function<void()> action) {
    co_await EndOfFrame();
    action();
}

}  // namespace

RoutineHandle StartRoutine(Routine routine) {
    static Ref<EmptyBehaviour> host;
    // The host is made anew whenever the reference no longer holds one, as after its node is gone
    // with a scene.
    if (!host) host = Node::Create("RoutineExtensions")->Add<EmptyBehaviour>();
    return host->StartRoutine(std::move(routine));
}

RoutineHandle Execute(float delay, Action action) {
    return StartRoutine(ExecuteCR(delay, std::move(action)));
}

RoutineHandle Execute(const Ref<Component>& host, float delay, std::function<void()> action) {
    // Without a host the action never runs, not even with a delay of 0, and the handle is empty.
    return host ? host->StartRoutine(ExecuteCR(delay, {nullptr, std::move(action)})) : RoutineHandle();
}

void NextFrame(const Ref<Component>& host, std::function<void()> action) {
    if (host) host->StartRoutine(AtEndOfFrameCR(std::move(action)));
}

}  // namespace pelrook::RoutineExtensions
