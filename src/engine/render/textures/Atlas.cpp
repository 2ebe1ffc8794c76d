#include "engine/render/textures/Atlas.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/textures/CutsAhead.h"
#include "engine/render/textures/PngRows.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

constexpr int LargestSharedArea = 640 * 640;
constexpr int LargestSharedSide = 1280;
constexpr int MostLevels = 5;
constexpr int SmallestLevelSide = 8;

// Transparent texels around a cut-out picture, which let its edge be filtered like the rest of it.
constexpr int SoftEdge = 2;

// Bilinear filtering shrinks a picture sharply to almost two texels a pixel each way. At two, the next level, which
// averages them, is as sharp and a quarter of the size.
constexpr float MostTexelsPerPixel = 1.95f * 1.95f;

// A frame's new pictures are cut on up to this many threads at once, this one among them.
constexpr size_t MostCuttersTogether = 4;

// The pictures cut ahead of the first frames that no frame took by then are let go.
constexpr int FramesTakingCutsAhead = 60;

// If one frame needs more than the sheet holds, clearing it again would only load everything every frame.
constexpr int FramesBetweenClears = 120;

size_t BytesOf(int width, int height) {
    return sizeof(Bitmap::Pixel) * width * height;
}

int CountLevels(int width, int height) {
    int count = 1;
    while (count < MostLevels && std::max(width, height) >> count >= SmallestLevelSide) ++count;
    return count;
}

size_t ChooseLevel(float texelArea, float pixelArea, size_t count) {
    size_t level = 0;
    for (; level + 1 < count && texelArea > pixelArea * MostTexelsPerPixel; ++level) texelArea /= 4;
    return level;
}

// A side that was not trimmed stays hard, so that panels and backgrounds meet their neighbours without a seam.
Bitmap::Margins MarginsOf(const Sprite& sprite) {
    const auto margin = [](float trimmed) { return trimmed > 0.01f ? SoftEdge : 0; };
    const Vec2 low = sprite.Content.Min - sprite.Bounds.Min;
    const Vec2 high = sprite.Bounds.Max - sprite.Content.Max;
    return {margin(low.x), margin(low.y), margin(high.x), margin(high.y)};
}

// The margins and a rim.
Bitmap::Margins Framing(Bitmap::Margins margins) {
    return {margins.Left + 1, margins.Bottom + 1, margins.Right + 1, margins.Top + 1};
}

// The levels that a cut makes of a file of this size, as their sizes with the rim and where the picture lies within.
std::vector<std::pair<glm::ivec2, Rect>> ShapeLevels(glm::ivec2 size, Bitmap::Margins margins, size_t count) {
    const Bitmap::Margins framing = Framing(margins);
    glm::ivec2 framed(framing.Left + size.x + framing.Right, framing.Top + size.y + framing.Bottom);
    const Vec2 corner(margins.Left, margins.Top);
    Rect texels{{corner.x, corner.y + static_cast<float>(size.y)}, {corner.x + static_cast<float>(size.x), corner.y}};
    std::vector<std::pair<glm::ivec2, Rect>> shapes;
    for (size_t index = 0; index < count; ++index) {
        shapes.emplace_back(framed, Rect{texels.Min + 1.0f, texels.Max + 1.0f});
        framed = (framed - 1) / 2 + 2;
        texels = {texels.Min / 2.0f, texels.Max / 2.0f};
    }
    return shapes;
}

}  // namespace

Atlas::Atlas(TextureStore& store)
    : _store(store),
      _sheet(store.Create(FirstSheetSide, FirstSheetSide)),
      _bytes(BytesOf(FirstSheetSide, FirstSheetSide)) {
    ClearSheet();
}

Atlas::~Atlas() {
    for (Level* level : _ownTextures) Free(*level);
    _store.Free(_sheet);
}

