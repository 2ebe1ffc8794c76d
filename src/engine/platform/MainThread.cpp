/*
 * Queues actions and runs them later.
 */
#include "engine/platform/MainThread.h"

#include "engine/core/Log.h"

namespace pelrook::MainThread {
namespace {

std::vector<Action> posted;

}  // namespace

void Post(Action action) {
    posted.push_back(std::move(action));
}

void RunPosted() {
    // The queue is emptied first, so an action posted meanwhile waits for the next call.
    for (const Action& action : std::exchange(posted, {})) Log::Guard("Posted action", action);
}

void Reset() {
    posted.clear();
}

}  // namespace pelrook::MainThread
