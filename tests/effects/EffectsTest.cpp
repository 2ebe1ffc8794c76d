/*
 * Plays effects on scene nodes, lets engine time run and checks how they look on the way and when
 * they end. Many tests bracket a moment between two RunFor calls, one that stops just short of it
 * and one that goes just past it, so their durations are tied to the timing of the effects
 * themselves. The times within a test add up. A handle taken at the start turns false once its
 * object is gone, which is how the end of an effect is seen.
 */
#include "effects/AutoDestruct.h"
#include "effects/FX.h"
#include "effects/FloatingText.h"
#include "effects/FloatingTextManager.h"
#include "effects/TrailRenderers.h"
#include "engine/render/Lights.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

class EffectsTest : public EngineTest {
protected:
    static Ref<Node> Make(std::string_view xml, std::string_view path = "Tests/Effect") {
        Resources::AddTemplate(path, xml);
        return Instantiate(path);
    }

    // Takes at most one text from each root, so the size of the result is the number of roots that
    // hold a text, in the order of Scenes::Roots().
    static std::vector<Ref<Text>> ShownTexts() {
        std::vector<Ref<Text>> texts;
        for (const auto& root : Scenes::Roots()) {
            if (const Ref<Text> text = root->GetInChildren<Text>()) texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(EffectsTest, ALandedProjectileIsMirroredFadesAndGoes) {
    const Ref<Node> ground = Node::Create("Ground");
    // The -3 leaves just its sign in the scale: x becomes -1, not -3.
    FX::CreateProjectileLanded(ground, {1, 2, 0}, FX::Load("FXProjectileLandWeaponBow"), -3, 1);
    const auto arrow = ground->GetInChildren<SpriteRenderer>();
    EXPECT_EQ(ground->Children()[0]->LocalScale(), Vec2(-1, 1));
    RunFor(0.95f);
    EXPECT_EQ(arrow->Alpha(), 1);
    // At 1.3 s the arrow is nearly invisible but must still exist, since its alpha is read. By 1.4
    // s it is gone.
    RunFor(0.35f);
    EXPECT_LT(arrow->Alpha(), 0.05f);
    RunFor(0.1f);
    EXPECT_FALSE(arrow);
}

TEST_F(EffectsTest, HiddenObjectsStillEndAndAnimatedOnesEndWithTheirClip) {
    const Ref<Node> hidden = Make("<AutoDestruct Time='1'/>");
    hidden->SetActive(false);
    const Ref<Node> animated = Make(
        "<AutoDestructAnimator><Animator Default='A'><clip Name='A' Length='1' Scale='1, 2'/></Animator>"
        "</AutoDestructAnimator>",
        "Tests/Animated");
    RunFor(0.9f);
    EXPECT_TRUE(hidden && animated);
    RunFor(0.2f);
    // This is false only if both are gone, at 1.1 s, just as the check at 0.9 s needs both to be
    // there.
    EXPECT_FALSE(hidden || animated);
}

TEST_F(EffectsTest, ANewDelayedActionRunsThePendingOneEarlyAndNoneOutlivesItsObject) {
    const Ref<Node> object = Node::Create("Object");
    std::string ran;
    ExecuteAfter(object, 1, {nullptr, [&] { ran += "a"; }});
    RunFor(0.1f);
    ExecuteAfter(object, 1, {nullptr, [&] { ran += "b"; }});
    // This stops at 1.05 s: "a" has run, while "b", asked for at 0.1 s, is not due before 1.1 s.
    // The next 0.1 s takes the clock past that, and "c" is then lost with its object.
    RunFor(0.95f);
    EXPECT_EQ(ran, "a");
    RunFor(0.1f);
    ExecuteAfter(object, 1, {nullptr, [&] { ran += "c"; }});
    object->Destroy();
    RunFor(2);
    EXPECT_EQ(ran, "ab");
}

TEST_F(EffectsTest, PoolsGrowAndHandOutCleanObjectsThatOutliveTheirLastParent) {
    FX fx;
    EXPECT_FALSE(fx.GetFX("FXIce"));
    const Ref<Node> parent = Node::Create("Parent");
    // The odd scale marks the clouds as used, so that a reused one can be told from one that was
    // reset.
    for (int i = 0; i < 5; ++i) fx.CreateToxicGaz(parent, Vec3(0))->SetLocalScale(0.4f);
    const auto clouds = parent->Children();
    ASSERT_EQ(clouds.size(), 5u);
    RunFor(0.55f);
    parent->Destroy();
    Step();

    // No parent is given this time. The cloud must be one of the first five, although the node
    // they hung from was destroyed, and its scale must be back at 1 instead of 0.4.
    const Ref<Node> again = fx.CreateToxicGaz({}, Vec3(0));
    EXPECT_THAT(clouds, testing::Contains(again));
    EXPECT_EQ(again->LocalScale(), Vec2(1));

    // The timer of its earlier use must not end the next one.
    fx.Release(FX::FXToxicGaz, again);
    EXPECT_TRUE(fx.CreateToxicGaz({}, Vec3(0))->IsActive());
}

TEST_F(EffectsTest, AnExplosionLightsUpBrieflyAndLeavesNothing) {
    const Ref<Node> parent = Node::Create("Parent");
    FX::CreateBombExplosion(parent, Vec3(0));
    const auto light = parent->GetInChildren<PointLight>();
    RunFor(0.2f);
    EXPECT_NEAR(light->OuterRadius, 6, 0.6f);
    RunFor(0.2f);
    // The light is switched off by 0.4 s but not yet destroyed. The whole explosion has left its
    // parent by 1.6 s.
    EXPECT_FALSE(light->IsEnabled());
    RunFor(1.2f);
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(EffectsTest, AThreadJoinsItsOriginToAMovingNodeWhereverItsParentIs) {
    const Ref<Node> spider = Node::Create("Spider");
    const auto thread = Instantiate<TrailRendererLine>("GameFX/TrailRendererLine", spider);
    thread->Init({1, 7}, spider);
    EXPECT_FALSE(thread->IsLive());
    thread->StartFollow();
    // The thread hangs from the very node that moves, so its fixed end must not move along. From
    // (1, 7) to the spider at (1, 2) the line is 5 high with its middle at (1, 4.5).
    spider->SetPosition(Vec2(1, 2));
    Step();
    const Rect bounds = thread->GetNode().Get<LineRenderer>()->WorldBounds().value();
    EXPECT_LT(glm::distance(bounds.Center(), Vec2(1, 4.5f)), 0.01f);
    EXPECT_NEAR(bounds.Height(), 5, 0.2f);
}

TEST_F(EffectsTest, DamageNumbersGrowWithTheComboUpToFive) {
    const auto texts = Node::Create("Level")->Add<FloatingTextManager>();
    // A damage of 0 shows nothing, which is why three calls leave two texts and shown[0] is the 3.
    texts->ShowDamage(Vec3(0), 0, 0);
    texts->ShowDamage(Vec3(0), 3, 0);
    texts->ShowDamage(Vec3(0), 120, 7);
    const auto shown = ShownTexts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->GetText(), "120");
    EXPECT_FLOAT_EQ(shown[1]->FontSize(), shown[0]->FontSize() * 1.5f);
    RunFor(0.85f);
    EXPECT_THAT(ShownTexts(), testing::IsEmpty());
}

TEST_F(EffectsTest, HealsThatComeTogetherShowInTurn) {
    const auto texts = Node::Create("Level")->Add<FloatingTextManager>();
    RunFor(1);
    for (int amount : {1, 2, 3}) texts->ShowHeal(Vec3(0), amount);
    for (size_t count : {1, 2, 3}) {
        // The counts are taken at 0.1, 0.4 and 0.7 s, so the heals appear one by one though they
        // were asked for in the same frame, and the first is still there when the third comes.
        RunFor(count == 1 ? 0.1f : 0.3f);
        ASSERT_EQ(ShownTexts().size(), count);
    }
    EXPECT_EQ(ShownTexts().back()->GetText(), "+3<sprite=10>");
}

TEST_F(EffectsTest, ABannerGrowsDimsALittleAndStaysForItsTime) {
    const auto banner = FloatingText::CreateScaleUp("BONUS TURN!", Vec3(0), Color::White, 1.5f, 1);
    RunFor(2.4f);
    // The banner is read at 2.4 s, when it has reached its full scale of 1.5, and must be gone at
    // 2.6 s.
    EXPECT_EQ(banner->GetNode().LocalScale(), Vec2(1.5f));
    EXPECT_NEAR(ShownTexts().at(0)->Alpha(), 0.9f, 0.01f);
    RunFor(0.2f);
    EXPECT_FALSE(banner);
}

}  // namespace
}  // namespace pelrook
