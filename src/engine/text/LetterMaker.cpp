/*
 * Renders glyph pictures ahead of need and keeps them until a frame takes them. A key goes from
 * _jobs through _making to _pictures, moved by MakeFirst, which runs on the worker or inside Make.
 * One mutex guards all of this, and is let go while a picture renders.
 */
#include "engine/text/LetterMaker.h"

#include <algorithm>

namespace pelrook {

void LetterMaker::Ask(const GlyphPicture& picture) {
    const uint64_t key = picture.Key();
    {
        const std::scoped_lock lock(_mutex);
        // Keys never leave _asked, so a picture that was already taken is not queued again.
        if (!_asked.insert(key).second) return;
        _jobs.push_back({key, picture});
    }
    _worker.Wake();
}

std::optional<Bitmap> LetterMaker::Take(uint64_t key) {
    std::unique_lock lock(_mutex);
    if (!_asked.contains(key)) return std::nullopt;
    // It is being made: waiting for it is shorter than making it again.
    _made.wait(lock, [&] { return _making != key; });
    const auto made = _pictures.find(key);
    if (made == _pictures.end()) {
        // Finds no job when the picture was taken before.
        std::erase_if(_jobs, [&](const Job& job) { return job.Key == key; });
        return std::nullopt;
    }
    const Grey grey = std::move(made->second);
    _pictures.erase(made);
    _bytes -= grey.Values.size();
    // The height follows from the count: 600 values at width 20 are 30 rows.
    Bitmap bitmap = Bitmap::Blank(grey.Width, static_cast<int>(grey.Values.size()) / std::max(grey.Width, 1));
    std::ranges::transform(grey.Values, bitmap.Pixels.begin(), [](uint8_t a) { return Bitmap::Pixel{a, a, a, a}; });
    return bitmap;
}

void LetterMaker::Make(std::chrono::microseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    std::unique_lock lock(_mutex);
    do {
        if (_jobs.empty()) return;
        MakeFirst(lock);
    } while (std::chrono::steady_clock::now() < end);
}

size_t LetterMaker::Pending() const {
    const std::scoped_lock lock(_mutex);
    return _jobs.size() + (_making ? 1 : 0);
}

size_t LetterMaker::MadeBytes() const {
    const std::scoped_lock lock(_mutex);
    return _bytes;
}

void LetterMaker::MakeFirst(std::unique_lock<std::mutex>& lock) {
    const Job job = std::move(_jobs.front());
    _jobs.pop_front();
    // Set before unlocking, so that Take waits for this key, which is now in neither the queue nor
    // the pictures.
    _making = job.Key;
    lock.unlock();
    const Bitmap bitmap = job.Picture.Render();
    Grey grey{bitmap.Width, std::vector<uint8_t>(bitmap.Pixels.size())};
    std::ranges::transform(bitmap.Pixels, grey.Values.begin(), &Bitmap::Pixel::A);
    lock.lock();
    _bytes += grey.Values.size();
    _pictures.emplace(job.Key, std::move(grey));
    _making.reset();
    _made.notify_all();
}

}  // namespace pelrook
