#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

// Storing what has been read is quick, but it is bounded all the same, since a world's pictures come at once.
constexpr float PreloadMillisecondsPerFrame = 0.5f;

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
}

Renderer::~Renderer() {
    if (current == this) current = nullptr;
}

void Renderer::Render() {
    const Ref<Camera> camera = Camera::Main();
    const Rect view = Camera::View();
    const float pixelsPerWorldUnit = Screen::Size().y / view.Height();

    _atlas.SetScreenDetail(pixelsPerWorldUnit / CanvasUnitsPerWorldUnit);
    // Textures are written before anything is drawn with them, or the driver would have to wait for that drawing.
    LoadAhead(pixelsPerWorldUnit);
    const Stopwatch stopwatch;
    _batch.Clear();
    if (camera) BuildBatch(view, pixelsPerWorldUnit);
    const float milliseconds = stopwatch.Milliseconds();

    _isWaiting = _atlas.IsWaiting();
    if (!_isWaiting) {
        _device.BeginFrame(Screen::Viewport(), Screen::WindowSize(), camera ? camera->Background : Color::Black);
        _device.Draw(_batch, view);
        _device.EndFrame();
    }
    _atlas.EndFrame();
    _stats = {static_cast<int>(_batch.Runs().size()), static_cast<int>(_batch.Quads().size()), milliseconds,
              _atlas.TextureBytes()};
}

Bitmap Renderer::Capture() {
    const glm::ivec2 size(Screen::WindowSize());
    return _device.Capture(size.x, size.y, [this] { Render(); });
}

void Renderer::Preload(const Sprite* sprite) {
    if (current && sprite) current->_preloads.push_back(sprite);
}

void Renderer::BuildBatch(const Rect& view, float pixelsPerWorldUnit) {
    Painter painter(_atlas, _batch, view, pixelsPerWorldUnit);
    for (const DrawOrder::Entry& entry : _order.Collect()) Log::Guard("Draw", [&] { painter.Draw(entry); });
}

// At its own size. A sprite asked for twice is read once, since the second ask finds it stored or on its way.
void Renderer::LoadAhead(float pixelsPerWorldUnit) {
    const float pixelsPerTexel = pixelsPerWorldUnit / CanvasUnitsPerWorldUnit;
    const auto pixelArea = [&](const Sprite& sprite) {
        const Vec2 pixels = sprite.Content.Size() * pixelsPerTexel;
        return pixels.x * pixels.y;
    };
    std::ranges::sort(_preloads);
    _preloads.erase(std::unique(_preloads.begin(), _preloads.end()), _preloads.end());
    for (const Sprite* sprite : _preloads) {
        // One whose file has yet to arrive is read where it is drawn, once it has.
        if (!Resources::HasArrived(sprite->File)) continue;
        if (!_atlas.Has(*sprite, pixelArea(*sprite)) && _asked.insert(sprite).second) {
            _reader.Ask(*sprite, pixelArea(*sprite), pixelsPerTexel);
        }
    }
    _preloads.clear();

    std::ranges::move(_reader.Take(), std::back_inserter(_read));
    const Stopwatch stopwatch;
    for (; !_read.empty() && stopwatch.Milliseconds() < PreloadMillisecondsPerFrame; _read.pop_front()) {
        _atlas.Place(*_read.front().Picture, std::move(_read.front().Cut));
        _asked.erase(_read.front().Picture);
    }
}

}  // namespace pelrook
