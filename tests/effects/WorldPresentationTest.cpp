/*
 * Checks how a world is shown: its skin, a layout that depends on the window's shape, the ambiance
 * effects that come at intervals, and the preloading of assets. The window size is shared by the
 * whole process, so the fixture sets a known one and puts the former one back. Warnings are
 * compared by their exact text, or searched for a part of it.
 */
#include "effects/FX.h"
#include "effects/world/AmbianceFX.h"
#include "effects/world/WorldAssetCaching.h"
#include "effects/world/WorldRenderer.h"
#include "effects/world/WorldSkin.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;

class WorldPresentationTest : public EngineTest {
protected:
    // The member _formerSize is initialized before this body runs, so it holds the size from
    // before the change.
    WorldPresentationTest() { Screen::SetWindowSize({540, 960}); }
    ~WorldPresentationTest() override { Screen::SetWindowSize(_formerSize); }

    // The emitter of a running ambiance with that interval.
    Ref<ParticleEmitter> PlayAmbiance(int interval) {
        Resources::AddTemplate("Tests/Puff", "<ParticleEmitter Bursts='1' Duration='.1' Lifetime='.1'/>");
        // Both ends of the interval get the same number, which takes chance out of the timing.
        Resources::AddTemplate("FXAmbianceTest", fmt::format("<AmbianceFX FX='Tests/Puff' HitFX='Tests/Puff' "
                                                             "IntervalSecMin='{0}' IntervalSecMax='{0}'/>",
                                                             interval));
        // The name "Test" leads to the template "FXAmbianceTest" added above, so the two have to
        // change together.
        Ambiance = AmbianceFX::Create("Test", Effects);
        Ambiance->Play();
        return Ambiance->GetNode().GetInChildren<ParticleEmitter>();
    }

    FX Effects;
    Ref<AmbianceFX> Ambiance;

private:
    const Vec2 _formerSize = Screen::WindowSize();
};

TEST_F(WorldPresentationTest, ASkinReplacesTheLastOneAndAMissingOneChangesNothing) {
    const auto stage = Instantiate<WorldRenderer>("World/Stage");
    stage->Init("w01");
    stage->Init("w03");
    stage->Init("nowhere");
    EXPECT_THAT(TakeWarnings(), ElementsAre("Can't load world' skin: nowhere"));
    EXPECT_EQ(stage->Background->GetSprite(), WorldSkin::Load("w03")->Background);
    // The count is that of w03 alone, so the effects of w01 were removed and the failed load took
    // nothing away.
    EXPECT_EQ(stage->FXHolder->ChildCount(), std::ssize(WorldSkin::Load("w03")->FXs));
}

TEST_F(WorldPresentationTest, TheLayoutFollowsTheWindowsShapeBothWays) {
    const auto stage = Instantiate<WorldRenderer>("World/Stage");
    const WorldSkin& skin = *WorldSkin::Load("w01");
    stage->Init("w01");
    // Going tall and then back shows that the layout is undone too. 443 by 960 has a ratio of
    // about 2.17 and gets the large layout, 540 by 960 with about 1.78 gets the normal one.
    for (const bool isTall : {true, false}) {
        Screen::SetWindowSize({isTall ? 443 : 540, 960});
        Step();
        EXPECT_EQ(stage->Background->GetNode().LocalScale(), Vec2(isTall ? 1.3f : 1));
        EXPECT_EQ(stage->OverlayBottom->GetNode().LocalPosition().y, isTall ? skin.OverlayBottomPosYLarge : -5);
        EXPECT_EQ(stage->FXHolder->Children()[0]->LocalPosition(),
                  isTall ? skin.FXs[0].LargePosition : skin.FXs[0].Position);
    }
}

TEST_F(WorldPresentationTest, HitsPutTheNextAmbianceOff) {
    const auto emitter = PlayAmbiance(2);
    for (int i = 0; i < 3; ++i) Ambiance->PlayHitFXAt(Vec3(0));
    const auto shows = [&] { return emitter->ParticleCount() > 0; };
    // With an interval of 2 s, three hits in a row keep the ambiance away for at least 6.4 s, and
    // it must then come within the next 0.2 s.
    EXPECT_FALSE(RunUntil(shows, 6.4f));
    EXPECT_TRUE(RunUntil(shows, 0.2f));
}

TEST_F(WorldPresentationTest, AnAmbianceWithoutAnIntervalShowsOnce) {
    const auto emitter = PlayAmbiance(0);
    const auto shows = [&] { return emitter->ParticleCount() > 0; };
    EXPECT_TRUE(RunUntil(shows, 0.1f));
    // The particles live for 0.1 s. Without this wait the first puff could still be there and
    // would pass for a second one.
    RunFor(0.2f);
    EXPECT_FALSE(RunUntil(shows, 5));
    EXPECT_FALSE(AmbianceFX::Create("nowhere", Effects));
}

TEST_F(WorldPresentationTest, PreloadingFindsEveryEffectAndWarnsOfAnUnknownWorld) {
    for (const char* id : {"w00", "w01", "w02", "w03", "w04"}) WorldAssetCaching::PreloadAssets(id);
    // Other warnings are let through here. Taking them also keeps them out of the exact comparison
    // for w05 below.
    EXPECT_THAT(TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("game fx"))));
    WorldAssetCaching::PreloadAssets("w05");
    EXPECT_THAT(TakeWarnings(), ElementsAre("WorldAssetCaching is missing asset preloading for world id = w05"));
}

}  // namespace
}  // namespace pelrook
