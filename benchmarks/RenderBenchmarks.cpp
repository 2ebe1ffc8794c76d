// The time of each benchmark is a whole frame on the device; the counters are the renderer's own figures.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/textures/PictureReader.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"

namespace pelrook {
namespace {

// Times frames of sprite scenes, the rendering of outlined digits and the cutting of a large
// picture. The fixture makes an engine, an off-screen context and a renderer for each run; Show
// builds a scene and draws it once, DrawFrame moves the sprites and draws again, and TimeFrames
// repeats DrawFrame as the measured loop. The last two benchmarks draw no scene.
constexpr const char* Battlefield = R"(
    <Camera>
      <GlobalLight name="Dusk" Color="#d8c8f0"/>
      <PointLight name="Center" Color="#403020" OuterRadius="4"/>
      <SpriteRenderer name="Background" Sprite="World/{0}/background" SortingOrder="-1"/>
      <SpriteRenderer name="Top" Sprite="World/{0}/overlayTop" pos="0 5" SortingOrder="1"/>
      <SpriteRenderer name="Bottom" Sprite="World/{0}/overlayBottom" pos="0 -5" SortingOrder="1"/>
      <Canvas name="Hud" SortingOrder="80">
        <CanvasScaler/>
        <Image name="Quests" Sprite="UI/Kit/panelDark" size="1000 180" pos="0 840"/>
        <Image name="Weapons" Sprite="UI/Kit/panelDark" size="1000 240" pos="0 -800"/>
      </Canvas>
    </Camera>)";

class Rendering : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        Screen::SetWindowSize({540, 960});
        _engine.emplace(EngineOptions{.DataFolder = _dataFolder, .Seed = 1});
        // The context comes before the renderer, which needs one for its device objects.
        _context.emplace();
        _renderer.emplace();
    }

    // The reverse order of SetUp: the renderer goes while its context still exists, and the folder
    // after the engine.
    void TearDown(benchmark::State&) override {
        _renderer.reset();
        _context.reset();
        _engine.reset();
        std::filesystem::remove_all(_dataFolder);
    }

protected:
    // The sprite list must not be empty when count is above zero, as each mover takes a random
    // entry. The step and the frame at the end belong to the set-up, so a caller that then runs
    // TimeFrames leaves the scene's first frame out of its time.
    void Show(const std::string& xml, const std::vector<const Sprite*>& looks, int count, float scale) {
        if (_root) _root->Destroy();
        Resources::AddTemplate("Benchmarks/Scene", xml);
        _root = Instantiate("Benchmarks/Scene");
        _movers.clear();
        for (int i = 0; i < count; ++i) {
            const Ref<Node> node = _movers.emplace_back(Node::Create("Mover", _root));
            node->Add<SpriteRenderer>()->SetSprite(looks[Random::Range(0, static_cast<int>(looks.size()))]);
            node->SetLocalPosition(Vec2(Random::Range(-3.0f, 3.0f), Random::Range(-1.5f, 1.5f)));
            node->SetLocalScale(scale);
        }
        _engine->Step(1.0f / 60);
        DrawFrame();
    }

    const RenderStats& DrawFrame() {
        for (const Ref<Node>& node : _movers) {
            // The turn about the root keeps a mover at its distance from the centre, at most about
            // 3.35 for a start at (3, 1.5). The new y is also stored as z, so the depths change
            // from frame to frame.
            const Vec2 position = Rotated(node->LocalPosition(), 1);
            node->SetLocalPosition(Vec3(position, position.y));
        }
        _renderer->Render();
        // Waits for the device, so that the time covers the whole frame and not just the handing
        // over of commands.
        _renderer->Finish();
        return _renderer->Stats();
    }

    void TimeFrames(benchmark::State& state) {
        double milliseconds = 0;
        for (auto _ : state) milliseconds += DrawFrame().BatchMilliseconds;
        // The sum is divided by the iterations when reported: 600 ms over 200 frames shows as 3.
        // The draw calls are those of the last frame.
        state.counters["batch_ms"] = {milliseconds, benchmark::Counter::kAvgIterations};
        state.counters["draw_calls"] = _renderer->Stats().DrawCalls;
    }

