/*
 * Plays clips on a small actor and reads the result from its nodes: which pose is enabled, and
 * where the body is, how large and how turned. Time goes by in frames of 1/60 s, so Step(60) is
 * one second and Step(12) is one pose of "Run". The body rests at (10, 0) with a scale of 3, so
 * that a value a clip adds or multiplies can be told from one it sets outright.
 */
#include "engine/animation/Animator.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        // "Run" gives each of its two poses 0.2 s. "Hop" shows B, then nothing from a quarter on,
        // then C from the half. Its positions are spread evenly, at the start, the middle and the
        // end.
        Resources::AddTemplate("Clips", R"(
            <AnimationSet>
              <clip Name="Run" Length=".4" Loop="true" Node="Poses" Show="A, B"/>
              <clip Name="Hop" Length="1" Node="Poses" Show="B, .25: -, 50%: C">
                <track Node="Body" Ease="Linear" Position="0, 0 4, 0 2" Scale="2, 1 InQuad" Rotation="-90"/>
                <track Node="A" Sprite="UI/Inline/1" Alpha=".5"/>
              </clip>
            </AnimationSet>)");
        Resources::AddTemplate("Actor", R"(
            <Animator Set="Clips" Default="Run">
              <clip Name="SlowHop" BasedOn="Hop" Length="2" Node="Poses" Show="A"/>
              <clip Name="HopAndRun" BasedOn="Hop" Then="Run"/>
              <Node name="Body" pos="10 0" scale="3">
                <Node name="Poses"><SpriteRenderer name="A"/><SpriteRenderer name="B"/><SpriteRenderer name="C"/></Node>
              </Node>
            </Animator>)");
        Actor = Instantiate<Animator>("Actor");
        Body = Actor->GetNode().FindChild("Body");
    }

    // Joins the names of the enabled poses, so an empty text means that none is shown and two
    // letters would mean that two are shown at once.
    std::string Shown() const {
        std::string names;
        for (const auto& pose : Body->GetAllInChildren<SpriteRenderer>()) {
            if (pose->IsEnabled()) names += pose->GetNode().Name;
        }
        return names;
    }

    Ref<Animator> Actor;
    Ref<Node> Body;
};

TEST_F(AnimatorTest, ShowsOnePoseAtATimeAndLoops) {
    std::string seen;
    for (int i = 0; i < 5; ++i, Step(12)) seen += Shown();
    EXPECT_EQ(seen, "ABABA");
    // The time is not folded back by the loop: 60 frames are 1 s, and 1 / 0.4 gives 2.5 rounds.
    EXPECT_NEAR(Actor->NormalizedTime(), 2.5f, 1e-3f);
}

TEST_F(AnimatorTest, APictureReplacedWhileAClipRunsIsTheOneItDrives) {
    const Ref<Node> pose = Body->FindDescendant("Poses/A");
    Step(12);
    pose->Get<SpriteRenderer>()->RemoveFromNode();
    // The new picture starts out disabled, so an A can be seen only if the animator finds and
    // enables this one.
    pose->Add<SpriteRenderer>()->SetEnabled(false);
    std::string seen;
    for (int i = 0; i < 3; ++i, Step(12)) seen += Shown();
    EXPECT_EQ(seen, "BAB");
}

TEST_F(AnimatorTest, GoesOnToTheClipThatFollows) {
    Actor->Play("HopAndRun");
    // "HopAndRun" takes its length of 1 s from "Hop". After 60 frames it still holds its last
    // pose, and one frame later "Run" begins with the body back at rest.
    Step(60);
    EXPECT_EQ(Shown(), "C");
    Step();
    EXPECT_EQ(Actor->CurrentName(), "Run");
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(Body->LocalScale(), Vec2(3));
}

TEST_F(AnimatorTest, AppliesAtOnceFromRestAndHoldsTheLastPose) {
    Actor->Play("Hop");
    EXPECT_EQ(Shown(), "B");
    // The pose is applied by Play itself, before any frame: the rest scale 3 times the first key 2
    // is 6.
    EXPECT_EQ(Body->LocalScale(), Vec2(6));
    Step(15);
    EXPECT_EQ(Shown(), "");
    Step(15);
    EXPECT_NEAR(Body->LocalPosition().y, 4, 1e-3f);
    // Halfway, InQuad has covered 0.5 * 0.5 = 0.25 of the way from 2 to 1, which is 1.75.
    EXPECT_NEAR(Body->LocalScale().x, 3 * 1.75f, 1e-3f);
    Step(30);
    EXPECT_GE(Actor->NormalizedTime(), 1);
    Step(30);
    EXPECT_EQ(Shown(), "C");
    EXPECT_EQ(Body->AnchoredPosition(), Vec2(10, 2));
    // The clip's -90 is read back as 270.
    EXPECT_EQ(Body->LocalRotation(), 270);
}