const Atlas::Region& Atlas::Find(const Sprite& sprite, float pixelArea) {
    if (sprite.Index >= std::ssize(_sprites)) _sprites.resize(sprite.Index + 1);
    Picture& picture = _sprites[sprite.Index];
    if (const Level* level = Resident(picture, pixelArea)) return level->Place;
    if (!Resources::HasArrived(sprite.File)) {
        _isWaiting = true;
        return _white;
    }
    if (_isReadingAhead && !_readWhereDrawn.contains(&sprite)) {
        _unread.emplace_back(&sprite, pixelArea);
        return _white;
    }
    if (_isCuttingSideBySide) {
        if (const Region* later = CutLater(sprite, picture, pixelArea)) return *later;
    }

    std::optional<Cut> cut;
    Log::Guard(sprite.Path, [&] { cut = CutSprite(sprite, pixelArea, _pixelsPerTexel); });
    if (!cut) {
        // What room was taken for it has the shape of the picture that could not be read.
        Forget(picture);
        cut = CutLevels(Bitmap::Blank(1, 1), MarginsOf(sprite), pixelArea, _pixelsPerTexel);
    }
    Place(picture, std::move(*cut), true);
    return Resident(picture, pixelArea)->Place;
}

const Atlas::Region& Atlas::Find(uint64_t key, const std::function<Bitmap()>& make, float pixelArea) {
    Picture& picture = _generated[key];
    if (const Level* level = Resident(picture, pixelArea)) return level->Place;

    std::optional<Bitmap> kept = _madeLately.Find(key);
    Bitmap bitmap = kept ? std::move(*kept) : make();
    if (bitmap.Pixels.empty()) bitmap = Bitmap::Blank(1, 1);
    if (!kept) _madeLately.Keep(key, bitmap);
    return Store(picture, std::move(bitmap), {SoftEdge, SoftEdge, SoftEdge, SoftEdge}, pixelArea);
}

const Atlas::Region* Atlas::CutLater(const Sprite& sprite, Picture& picture, float pixelArea) {
    Reserve(sprite, pixelArea);
    if (picture.Levels.empty()) return nullptr;
    Level& level = picture.Levels[ChooseLevel(picture.TexelArea, pixelArea, picture.Levels.size())];
    if (!level.Place.Texture || !level.IsPending) return nullptr;
    level.LastUse = _frame;
    const auto listed = std::ranges::find(_toCut, &sprite, &std::pair<const Sprite*, float>::first);
    if (listed == _toCut.end()) {
        _toCut.emplace_back(&sprite, pixelArea);
    } else {
        listed->second = std::max(listed->second, pixelArea);
    }
    return &level.Place;
}

// Each cut is written by this thread as soon as it is made, here or by a helper, so that a frame of many new pictures
// holds a few cuts at once rather than all of them: the frame took their rooms as it met them, so the order of the
// writes changes nothing.
void Atlas::CutNewPictures() {
    if (_toCut.empty()) return;
    std::vector<std::exception_ptr> errors(_toCut.size());
    const auto cut = [&](size_t index) -> std::optional<Cut> {
        try {
            const auto& [sprite, pixelArea] = _toCut[index];
            std::optional<Cut> ahead = CutsAhead::Take(*sprite);
            return ahead ? std::move(ahead) : CutSprite(*sprite, pixelArea, _pixelsPerTexel);
        } catch (const std::exception&) {
            errors[index] = std::current_exception();
            return std::nullopt;
        }
    };
    const auto write = [&](size_t index, Cut made) {
        Place(_sprites[_toCut[index].first->Index], std::move(made), false);
    };
    std::atomic<size_t> next = 0;
    std::mutex mutex;
    std::condition_variable isCut;
    std::deque<std::pair<size_t, Cut>> toWrite;
    size_t finished = 0;
    const auto help = [&] {
        for (size_t index = next++; index < _toCut.size(); index = next++) {
            std::optional<Cut> made = cut(index);
            const std::scoped_lock lock(mutex);
            if (made) toWrite.emplace_back(index, std::move(*made));
            ++finished;
            isCut.notify_one();
        }
    };
    std::vector<std::jthread> helpers;
    for (size_t helper = 1; helper < std::min(_toCut.size(), MostCuttersTogether); ++helper) helpers.emplace_back(help);
    for (std::unique_lock lock(mutex); !toWrite.empty() || finished < _toCut.size();) {
        if (!toWrite.empty()) {
            auto [index, made] = std::move(toWrite.front());
            toWrite.pop_front();
            lock.unlock();
            write(index, std::move(made));
            lock.lock();
        } else if (const size_t index = next++; index < _toCut.size()) {
            lock.unlock();
            if (std::optional<Cut> made = cut(index)) write(index, std::move(*made));
            lock.lock();
            ++finished;
        } else {
            isCut.wait(lock, [&] { return !toWrite.empty() || finished == _toCut.size(); });
        }
    }
    helpers.clear();
    for (size_t index = 0; index < _toCut.size(); ++index) {
        if (!errors[index]) continue;
        const Sprite& sprite = *_toCut[index].first;
        Log::Guard(sprite.Path, [&] { std::rethrow_exception(errors[index]); });
        // The frame that was built with its rooms shows nothing there.
        for (Level& level : _sprites[sprite.Index].Levels) {
            if (level.Place.Texture && level.IsPending) Write(level, Bitmap::Blank(level.Size.x, level.Size.y));
        }
        _unreadable.push_back(&sprite);
    }
    _toCut.clear();
}

