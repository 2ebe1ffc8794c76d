// Makes the pictures of letters that will show soon, on a thread of its own, so that the frame which first shows one
// only stores it. Where there are no threads, Make does a few in the frames, a picture at a time. A picture is made
// once: one asked for again is left alone, and one that a frame needs before it is made is taken out of the queue, for
// the frame to make itself.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/QueueWorker.h"
#include "engine/render/textures/Bitmap.h"
#include "engine/text/Font.h"

namespace pelrook {

class LetterMaker {
public:
    void Ask(const GlyphPicture& picture);

    // The picture made for this key, handed over once; none when it was not asked for, or not yet made.
    std::optional<Bitmap> Take(uint64_t key);

    // Without threads, makes what was asked for until about this long has passed, and one picture at least.
    void Make(std::chrono::microseconds time);

    // Asked for and not yet made.
    size_t Pending() const;

    // The bytes that the made pictures hold until they are taken.
    size_t MadeBytes() const;

private:
    struct Job {
        uint64_t Key;
        GlyphPicture Picture;
    };

    // A picture is white, so only its alpha is kept.
    struct Grey {
        int Width = 0;
        std::vector<uint8_t> Values;
    };

    // For the first job, with the lock held; unlocks it while making.
    void MakeFirst(std::unique_lock<std::mutex>& lock);

    mutable std::mutex _mutex;
    std::condition_variable _made;
    std::deque<Job> _jobs;
    std::unordered_set<uint64_t> _asked;
    std::optional<uint64_t> _making;
    std::unordered_map<uint64_t, Grey> _pictures;
    size_t _bytes = 0;

    QueueWorker _worker{_mutex, [this] { return !_jobs.empty(); }, [this](auto& lock) { MakeFirst(lock); }};
};

}  // namespace pelrook
