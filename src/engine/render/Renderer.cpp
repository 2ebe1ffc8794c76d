#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/Threads.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/text/FontMaterial.h"
#include "engine/text/Markup.h"

namespace pelrook {
namespace {

// Where there are no threads, the letters that a frame makes ahead.
constexpr std::chrono::microseconds MakingLettersInAFrame(500);

// Storing what has been read is quick, but it is bounded all the same, since a world's pictures come at once.
constexpr float PreloadMillisecondsPerFrame = 0.5f;

// The reading and the storing that a frame does while the last one stays up for want of a picture being read, and
// that each task between such frames does: the page has nothing else to do, but its thread must go back to the browser
// well within the 50 ms at which a phone, some four times slower than a desktop, counts a task as long. One slice of
// a picture is always read, and one picture always stored.
constexpr std::chrono::milliseconds ReadingWhileHeld(6);
constexpr float PlacingMillisecondsWhileHeld = 3;

Renderer* current = nullptr;

// Measures work, so it must not follow the game's clock, which may be virtual.
class Stopwatch {
public:
    float Milliseconds() const {
        return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace

Renderer::Renderer() {
    current = this;
    _atlas.SetCuttingSideBySide(Threads::AreAvailable);
}

Renderer::~Renderer() {
    if (current == this) current = nullptr;
}

void Renderer::Render() {
    const Ref<Camera> camera = Camera::Main();
    const Rect view = Camera::View();
    const float pixelsPerWorldUnit = Screen::Size().y / view.Height();

    _atlas.SetScreenDetail(pixelsPerWorldUnit / CanvasUnitsPerWorldUnit);
    AskForLetters(pixelsPerWorldUnit);
    // Textures are written before anything is drawn with them, or the driver would have to wait for that drawing.
    LoadAhead(pixelsPerWorldUnit);
    const Stopwatch stopwatch;
    _batch.Clear();
    if (camera) BuildBatch(view, pixelsPerWorldUnit);
    _atlas.CutNewPictures();
    const float milliseconds = stopwatch.Milliseconds();

    _isWaiting = _atlas.IsWaiting();
    _isReading = _atlas.IsLacking();
    if (_isReading) AskForUnread(pixelsPerWorldUnit / CanvasUnitsPerWorldUnit);
    if (!_isWaiting && !_isReading) {
        _device.BeginFrame(Screen::Viewport(), Screen::WindowSize(), camera ? camera->Background : Color::Black);
        _device.Draw(_batch, view);
        _device.EndFrame();
    }
    _atlas.EndFrame();
    _stats = {static_cast<int>(_batch.Runs().size()), static_cast<int>(_batch.Quads().size()), milliseconds,
              _atlas.TextureBytes(), _letters.MadeBytes()};
}

Bitmap Renderer::Capture() {
    const glm::ivec2 size(Screen::WindowSize());
    return _device.Capture(size.x, size.y, [this] { Render(); });
}

void Renderer::Preload(const Sprite* sprite) {
    if (current && sprite) current->_preloads.push_back(sprite);
}

void Renderer::PreloadLetters(const TextStyle& style, std::string_view characters, float smallestScale,
                              float largestScale) {
    if (current) current->_letterPreloads.push_back({style, DecodeUtf8(characters), smallestScale, largestScale});
}

// Only the outlined pictures, which the shadow shares: growing the outline takes ten times as long as the face, which a
// frame makes in some 0.02 ms, and holding the faces too would double the bytes held.
void Renderer::AskForLetters(float pixelsPerWorldUnit) {
    for (const LetterPreload& preload : _letterPreloads) {
        const FontMaterial& material = preload.Style.Lettering();
        const float pixels = preload.Style.Size * pixelsPerWorldUnit;
        const std::vector<float> sizes =
            GlyphPicture::SizesBetween(pixels * preload.SmallestScale, pixels * preload.LargestScale);
        for (const char32_t code : preload.Codes) {
            const Glyph glyph = Font::Find(material.Face, code);
            if (!glyph || glyph.Box.IsEmpty() || material.Outline <= 0) continue;
            for (const float size : sizes) _letters.Ask(GlyphPicture::OfSize(glyph, size, material.Outline));
        }
    }
    _letterPreloads.clear();
    if (!Threads::AreAvailable) _letters.Make(MakingLettersInAFrame);
}

void Renderer::BuildBatch(const Rect& view, float pixelsPerWorldUnit) {
    Painter painter(_atlas, _batch, view, pixelsPerWorldUnit, &_letters);
    for (const DrawOrder::Entry& entry : _order.Collect()) Log::Guard("Draw", [&] { painter.Draw(entry); });
}

// At its own size, in the order of the index, so that their rooms on the sheet do not depend on where the sprites
// lie in memory. A sprite asked for twice is read once, since the second ask finds it stored or its room taken.
void Renderer::LoadAhead(float pixelsPerWorldUnit) {
    const float pixelsPerTexel = pixelsPerWorldUnit / CanvasUnitsPerWorldUnit;
    const auto pixelArea = [&](const Sprite& sprite) {
        const Vec2 pixels = sprite.Content.Size() * pixelsPerTexel;
        return pixels.x * pixels.y;
    };
    std::ranges::sort(_preloads, {}, &Sprite::Index);
    _preloads.erase(std::unique(_preloads.begin(), _preloads.end()), _preloads.end());
    for (const Sprite* sprite : _preloads) {
        // One whose file has yet to arrive is read where it is drawn, once it has.
        if (!Resources::HasArrived(sprite->File)) continue;
        if (_atlas.Reserve(*sprite, pixelArea(*sprite))) _reader.Ask(*sprite, pixelArea(*sprite), pixelsPerTexel);
    }
    _preloads.clear();

    std::ranges::move(_reader.Take(_isReading ? ReadingWhileHeld : PictureReader::ReadingInAFrame),
                      std::back_inserter(_read));
    Place(_isReading ? PlacingMillisecondsWhileHeld : PreloadMillisecondsPerFrame);
}

bool Renderer::ReadMore() {
    std::ranges::move(_reader.Take(ReadingWhileHeld), std::back_inserter(_read));
    Place(PlacingMillisecondsWhileHeld);
    return _reader.Pending() > 0 || !_read.empty();
}

void Renderer::AskForUnread(float pixelsPerTexel) {
    for (const auto& [sprite, pixelArea] : _atlas.Unread()) {
        if (_atlas.Reserve(*sprite, pixelArea)) _reader.Ask(*sprite, pixelArea, pixelsPerTexel);
    }
}

void Renderer::Place(float milliseconds) {
    const Stopwatch stopwatch;
    for (; !_read.empty() && stopwatch.Milliseconds() < milliseconds; _read.pop_front()) {
        PictureReader::Read& read = _read.front();
        if (read.Cut) {
            _atlas.Place(*read.Picture, std::move(*read.Cut));
        } else {
            _atlas.ReadWhereDrawn(*read.Picture);
        }
    }
}

}  // namespace pelrook