void Atlas::PutAsideUnreadable() {
    for (const Sprite* sprite : _unreadable) {
        Picture& picture = _sprites[sprite->Index];
        Forget(picture);
        Place(picture, CutLevels(Bitmap::Blank(1, 1), MarginsOf(*sprite), 1, _pixelsPerTexel), true);
    }
    _unreadable.clear();
}

std::optional<Bitmap> Atlas::MadeLately::Find(uint64_t key) const {
    const auto found = std::ranges::find(_pictures, key, &Grey::Key);
    if (found == _pictures.end()) return std::nullopt;
    Bitmap bitmap{found->Width, static_cast<int>(found->Values.size()) / found->Width, {}};
    bitmap.Pixels.reserve(found->Values.size());
    for (const uint8_t value : found->Values) bitmap.Pixels.push_back({value, value, value, value});
    return bitmap;
}

void Atlas::MadeLately::Keep(uint64_t key, const Bitmap& bitmap) {
    const auto isGrey = [](Bitmap::Pixel pixel) {
        return pixel.R == pixel.A && pixel.G == pixel.A && pixel.B == pixel.A;
    };
    if (bitmap.Pixels.size() > BudgetBytes || !std::ranges::all_of(bitmap.Pixels, isGrey)) return;
    Grey& grey = _pictures.emplace_back(Grey{key, bitmap.Width, std::vector<uint8_t>(bitmap.Pixels.size())});
    std::ranges::transform(bitmap.Pixels, grey.Values.begin(), &Bitmap::Pixel::A);
    for (_bytes += grey.Values.size(); _bytes > BudgetBytes; _pictures.pop_front())
        _bytes -= _pictures.front().Values.size();
}

void Atlas::EndFrame() {
    PutAsideUnreadable();
    if (_frame == FramesTakingCutsAhead) CutsAhead::Forget();
    if (_isSheetFull && !CompactSheet(false)) {
        if (_size.y < LargestSheetSide) {
            // The old sheet and the grown one are held together for the copy: what nothing drew in this frame goes
            // first, rather than alongside them.
            FreeOwnTextures(true);
            GrowSheet();
        } else if (_frame - _sheetClearedAt >= FramesBetweenClears) {
            CompactSheet(true);
        }
    }
    FreeOwnTextures(false);
    _isWaiting = false;
    _unread.clear();
    ++_frame;
}

Atlas::Level* Atlas::Resident(Picture& picture, float pixelArea) {
    if (picture.Levels.empty()) return nullptr;
    Level& level = picture.Levels[ChooseLevel(picture.TexelArea, pixelArea, picture.Levels.size())];
    level.LastUse = _frame;
    return level.Place.Texture && !level.IsPending ? &level : nullptr;
}

const Atlas::Region& Atlas::Store(Picture& picture, Bitmap bitmap, Bitmap::Margins margins, float pixelArea) {
    Place(picture, CutLevels(std::move(bitmap), margins, pixelArea, _pixelsPerTexel), true);
    return Resident(picture, pixelArea)->Place;
}

Atlas::Cut Atlas::CutLevels(Bitmap bitmap, Bitmap::Margins margins, float pixelArea, float pixelsPerTexel) {
    Cutting cutting(std::move(bitmap), margins, pixelArea, pixelsPerTexel);
    cutting.Advance(SIZE_MAX);
    return cutting.Take();
}

Atlas::Cut Atlas::CutSprite(const Sprite& sprite, float pixelArea, float pixelsPerTexel) {
    Cutting cutting(sprite, pixelArea, pixelsPerTexel);
    // The first slice opens the file, the second reads it, and the third makes the levels.
    while (!cutting.Advance(SIZE_MAX)) {
    }
    return cutting.Take();
}

