// Reads and cuts sprites' pictures on a thread of its own, for those that will show soon, so that the frames meanwhile
// only store what is ready. Where there are no threads, each Take does a little of that work first. The sprites must
// outlive it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/render/textures/Atlas.h"

namespace pelrook {

class PictureReader {
public:
    struct Read {
        const Sprite* Picture;

        // None for a picture that could not be read, which its drawing reads again, and reports.
        std::optional<Atlas::Cut> Cut;
    };

    // Without threads, the reading that a Take does by default. One picture is always read.
    static constexpr std::chrono::milliseconds ReadingInAFrame{4};

    PictureReader();
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    void Ask(const Sprite& sprite, float pixelArea, float pixelsPerTexel);

    // What has been read since the last call, in the order asked; without threads, it first reads for that long.
    std::vector<Read> Take(std::chrono::milliseconds reading = ReadingInAFrame);

    // Asked for and not yet taken.
    size_t Pending() const;

private:
    struct Job {
        const Sprite* Picture;
        float PixelArea;
        float PixelsPerTexel;
    };

    void Work(const std::stop_token& stop);

    // For one job, with the lock held; unlocks it while reading.
    void DoFirstJob(std::unique_lock<std::mutex>& lock);

    mutable std::mutex _mutex;
    std::condition_variable_any _wake;
    std::deque<Job> _jobs;
    std::vector<Read> _read;
    size_t _working = 0;

    // Last, so that it starts once the rest is made and stops before the rest goes.
    std::jthread _thread;
};

}  // namespace pelrook
