// Reads and cuts sprites' pictures on a thread of its own, for those that will show soon, so that the frames meanwhile
// only store what is ready. Where there are no threads, each Take does a little of that work first, in slices, so that
// a big picture is cut over several frames. The sprites must outlive it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "engine/platform/QueueWorker.h"
#include "engine/render/textures/Atlas.h"

namespace pelrook {

class PictureReader {
public:
    struct Read {
        const Sprite* Picture;

        // None for a picture that could not be read, which its drawing reads again, and reports.
        std::optional<Atlas::Cut> Cut;
    };

    // Without threads, the reading that a Take does by default. One slice is always done: about this many texels of a
    // file's rows or of its levels, or the whole reading of a file that cannot be read in rows.
    static constexpr std::chrono::milliseconds ReadingInAFrame{4};
    static constexpr size_t SliceTexels = size_t{1} << 16;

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

        // Begun by the first slice, where there are no threads.
        std::optional<Atlas::Cutting> Cutting;
    };

    // For one job, with the lock held; unlocks it while reading.
    void DoFirstJob(std::unique_lock<std::mutex>& lock);

    // Without threads: the next slice of the first job.
    void CutFirstJob();

    mutable std::mutex _mutex;
    std::deque<Job> _jobs;
    std::vector<Read> _read;
    size_t _working = 0;

    QueueWorker _worker{_mutex, [this] { return !_jobs.empty(); }, [this](auto& lock) { DoFirstJob(lock); }};
};

}  // namespace pelrook
