// A thread of its own that does a queue's jobs one at a time while the queue has any, under its owner's lock: the
// owner keeps the queue and says how to tell that it has work and how to do the first job. Where there are no threads
// it never starts, and the owner does the work in the frames. It stops, and is joined, when it goes, so it is the
// owner's last member: it starts once the rest is made and stops before the rest goes.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace pelrook {

class QueueWorker {
public:
    // HasWork is asked with the lock held; DoFirst is called with it held, and may unlock it while it works, as long
    // as it locks it again before it returns.
    QueueWorker(std::mutex& mutex, std::function<bool()> hasWork,
                std::function<void(std::unique_lock<std::mutex>&)> doFirst);
    ~QueueWorker();
    QueueWorker(const QueueWorker&) = delete;
    QueueWorker& operator=(const QueueWorker&) = delete;

    // After a job is queued, with the lock let go.
    void Wake() { _wake.notify_one(); }

private:
    std::condition_variable_any _wake;
    std::jthread _thread;
};

}  // namespace pelrook