Atlas::Cutting::Cutting(const Sprite& sprite, float pixelArea, float pixelsPerTexel)
    : _sprite(&sprite), _margins(MarginsOf(sprite)), _pixelArea(pixelArea), _pixelsPerTexel(pixelsPerTexel) {}

Atlas::Cutting::Cutting(Bitmap bitmap, Bitmap::Margins margins, float pixelArea, float pixelsPerTexel)
    : _margins(margins), _pixelArea(pixelArea), _pixelsPerTexel(pixelsPerTexel) {
    Begin(bitmap.Padded(Framing(margins)));
}

Atlas::Cutting::~Cutting() = default;
Atlas::Cutting::Cutting(Cutting&&) noexcept = default;
Atlas::Cutting& Atlas::Cutting::operator=(Cutting&&) noexcept = default;

bool Atlas::Cutting::Advance(size_t texels) {
    const Bitmap::Margins framing = Framing(_margins);
    if (_sprite) {
        _file = PngRows::Open(_sprite->File);
        if (!_file) Begin(Bitmap::Load(_sprite->File, framing));
        if (_file) {
            _level = Bitmap::Blank(framing.Left + _file->Width() + framing.Right,
                                   framing.Top + _file->Height() + framing.Bottom);
        }
        _sprite = nullptr;
        return _isWhole;
    }
    if (_file) {
        const auto rows = static_cast<int>(std::clamp<size_t>(texels / _file->Width(), 1, _file->Height()));
        if (_file->Read(_level, framing.Left, framing.Top, rows)) {
            _file.reset();
            Begin(std::move(_level));
        }
        return _isWhole;
    }
    for (size_t done = 0; !_isWhole && done < texels;) {
        const auto width = static_cast<size_t>(_level.Width - 2);
        const int rowsLeft = _level.Height - 2 - _row;
        const int rows = static_cast<int>(std::clamp<size_t>((texels - done) / width, 1, rowsLeft));
        _level.HalveRows(Larger(), _row, _row + rows);
        _row += rows;
        done += rows * width;
        if (rows == rowsLeft) {
            _level.RepeatEdges();
            EndLevel();
        }
    }
    return _isWhole;
}

// The level asked for, or the one that the picture needs at its own size if that is sharper, and the smaller ones: a
// picture that grows from nothing to its size, as a popup does, is read once.
void Atlas::Cutting::Begin(Bitmap framed) {
    const Vec2 size(framed.Width - 2 - _margins.Left - _margins.Right,
                    framed.Height - 2 - _margins.Top - _margins.Bottom);
    _cut = {.TexelArea = size.x * size.y,
            .LevelCount = static_cast<size_t>(CountLevels(static_cast<int>(size.x), static_cast<int>(size.y))),
            .Reach = {-Vec2(_margins.Left, _margins.Bottom) / size, 1.0f + Vec2(_margins.Right, _margins.Top) / size}};
    const float ownSize = _cut.TexelArea * _pixelsPerTexel * _pixelsPerTexel;
    _cut.Sharpest = std::min(ChooseLevel(_cut.TexelArea, _pixelArea, _cut.LevelCount),
                             ChooseLevel(_cut.TexelArea, ownSize, _cut.LevelCount));
    _cut.Levels.reserve(_cut.LevelCount - _cut.Sharpest);
    _texels = {{_margins.Left, static_cast<float>(_margins.Top) + size.y},
               {static_cast<float>(_margins.Left) + size.x, _margins.Top}};
    _level = std::move(framed);
    _level.RepeatEdges();
    EndLevel();
}

void Atlas::Cutting::EndLevel() {
    if (_index >= _cut.Sharpest) {
        _cut.Levels.emplace_back(std::move(_level), Rect{_texels.Min + 1.0f, _texels.Max + 1.0f});
    } else {
        _larger = std::move(_level);
    }
    if (_index + 1 == _cut.LevelCount) {
        _isWhole = true;
        _larger = {};
        return;
    }
    ++_index;
    _level = Bitmap::Blank((Larger().Width - 1) / 2 + 2, (Larger().Height - 1) / 2 + 2);
    _row = 0;
    _texels = {_texels.Min / 2.0f, _texels.Max / 2.0f};
}

const Bitmap& Atlas::Cutting::Larger() const {
    return _index > _cut.Sharpest ? _cut.Levels.back().first : _larger;
}

