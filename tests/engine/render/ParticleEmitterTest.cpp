/*
 * Runs emitters built from markup for a set game time and checks how many particles live, where
 * they are and when their node goes. The fixture wraps a test's attributes in a template and
 * instantiates it, and the expected numbers follow from those attributes.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

class ParticleEmitterTest : public EngineTest {
protected:
    static Ref<ParticleEmitter> Make(const std::string& attributes, const std::string& children = "") {
        Resources::AddTemplate("Effect", fmt::format("<ParticleEmitter {}>{}</ParticleEmitter>", attributes, children));
        return Instantiate<ParticleEmitter>("Effect");
    }
};

TEST_F(ParticleEmitterTest, ThrowsWhatItsScheduleSays) {
    // Nothing dies in 2.25 seconds with a Lifetime of 9, so the count is all that was thrown.
    // Looped bursts come at 0, 1 and 2, their second part at 0.5 and 1.5: 3 * 5 + 2 * 2 = 19. At
    // speed 2.01 some 4.52 seconds pass, hence 45.
    const std::pair<const char*, int> cases[] = {
        {R"(Bursts="5, .5: 2")", 7},
        {R"(Bursts="5, .5: 2" Loop="true")", 19},
        {R"(Bursts="5, .5: 2" Delay="2")", 5},
        {R"(Bursts="5" PlayOnEnable="false")", 0},
        {R"(Rate="10.5")", 10},
        {R"(Rate="10" Loop="true" SimulationSpeed="2.01")", 45},
        {R"(Rate="1e9")", ParticleEmitter::MostParticles},
    };
    for (const auto& [attributes, count] : cases) {
        const auto emitter = Make(fmt::format(R"(Lifetime="9" {})", attributes));
        RunFor(2.25f);
        EXPECT_EQ(emitter->ParticleCount(), count) << attributes;
    }
}

TEST_F(ParticleEmitterTest, PrewarmsWithoutTouchingTheGamesChance) {
    // A copy: had the emitter drawn from the game's stream, the next bits of the two would differ.
    RandomStream untouched = Random::Game();
    const auto emitter = Make(R"(Rate="10" Lifetime="5" Loop="true" Prewarm="true")");
    Step();
    EXPECT_NEAR(emitter->ParticleCount(), 50, 1);
    EXPECT_EQ(Random::Game().Bits(), untouched.Bits());
}

TEST_F(ParticleEmitterTest, StopReachesLayersAndTheNodeGoesWithTheLastParticle) {
    const auto root = Make(R"(DestroyWhenDone="true" Duration=".1")",
                           R"(<ParticleEmitter name="Smoke" Rate="60" Loop="true" Lifetime=".5"/>)");
    RunFor(1);
    root->Stop();
    // At 0.4 seconds the youngest smoke still lives; by 0.6 the last has passed its 0.5.
    RunFor(0.4f);
    EXPECT_TRUE(root);
    RunFor(0.2f);
    EXPECT_FALSE(root);
}

TEST_F(ParticleEmitterTest, WorldParticlesTakeTheNodesScaleAndStayBehind) {
    const auto emitter = Make(R"(scale=".01" WorldSpace="true" Bursts="1" Size="50" Speed="100" Direction="0"
                                 Spread="0" Gravity="200" Lifetime="2")");
    emitter->GetNode().SetPosition(Vec2(3, 0));
    Step();
    emitter->GetNode().SetPosition(Vec2(-50, 0));
    Step(60);
    // Scaled by 0.01, speed is 1 and gravity 2: after a second x = 3 + 1 and y = -2 / 2.
    EXPECT_NEAR(glm::distance(emitter->WorldBounds()->Center(), Vec2(4, -1)), 0, 1e-3f);
    EXPECT_NEAR(emitter->WorldBounds()->Width(), 0.5f, 1e-3f);
}

TEST_F(ParticleEmitterTest, ATrailCoversTheWayButNotTheJumpBeforeAPlay) {
    const auto emitter = Make(R"(WorldSpace="true" RateOverDistance="10" Loop="true" Size="0")");
    Step();
    emitter->GetNode().SetPosition(Vec2(10, 0));
    emitter->Play();
    Step();
    emitter->GetNode().SetPosition(Vec2(12, 0));
    Step();
    // Two units at 10 each, the first a tenth past the start.
    EXPECT_EQ(emitter->ParticleCount(), 20);
    EXPECT_NEAR(emitter->WorldBounds()->Min.x, 10.1f, 1e-3f);
}

}  // namespace
}  // namespace pelrook