private:
    const std::filesystem::path _dataFolder = std::filesystem::temp_directory_path() / "pelrook-bench-rendering";
    std::optional<Engine> _engine;
    std::optional<OffscreenContext> _context;
    std::optional<Renderer> _renderer;
    Ref<Node> _root;
    std::vector<Ref<Node>> _movers;
};

BENCHMARK_DEFINE_F(Rendering, MovingSprites)(benchmark::State& state) {
    Show("<Camera/>", Resources::LoadAll<Sprite>("UI/Icons"), 2000, 0.4f);
    TimeFrames(state);
}
BENCHMARK_REGISTER_F(Rendering, MovingSprites)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(Rendering, CrowdedFight)(benchmark::State& state) {
    Show(fmt::format(Battlefield, "w01"), Resources::LoadAll<Sprite>("Characters"), 40, 1);
    TimeFrames(state);
}
BENCHMARK_REGISTER_F(Rendering, CrowdedFight)->UseRealTime()->Unit(benchmark::kMillisecond);

// Each iteration is the first frame of another world with other characters.
BENCHMARK_DEFINE_F(Rendering, SceneChanges)(benchmark::State& state) {
    const std::vector<const Sprite*> looks = Resources::LoadAll<Sprite>("Characters");
    size_t mostBytes = 0;
    int scene = 0;
    for (auto _ : state) {
        // The names run from w00 to w04, so the sixth iteration is back at w00 and 200 iterations
        // show each world 40 times. Show has already drawn one frame, so the DrawFrame below is
        // the second.
        Show(fmt::format(Battlefield, fmt::format("w0{}", scene++ % 5)), looks, 40, 1);
        mostBytes = std::max(mostBytes, DrawFrame().TextureBytes);
    }
    state.counters["most_texture_MiB"] = static_cast<double>(mostBytes >> 20);
}
BENCHMARK_REGISTER_F(Rendering, SceneChanges)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

// Each iteration makes the pictures of the ten digits with an outline, as a number that pops up in a fight shows them
// at its largest.
BENCHMARK_DEFINE_F(Rendering, OutlinedDigits)(benchmark::State& state) {
    std::vector<Glyph> digits;
    // The glyphs are found ahead of the loop, so only the making of their pictures is timed.
    for (char32_t code = U'0'; code <= U'9'; ++code) digits.push_back(Font::Find(nullptr, code));
    for (auto _ : state) {
        for (const Glyph& digit : digits) benchmark::DoNotOptimize(GlyphPicture(digit, 90, 0.11f).Render());
    }
}
BENCHMARK_REGISTER_F(Rendering, OutlinedDigits)->UseRealTime()->Unit(benchmark::kMillisecond);

// Each iteration reads the largest map and cuts it into its levels, at its own size, in the slices that a page makes
// of it over frames.
BENCHMARK_DEFINE_F(Rendering, CutsTheLargestPicture)(benchmark::State& state) {
    const Sprite& map = *Resources::Load<Sprite>("World/w01/map");
    const Vec2 size = map.Content.Size();
    double longest = 0;
    for (auto _ : state) {
        Atlas::Cutting cutting(map, size.x * size.y, 1);
        for (bool isWhole = false; !isWhole;) {
            const auto start = std::chrono::steady_clock::now();
            isWhole = cutting.Advance(PictureReader::SliceTexels);
            // Kept over the slices of all iterations, so the counter is the worst single slice,
            // not an average.
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        benchmark::DoNotOptimize(cutting.Take());
    }
    state.counters["longest_slice_ms"] = longest;
}
BENCHMARK_REGISTER_F(Rendering, CutsTheLargestPicture)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelrook
