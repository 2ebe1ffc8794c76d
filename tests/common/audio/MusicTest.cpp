/*
 * Boots the whole game through Driver and checks what its music and sound managers play. The
 * fixture brings the game to a quiet start, each test then asks for music, ambiance or sounds, and
 * Playing reads the audio sources under a manager's node to see which known clips are sounding.
 * Fades take game time, so a check right after a call sees the start of a change and one after a
 * Wait sees its end.
 */
#include <gmock/gmock.h>

#include <set>

#include "app/App.h"
#include "common/audio/GameMusicManager.h"
#include "drive/Driver.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/account/PlayerSettingsManager.h"

namespace pelrook {
namespace {

// A booted game, with nothing playing: the intro story's music is stopped, and its page sound has ended.
class MusicTest : public testing::Test {
protected:
    MusicTest() {
        // The managers are reached through the running game, so nothing here can be used before it
        // has booted as far as the story.
        EXPECT_TRUE(Game.WaitUntil([] { return Scenes::CurrentName() == "StoryIntro"; }, 6));
        Game.Wait(1);
        Music().InstantStopMusic();
    }

    static GameMusicManager& Music() { return GameMusicManager::Instance(); }
    static PlayerSettingsManager& Settings() { return App::Instance().GetPlayer().SettingsManager(); }

    // The clips that a manager plays, by name, in the order of its sources.
    static std::vector<std::string> Playing(const Component& manager) {
        std::vector<std::string> names;
        for (const Ref<AudioSource>& source : manager.GetNode().GetAllInChildren<AudioSource>()) {
            // Sources are kept for reuse and may still hold an old clip, so the clip alone does
            // not tell that it sounds.
            if (!source->IsPlaying()) continue;
            // A clip outside this list is not reported. A test that plays another one has to add
            // its name here, or an empty result would prove nothing.
            for (const char* name : {"Music/musicMenu", "Music/musicBattle", "Music/musicBoss", "Music/musicWinBattle",
                                     "Music/musicGameOver", "Ambiance/w00", "buttonClicked"}) {
                if (source->Clip == LoadSound(name)) names.emplace_back(name);
            }
        }
        return names;
    }

    Driver Game;
};

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST_F(MusicTest, SeventeenSoundsAtOnceCutOneOff) {
    std::vector<const AudioSource*> sources;
    for (int i = 0; i < AudioPlayer::AudioSourceMax + 1; ++i) {
        // The pitches differ by a hundredth, because the same clip at the same pitch within one
        // frame would get a single source.
        const float pitch = 1 + static_cast<float>(i) / 100;
        sources.push_back(AudioManager::Instance().PlaySound(LoadSound("Music/musicMenu"), pitch).Get());
    }
    // The first sixteen have a source each; the seventeenth takes over one of those instead of
    // adding another.
    const std::vector firstSixteen(sources.begin(), sources.end() - 1);
    EXPECT_EQ(std::set(firstSixteen.begin(), firstSixteen.end()).size(), firstSixteen.size());
    EXPECT_THAT(firstSixteen, testing::Contains(sources.back()));
}

TEST_F(MusicTest, ASoundAskedForTwiceInAFrameStartsOnce) {
    AudioManager& audio = AudioManager::Instance();
    const AudioClip* smoke = LoadSound("smoke");
    const Ref<AudioSource> first = audio.PlaySound(smoke);
    EXPECT_EQ(audio.PlaySound(smoke), first);
    // Another pitch counts as another sound, so it gets its own source even in the same frame.
    EXPECT_NE(audio.PlaySound(smoke, 1.2f), first);
    Game.Step();
    EXPECT_NE(audio.PlaySound(smoke), first);
}

TEST_F(MusicTest, ABattleMusicIsNotRestartedAndComesBackWithoutItsAmbiance) {
    Music().PlayMusicBattle();
    Music().PlayAmbiance("w00");
    Game.Wait(1);
    // Asking again for the battle music leaves one copy of it playing and does not end the
    // ambiance.
    Music().PlayMusicBattle();
    EXPECT_THAT(Playing(Music()), UnorderedElementsAre("Music/musicBattle", "Ambiance/w00"));

    // The music slider goes to 0 and back.
    Music().StopMusic();
    // The ambiance stops at once while the music is still fading; it is gone after 0.6 seconds.
    EXPECT_THAT(Playing(Music()), ElementsAre("Music/musicBattle"));
    Game.Wait(0.6f);
    EXPECT_THAT(Playing(Music()), IsEmpty());
    Music().ResumeLastMusicPlayed();
    EXPECT_THAT(Playing(Music()), ElementsAre("Music/musicBattle"));

    Music().PlayBattleWin();
    Game.Wait(0.6f);
    EXPECT_THAT(Playing(Music()), ElementsAre("Music/musicWinBattle"));
    Music().ResumeLastMusicPlayed();
    // Contains leaves room for other clips that may still be fading out at this moment.
    EXPECT_THAT(Playing(Music()), testing::Contains("Music/musicBattle"));
}

TEST_F(MusicTest, AVideoSilencesTheMenuAtOnceUntilItCloses) {
    Music().PlayMusicMenu();
    Game.Wait(0.2f);
    Music().InstantStopMusic();
    // No Wait comes before this check: unlike StopMusic, the instant stop leaves no fade behind.
    EXPECT_THAT(Playing(Music()), IsEmpty());
    Music().ResumeLastMusicPlayed();
    EXPECT_THAT(Playing(Music()), ElementsAre("Music/musicMenu"));
}

TEST_F(MusicTest, NoSoundMeansNoMusicEither) {
    // The sound volume governs the music as well, and PlaySound then gives an empty Ref that
    // callers have to expect.
    Settings().SetSoundVolume(0);
    Music().PlayMusicMenu();
    Music().PlayAmbiance("w00");
    EXPECT_THAT(Playing(Music()), IsEmpty());
    EXPECT_FALSE(AudioManager::Instance().PlaySound(LoadSound("buttonClicked")));
}

}  // namespace
}  // namespace pelrook
