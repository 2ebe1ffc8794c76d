/*
 * Follows a sound of one second through playing, looping and pausing, in real time that the time
 * scale does not touch. The source points to the clip, which therefore has to outlive it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

const AudioClip Chime{.Path = "chime", .Seconds = 1};

class Sound : public EngineTest {
protected:
    Sound() { Source->Clip = &Chime; }

    Ref<AudioSource> Source = Node::Create("Source")->Add<AudioSource>();
};

TEST_F(Sound, LastsItsLengthAtItsPitchWhateverTheTimeScale) {
    Clock::SetTimeScale(0);
    Source->Pitch = 2;
    Source->Play();
    // At pitch 2 the second lasts 30 frames, so after 29 it still plays.
    Step(29);
    EXPECT_TRUE(Source->IsPlaying());
    Step();
    EXPECT_FALSE(Source->IsPlaying());

    Source->Loop = true;
    Source->Play();
    RunFor(1.2f);
    // 1.2 s at pitch 2 are 2.4 s of sound, which leaves 0.4 s after two rounds.
    EXPECT_NEAR(Source->Position(), 0.4f, 1e-4f);
    Source->Loop = false;
    RunFor(0.4f);
    EXPECT_FALSE(Source->IsPlaying());
}

TEST_F(Sound, StandsStillWhileItOrTheEngineIsPaused) {
    Source->SetPosition(0.25f);
    Source->Play();
    Source->Pause();
    RunFor(2);
    EXPECT_FALSE(Source->IsPlaying());
    Source->Play();
    Engine::Get().SetPaused(true);
    RunFor(2);
    Engine::Get().SetPaused(false);
    RunFor(0.5f);
    EXPECT_NEAR(Source->Position(), 0.75f, 1e-4f);
    // Going on after a pause does not count as playing again.
    EXPECT_THAT(Audio::TakePlayed(), testing::ElementsAre("chime"));

    Source->Play();
    EXPECT_EQ(Source->Position(), 0);
    Source->SetActive(false);
    EXPECT_FALSE(Source->IsPlaying());
}

}  // namespace
}  // namespace pelrook