bool Atlas::Reserve(const Sprite& sprite, float pixelArea) {
    if (sprite.Index >= std::ssize(_sprites)) _sprites.resize(sprite.Index + 1);
    Picture& picture = _sprites[sprite.Index];
    std::optional<glm::ivec2> size;
    if (picture.Levels.empty()) {
        size = PngRows::SizeOf(sprite.File);
        if (!size) {
            _readWhereDrawn.insert(&sprite);
            return false;
        }
        picture = {static_cast<float>(size->x) * static_cast<float>(size->y),
                   std::vector<Level>(CountLevels(size->x, size->y))};
    }
    // The levels that a cut would hold, as Cutting chooses them.
    const size_t count = picture.Levels.size();
    const float ownArea = picture.TexelArea * _pixelsPerTexel * _pixelsPerTexel;
    const size_t sharpest =
        std::min(ChooseLevel(picture.TexelArea, pixelArea, count), ChooseLevel(picture.TexelArea, ownArea, count));
    std::vector<std::pair<glm::ivec2, Rect>> shapes;
    for (size_t index = sharpest; index < count; ++index) {
        Level& level = picture.Levels[index];
        if (level.Place.Texture) continue;
        if (shapes.empty()) {
            if (!size) size = PngRows::SizeOf(sprite.File);
            // A picture that stands in for one that could not be read has another size.
            if (!size || static_cast<float>(size->x) * static_cast<float>(size->y) != picture.TexelArea) {
                _readWhereDrawn.insert(&sprite);
                return false;
            }
            const Bitmap::Margins margins = MarginsOf(sprite);
            shapes = ShapeLevels(*size, margins, count);
            // As a cut has it, so that a frame built before the cut draws the picture's soft edges.
            const Vec2 texels(*size);
            const Rect reach{-Vec2(margins.Left, margins.Bottom) / texels,
                             1.0f + Vec2(margins.Right, margins.Top) / texels};
            for (Level& each : picture.Levels) each.Place.Reach = reach;
        }
        Allot(level, shapes[index].first, shapes[index].second);
        level.IsPending = true;
    }
    return !shapes.empty();
}

void Atlas::Place(const Sprite& sprite, Cut cut) {
    if (sprite.Index >= std::ssize(_sprites)) _sprites.resize(sprite.Index + 1);
    Place(_sprites[sprite.Index], std::move(cut), false);
}

void Atlas::Place(Picture& picture, Cut cut, bool mayTakeRoom) {
    if (picture.Levels.empty()) picture = {cut.TexelArea, std::vector<Level>(cut.LevelCount)};
    for (size_t index = 0; index < picture.Levels.size(); ++index) {
        Level& level = picture.Levels[index];
        level.Place.Reach = cut.Reach;
        const size_t made = index - cut.Sharpest;
        if (index < cut.Sharpest || made >= cut.Levels.size()) continue;
        const auto& [bitmap, texels] = cut.Levels[made];
        const bool isWaiting = level.Place.Texture && level.IsPending;
        if (isWaiting && level.Size == glm::ivec2(bitmap.Width, bitmap.Height)) {
            Write(level, bitmap);
        } else if (mayTakeRoom && (isWaiting || !level.Place.Texture)) {
            // A room of another size was taken for a file that has changed since.
            if (isWaiting) GiveUp(level);
            Upload(level, bitmap, texels);
        }
    }
}

void Atlas::Upload(Level& level, const Bitmap& bitmap, const Rect& texels) {
    Allot(level, {bitmap.Width, bitmap.Height}, texels);
    Write(level, bitmap);
}

void Atlas::Allot(Level& level, glm::ivec2 size, const Rect& texels) {
    const std::optional<glm::ivec2> room = TakeRoom(size.x, size.y);
    const glm::ivec2 corner = room.value_or(glm::ivec2(0));
    const Vec2 textureSize = room ? Vec2(_size) : Vec2(size);
    level.Place.Texture = room ? _sheet : _store.Create(size.x, size.y);
    level.Place.Coordinates = {(Vec2(corner) + texels.Min) / textureSize, (Vec2(corner) + texels.Max) / textureSize};
    level.Corner = corner;
    level.Size = size;
    level.Texels = texels;
    level.IsPending = false;
    if (room) return;

    // Counted as used a frame ago, so that the levels nobody asks for are the first to go.
    level.LastUse = _frame - 1;
    level.OwnBytes = BytesOf(size.x, size.y);
    _bytes += level.OwnBytes;
    _ownTextures.push_back(&level);
}