TEST_F(AnimatorTest, WhatTheNextClipLeavesAloneGoesBackToWhatTheGameLastSet) {
    Actor->Play("Hop");
    Step(10);
    // The game moves the body while a clip drives its position. This becomes the new rest, and
    // must not be mixed up with the values the clip writes, even when "Hop" starts anew.
    Body->SetLocalPosition(Vec2(7, 7));
    Step(10);
    Actor->Play("Hop");
    Step(10);
    Actor->Play("Run");

    const auto pose = Body->GetInChildren<SpriteRenderer>();
    EXPECT_EQ(Body->AnchoredPosition(), Vec2(7, 7));
    EXPECT_EQ(Body->LocalScale(), Vec2(3));
    EXPECT_EQ(Body->LocalRotation(), 0);
    // The first pose is A, whose sprite and alpha "Hop" had replaced. It had no sprite before, so
    // it goes back to none.
    EXPECT_EQ(pose->GetSprite(), nullptr);
    EXPECT_EQ(pose->Alpha(), 1);
}

TEST_F(AnimatorTest, ABasedClipStretchesAndReplacesTracks) {
    Actor->Speed = 2;
    Actor->Play("SlowHop");
    Step(30);
    EXPECT_EQ(Shown(), "A");
    // At double speed, 30 frames make 1 s, the middle of a clip 2 s long, where the stretched
    // track is at its 4. The speed leaves ClipLength as it is.
    EXPECT_NEAR(Body->LocalPosition().y, 4, 1e-3f);
    EXPECT_EQ(Actor->ClipLength("SlowHop"), 2);
}

TEST_F(AnimatorTest, TheDefaultYieldsOnceToAClipAskedWhileOff) {
    Actor->SetActive(false);
    Actor->Play("Hop");
    // "Hop" was asked for while the animator was off, so it starts now in place of the default.
    // The request is used up by this: the next time it is switched on, "Run" plays.
    Actor->SetActive(true);
    Actor->Play("Fly");
    EXPECT_EQ(TakeWarnings().size(), 1u);
    EXPECT_EQ(Actor->CurrentName(), "Hop");

    Actor->SetActive(false);
    Actor->SetActive(true);
    EXPECT_EQ(Actor->CurrentName(), "Run");
}

TEST_F(AnimatorTest, RefusesBrokenClipsByName) {
    for (const char* clip : {R"(Scale="1, big")", R"(Scale="1, 2: 1")", R"(Scale=".5: 1, .2: 1")", R"(Scale="1,")",
                             R"(Node="Nobody" Scale="1")", R"(Show="Nobody")", R"(Alpha="1")", R"(BasedOn="Oops")"}) {
        Resources::AddTemplate("Broken", fmt::format(R"(<Animator><clip Name="Oops" {}/></Animator>)", clip));
        EXPECT_FALSE(Instantiate("Broken")) << clip;
        // A broken clip gives no object and exactly one error that names the clip. Among the cases
        // are key times that run backwards, a node that does not exist and a clip based on itself.
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Clip Oops"))) << clip;
    }
}

// Whatever key was found before, and wherever the time has gone since (on, back round a loop, past either end, onto
// keys that share a time), the key is the last that has come, or the first.
TEST(AnimationTrackTest, FindsTheSameKeyFromAnyHint) {
    AnimationTrack track;
    for (const float time : {.2f, .5f, .5f, .8f}) track.Keys.push_back({.Time = time});
    for (const float time : {0.f, .2f, .3f, .5f, .6f, .8f, 1.f, 2.f}) {
        // A plain search gives the expected key. It stays at 0 before the first key, and for 0.5
        // it ends on index 2, the later of the two that share that time.
        size_t last = 0;
        for (size_t at = 0; at < track.Keys.size(); ++at) {
            if (track.Keys[at].Time <= time) last = at;
        }
        // The hints go up to 5, past the last index of 3, because a hint may stem from a longer
        // track.
        for (size_t hint = 0; hint <= track.Keys.size() + 1; ++hint) {
            size_t kept = hint;
            EXPECT_EQ(&track.KeyAt(time, kept), &track.Keys[last]) << time << " from " << hint;
            EXPECT_EQ(kept, last) << time << " from " << hint;
        }
    }
}

}  // namespace
}  // namespace pelrook
