/*
 * Runs doFirst under the owner's mutex on one thread, which sleeps on _wake while hasWork says no.
 */
#include "engine/platform/QueueWorker.h"

#include "engine/platform/Threads.h"

namespace pelrook {

QueueWorker::QueueWorker(std::mutex& mutex, std::function<bool()> hasWork,
                         std::function<void(std::unique_lock<std::mutex>&)> doFirst) {
    if (!Threads::AreAvailable) return;
    _thread = std::jthread(
        [&mutex, hasWork = std::move(hasWork), doFirst = std::move(doFirst), this](const std::stop_token& stop) {
            std::unique_lock lock(mutex);
            while (_wake.wait(lock, stop, hasWork)) doFirst(lock);
        });
}

QueueWorker::~QueueWorker() {
    // Once stopped, wait returns hasWork's answer instead of sleeping, so jobs still queued are
    // done before the join.
    _thread.request_stop();
    _wake.notify_all();
}

}  // namespace pelrook