void Atlas::Write(Level& level, const Bitmap& bitmap) {
    _store.Write(level.Place.Texture, level.Corner.x, level.Corner.y, bitmap);
    level.IsPending = false;
}

// Its room on the sheet stays taken until the sheet is packed again.
void Atlas::GiveUp(Level& level) {
    if (level.OwnBytes) {
        Free(level);
        std::erase(_ownTextures, &level);
    }
    level.Place.Texture = 0;
    level.IsPending = false;
}

void Atlas::Forget(Picture& picture) {
    std::ranges::for_each(picture.Levels, [this](Level& level) { GiveUp(level); });
    picture = {};
}

// Where the picture's top edge would lie lowest, against the skyline of what is taken: the sheet fills from its first
// rows down, leaving few gaps whatever the mix of sizes.
std::optional<glm::ivec2> Atlas::TakeRoom(int width, int height) {
    if (width * height > LargestSharedArea || std::max(width, height) > LargestSharedSide) return {};

    size_t best = _skyline.size();
    int bestTop = _size.y;
    for (size_t first = 0; first < _skyline.size() && _skyline[first].Left + width <= _size.x; ++first) {
        int top = 0;
        for (size_t i = first; i < _skyline.size() && _skyline[i].Left < _skyline[first].Left + width; ++i) {
            top = std::max(top, _skyline[i].Top);
        }
        if (top + height <= _size.y && top < bestTop) {
            best = first;
            bestTop = top;
        }
    }
    if (best == _skyline.size()) {
        _isSheetFull = true;
        return {};
    }

    const int left = _skyline[best].Left;
    const int right = left + width;
    std::vector<Span> skyline(_skyline.begin(), _skyline.begin() + static_cast<ptrdiff_t>(best));
    skyline.push_back({left, bestTop + height, width});
    for (size_t i = best; i < _skyline.size(); ++i) {
        const Span& span = _skyline[i];
        const int end = span.Left + span.Width;
        if (end <= right) continue;
        skyline.push_back(span.Left < right ? Span{right, span.Top, end - right} : span);
    }
    _skyline.clear();
    for (const Span& span : skyline) {
        if (!_skyline.empty() && _skyline.back().Top == span.Top) {
            _skyline.back().Width += span.Width;
        } else {
            _skyline.push_back(span);
        }
    }
    return glm::ivec2(left, bestTop);
}

// The pictures keep their places. A square sheet grows downwards, and the rows below it are free; an oblong one grows
// to the right, and the columns there are free.
void Atlas::GrowSheet() {
    const bool isSquare = _size.x == _size.y;
    const glm::ivec2 size = isSquare ? glm::ivec2(_size.x, _size.y * 2) : glm::ivec2(_size.x * 2, _size.y);
    const TextureId grown = _store.Create(size.x, size.y);
    const TextureStore::Move whole{{0, 0}, {0, 0}, _size};
    _store.Copy(_sheet, grown, std::span(&whole, 1));
    _store.Free(_sheet);
    const Vec2 shrink = Vec2(_size) / Vec2(size);
    const auto move = [&](Region& place) {
        if (place.Texture != _sheet) return;
        place.Texture = grown;
        place.Coordinates = {place.Coordinates.Min * shrink, place.Coordinates.Max * shrink};
    };
    ForEachLevel([&](Level& level) { move(level.Place); });
    move(_white);
    _bytes += BytesOf(size.x, size.y) - BytesOf(_size.x, _size.y);
    if (!isSquare) _skyline.push_back({_size.x, 0, size.x - _size.x});
    _sheet = grown;
    _size = size;
    _isSheetFull = false;
    FreeOverflow();
}

