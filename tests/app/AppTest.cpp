#include <gmock/gmock.h>
#include <unistd.h>

#include "app/App.h"
#include "app/Universe.h"
#include "battle/GameController.h"
#include "common/audio/AudioManager.h"
#include "common/audio/GameMusicManager.h"
#include "common/events/AppEvents.h"
#include "drive/Driver.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/account/PlayerSettingsManager.h"

namespace pelrook {
namespace {

// The application root as the real boot builds it, on the built-in tables.
class AppTest : public testing::Test {
protected:
    AppTest() : _folder(std::filesystem::temp_directory_path() / fmt::format("pelrook-app-{}", getpid())) {}

    ~AppTest() override {
        Game.reset();
        std::filesystem::remove_all(_folder);
    }

    void Start(std::function<void()> prepare = {}) {
        Game.emplace(DriverOptions{.DataFolder = _folder, .Prepare = std::move(prepare)});
        AwaitPlayer();
    }

    void AwaitPlayer() {
        Game->Step();
        EXPECT_TRUE(Game->WaitUntil([] { return Scenes::CurrentName() == "StoryIntro"; }, 6));
    }

    static PlayerSettingsManager& Settings() { return App::Instance().GetPlayer().SettingsManager(); }

    std::optional<Driver> Game;

private:
    std::filesystem::path _folder;
};

// The intro is told once: a game killed as it is told, or in the first fight after it, starts again past it.
TEST_F(AppTest, TheIntroOnceToldIsKeptByAKill) {
    Start();
    Game->Wait(2);
    Game->Kill();
    EXPECT_TRUE(Game->WaitUntil([] { return Scenes::CurrentName() == "Game"; }, 6));
}

// The sound effects' player outlives the App, so a new player's setting must reach it.
TEST_F(AppTest, EveryNewPlayerSetsTheSoundVolume) {
    Start();
    Settings().SetSoundVolume(0);
    AudioManager::Instance().UpdateVolume(0);
    Settings().SetSoundVolume(0.5f);
    EXPECT_FALSE(AudioManager::Instance().PlaySound(LoadSound("buttonClicked"))->Volume > 0);

    Universe::Instance().ResetSave();
    AwaitPlayer();
    const Ref<AudioSource> played = AudioManager::Instance().PlaySound(LoadSound("buttonClicked"), 1, 0.5f);
    ASSERT_TRUE(played);
    EXPECT_FLOAT_EQ(played->Volume, Settings().SoundVolume() * 0.5f);
}

TEST_F(AppTest, SettlesALevelThatAKillInterrupted) {
    Start([] { Preferences::SetInt(GameController::GameStartedKey, 1); });
    EXPECT_EQ(Preferences::GetInt(GameController::GameStartedKey, -1), 0);
}

TEST_F(AppTest, RunsAtThirtyFramesASecondToSaveTheBattery) {
    Start();
    EXPECT_EQ(Clock::TargetFrameRate(), 60);
    Settings().SetBatterySavingEnabled(true);
    Game->Restart();
    AwaitPlayer();
    EXPECT_EQ(Clock::TargetFrameRate(), 30);
}

// The home screen of the new scene reads what to open, and starts the next level.
TEST_F(AppTest, LeavingABattleReloadsTheGameWithTheMenusMusicAndSaysWhatToOpen) {
    Start();
    App::Instance().LoadMainMenuFromGame(MenuType::NextLevel);
    Game->Step();
    EXPECT_EQ(Scenes::CurrentName(), "Game");
    EXPECT_TRUE(Scenes::FindComponent<GameController>()->IsReadyToStart());
    EXPECT_EQ(App::Instance().NextMenuType, MenuType::Default);
    const auto sources = GameMusicManager::Instance().GetNode().GetAllInChildren<AudioSource>();
    EXPECT_TRUE(std::ranges::any_of(sources, [](const Ref<AudioSource>& source) {
        return source->IsPlaying() && source->Clip == LoadSound("Music/musicMenu");
    }));
}

TEST_F(AppTest, APauseSavesAfterItIsAnnounced) {
    Start();
    Settings().SetMusicVolume(0.25f);
    std::string savedWhenAnnounced;
    App::Instance().Events().AppPausedEvent.Subscribe(
        &App::Instance(), [&] { savedWhenAnnounced = Preferences::GetString(App::ProfileVersion); });
    Game->Pause();
    EXPECT_NE(savedWhenAnnounced, Preferences::GetString(App::ProfileVersion));
    EXPECT_EQ(Preferences::GetString(App::ProfileVersion), App::Instance().GetPlayer().ToJson());

    savedWhenAnnounced.clear();
    Game->Resume();
    EXPECT_THAT(savedWhenAnnounced, testing::IsEmpty());
}

}  // namespace
}  // namespace pelrook

namespace pelrook {
namespace {

TEST(AppWithoutBoot, IsMadeOnEmptyTablesAndHasNoPlayerUntilAsked) {
    // Not "Game", whose canvas asks for the App and its player at once.
    Driver game({.Scene = "Empty", .Prepare = [] { Resources::AddTemplate("Scenes/Empty", "<Camera/>"); }});
    EXPECT_FALSE(App::IsCreated());
    App& app = App::Instance();
    EXPECT_TRUE(Universe::IsCreated());
    EXPECT_FALSE(App::HasPlayer());
    app.InitPlayer();
    EXPECT_TRUE(App::HasPlayer());
    game.Wait(1);
}

}  // namespace
}  // namespace pelrook
