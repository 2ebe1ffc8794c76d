/*
 * Queues pictures to be cut and hands the results back in batches. With threads, the worker takes
 * jobs through DoFirstJob; without them, Take itself runs CutFirstJob until its time is up. Either
 * way a result lands in _read, which Take empties, and _mutex guards the queue, the results and
 * the count between them.
 */
#include "engine/render/textures/PictureReader.h"

#include <utility>

#include "engine/platform/Threads.h"

namespace pelrook {

void PictureReader::Ask(const Sprite& sprite, float pixelArea, float pixelsPerTexel) {
    {
        const std::scoped_lock lock(_mutex);
        _jobs.push_back({&sprite, pixelArea, pixelsPerTexel});
    }
    _worker.Wake();
}

std::vector<PictureReader::Read> PictureReader::Take(std::chrono::milliseconds reading) {
    std::unique_lock lock(_mutex);
    if (!Threads::AreAvailable) {
        const auto end = std::chrono::steady_clock::now() + reading;
        do {
            // The time is checked only after a slice, so even a reading of zero makes progress.
            if (_jobs.empty()) break;
            CutFirstJob();
        } while (std::chrono::steady_clock::now() < end);
    }
    return std::exchange(_read, {});
}

size_t PictureReader::Pending() const {
    const std::scoped_lock lock(_mutex);
    return _jobs.size() + _working + _read.size();
}

void PictureReader::DoFirstJob(std::unique_lock<std::mutex>& lock) {
    const Job job = std::move(_jobs.front());
    _jobs.pop_front();
    // Counts the job while it is in neither list, so that Pending does not miss it during the
    // unlocked cutting.
    ++_working;
    lock.unlock();
    std::optional<Atlas::Cut> cut;
    try {
        cut = Atlas::CutSprite(*job.Picture, job.PixelArea, job.PixelsPerTexel);
    } catch (const std::exception&) {
        // Read again, and reported, where it is drawn.
    }
    lock.lock();
    --_working;
    _read.push_back({job.Picture, std::move(cut)});
}

void PictureReader::CutFirstJob() {
    Job& job = _jobs.front();
    if (!job.Cutting) job.Cutting.emplace(*job.Picture, job.PixelArea, job.PixelsPerTexel);
    try {
        // An unfinished job stays at the front and keeps its Cutting for the next slice.
        if (!job.Cutting->Advance(SliceTexels)) return;
        _read.push_back({job.Picture, job.Cutting->Take()});
    } catch (const std::exception&) {
        // Read again, and reported, where it is drawn.
        _read.push_back({job.Picture, std::nullopt});
    }
    _jobs.pop_front();
}

}  // namespace pelrook