// The levels drawn lately are packed again, tallest first, and moved on the device, which costs far less than reading
// them again; the rest are forgotten, and read again when next drawn. Not worth it when most of the sheet was drawn
// lately. The sheet stays where it is: the kept levels go out to a texture as tall as their new places reach, and back
// into those places, so that the sheet is never held twice, which a software rasteriser would keep in the process's
// memory.
bool Atlas::CompactSheet(bool keepsTheLatestOnly) {
    std::vector<Level*> kept;
    const auto areaOf = [](const Level* level) { return int64_t{level->Size.x} * level->Size.y; };
    int64_t keptArea = 0;
    ForEachLevel([&](Level& level) {
        if (level.Place.Texture != _sheet || level.OwnBytes || _frame - level.LastUse >= KeptFrames) return;
        kept.push_back(&level);
        keptArea += areaOf(&level);
    });
    const int64_t half = int64_t{_size.x} * _size.y / 2;
    if (keptArea > half && !keepsTheLatestOnly) return false;
    if (keptArea > half) {
        std::ranges::stable_sort(kept, std::greater{}, &Level::LastUse);
        for (; keptArea > half; kept.pop_back()) keptArea -= areaOf(kept.back());
    }

    std::ranges::stable_sort(kept, std::greater{}, [](const Level* level) { return level->Size.y; });
    ForEachLevel([&](Level& level) {
        if (level.Place.Texture == _sheet) level.Place.Texture = 0;
    });
    // The white takes the first room of every fresh sheet, so writing it again overwrites only itself.
    _skyline = {{0, 0, _size.x}};
    _isSheetFull = false;
    PlaceWhite();
    std::vector<TextureStore::Move> moves;
    int reach = 0;
    for (Level* level : kept) {
        const std::optional<glm::ivec2> room = TakeRoom(level->Size.x, level->Size.y);
        if (!room) continue;
        moves.push_back({level->Corner, *room, level->Size});
        reach = std::max(reach, room->y + level->Size.y);
        level->Corner = *room;
        level->Place.Texture = _sheet;
        level->Place.Coordinates = {(Vec2(*room) + level->Texels.Min) / Vec2(_size),
                                    (Vec2(*room) + level->Texels.Max) / Vec2(_size)};
    }
    if (!moves.empty()) {
        const TextureId aside = _store.Create(_size.x, reach);
        _store.Copy(_sheet, aside, moves);
        for (TextureStore::Move& move : moves) move.From = move.To;
        _store.Copy(aside, _sheet, moves);
        _store.Free(aside);
    }
    FreeOverflow();
    ForgetUnplacedPictures();
    _sheetClearedAt = _frame;
    return true;
}

void Atlas::ClearSheet() {
    FreeOverflow();
    ForEachLevel([](Level& level) {
        if (!level.OwnBytes) level.Place.Texture = 0;
    });
    ForgetUnplacedPictures();
    _skyline = {{0, 0, _size.x}};
    _isSheetFull = false;
    _sheetClearedAt = _frame;
    PlaceWhite();
}

void Atlas::PlaceWhite() {
    Level white;
    Bitmap rimmed = Bitmap::Blank(3, 3);
    std::ranges::fill(rimmed.Pixels, Bitmap::Pixel{255, 255, 255, 255});
    Upload(white, rimmed, {Vec2(1.5f), Vec2(1.5f)});
    _white = white.Place;
}

// A made picture of which nothing is stored is dropped whole, since its key may never be asked for again.
void Atlas::ForgetUnplacedPictures() {
    std::erase_if(_generated, [](const auto& entry) {
        return std::ranges::none_of(entry.second.Levels, [](const Level& level) { return level.Place.Texture != 0; });
    });
}

// Pictures that overflowed into textures of their own are dropped, and so find their way onto the sheet.
void Atlas::FreeOverflow() {
    std::erase_if(_ownTextures, [&](Level* level) {
        if (level->OwnBytes <= BytesOf(LargestSharedArea, 1)) Free(*level);
        return !level->OwnBytes;
    });
}

void Atlas::ForEachLevel(const std::function<void(Level&)>& visit) {
    for (Picture& picture : _sprites) std::ranges::for_each(picture.Levels, visit);
    for (auto& [key, picture] : _generated) std::ranges::for_each(picture.Levels, visit);
}

void Atlas::FreeOwnTextures(bool isMakingRoom) {
    std::ranges::stable_sort(_ownTextures, {}, &Level::LastUse);
    std::erase_if(_ownTextures, [&](Level* level) {
        const int idle = _frame - level->LastUse;
        if (idle >= IdleFrames || (idle > 0 && (isMakingRoom || _bytes > BudgetBytes))) Free(*level);
        return !level->OwnBytes;
    });
}

void Atlas::Free(Level& level) {
    _store.Free(std::exchange(level.Place.Texture, 0));
    _bytes -= std::exchange(level.OwnBytes, 0);
    level.IsPending = false;
}

}  // namespace pelrook
