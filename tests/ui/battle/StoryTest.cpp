/*
 * Plays stories through the driver as a player would, once as the intro of a first launch and once
 * as a story of a single page made for the test. Drags turn the pages and a tap on the last page's
 * button ends the story. StoryCompletedEvent then reports the story's id, which a journal notes.
 * The first test goes on through the loading screen into the first stage and restarts the game at
 * the end.
 */
#include <gmock/gmock.h>

#include "app/App.h"
#include "battle/GameController.h"
#include "common/audio/AudioManager.h"
#include "common/events/AppEvents.h"
#include "drive/Driver.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pager.h"
#include "player/Player.h"
#include "support/Journal.h"
#include "ui/battle/UIStorySelector.h"
#include "ui/meta/boot/UILoadingPanel.h"

namespace pelrook {
namespace {

// Reads each dot's own active flag in the order of the children, whether or not a parent is
// hidden.
std::vector<bool> ShownDots(const Node& selector) {
    std::vector<bool> shown;
    for (const Ref<Node>& dot : selector.FindDescendant("Dots")->Children()) shown.push_back(dot->IsActiveSelf());
    return shown;
}

// The clip is compared as well, because other sources may be playing at the same time.
bool IsOceanPlaying() {
    const auto sources = AudioManager::Instance().GetNode().GetAllInChildren<AudioSource>();
    return std::ranges::any_of(sources, [](const Ref<AudioSource>& source) {
        return source->IsPlaying() && source->Clip == LoadSound("ocean");
    });
}

TEST(StoryTest, AFirstLaunchSwipesThroughTheIntroToTheFirstStage) {
    Driver game;
    ASSERT_TRUE(game.WaitUntil([] { return Scenes::CurrentName() == "StoryIntro"; }, 6));
    Journal stories;
    App::Instance().Events().StoryCompletedEvent.Subscribe(&App::Instance(),
                                                           [&](const std::string& id) { stories.Note(id); });
    game.Wait(1);
    const Ref<UIStorySelector> selector = Scenes::FindComponent<UIStorySelector>();
    // There are four dots but only three pages, so the last dot is hidden.
    EXPECT_THAT(ShownDots(selector->GetNode()), testing::ElementsAre(true, true, true, false));
    EXPECT_FALSE(game.IsVisible(Target::Text("TO BATTLE!")));

    // The hint comes once, on the first page; the sea is heard under the second page only.
    game.Until("Hand", 2);
    // The preference is already set while the hand is on the screen, without waiting for a swipe.
    EXPECT_EQ(Preferences::GetInt(UIStorySelector::PlayerPrefFingerShown), 1);
    EXPECT_FALSE(IsOceanPlaying());
    // A drag from right to left turns to the next page, 700 units here.
    game.Drag({900, 900}, {200, 900});
    game.Wait(1);
    EXPECT_EQ(selector->CurrentPageIndex(), 1);
    EXPECT_FALSE(game.IsVisible("Hand"));
    EXPECT_TRUE(IsOceanPlaying());
    const auto dot = [&](int index) {
        return selector->GetNode().FindDescendant("Dots")->Children()[index]->Get<Image>();
    };
    // The current page's dot has one picture and the others have another, so both change places as
    // the page turns.
    EXPECT_EQ(dot(1)->GetSprite(), Resources::Load<Sprite>("UI/story_dot01"));
    EXPECT_EQ(dot(0)->GetSprite(), Resources::Load<Sprite>("UI/story_dot02"));
    game.Drag({900, 900}, {200, 900});
    game.Wait(1);
    EXPECT_FALSE(IsOceanPlaying());

    // The button belongs to the last page, which is why it wasn't visible on the first.
    game.Tap(Target::Text("TO BATTLE!"));
    EXPECT_FALSE(game.IsVisible(Target::Text("TO BATTLE!")));
    EXPECT_EQ(stories.Take(), "intro");
    // The loading screen covers the hidden story at once, before the game scene starts to load.
    EXPECT_TRUE(Scenes::FindComponent<UILoadingPanel>());
    EXPECT_EQ(Scenes::CurrentName(), "StoryIntro");
    // The home screen goes straight into the first stage.
    ASSERT_TRUE(game.WaitUntil([] { return Scenes::CurrentName() == "Game"; }, 6));
    // The controller is dereferenced without a check, so this has to come after the wait for the
    // Game scene.
    EXPECT_TRUE(game.WaitUntil([] { return Scenes::FindComponent<GameController>()->IsReadyToStart(); }, 3));
    game.Wait(3);
    EXPECT_TRUE(App::Instance().GetPlayer().IsStoryIntroSeen());

    // After the restart nobody swipes or taps, so the game reaches the stage only if the seen
    // intro doesn't hold it up.
    game.Restart();
    ASSERT_TRUE(game.WaitUntil([] { return Scenes::CurrentName() == "Game"; }, 6));
}

TEST(StoryTest, AOnePageStoryHasNoDotsAndEndsOnItsOnlyPage) {
    Driver game({.Scene = "Empty", .Prepare = [] {
                     Resources::AddTemplate("Scenes/Empty", R"(
                        <Camera><Canvas name="Canvas" tag="MainAppCanvas"><CanvasScaler/></Canvas></Camera>)");
                     // The page is added as a template of its own, and the story is then created
                     // from that path with the id "test", the one the event reports.
                     Resources::AddTemplate("Tests/OnePage", R"(
                        <UIStoryPage anchor="stretch">
                          <Node name="Panels" anchor="stretch">
                            <Use template="UI/StoryPanel" name="Only" Picture="UI/story_intro01" Caption="The end."/>
                          </Node>
                          <Use template="UI/Kit/Button" name="Quit" anchor="bottom" pos="0 110" Label="DONE"/>
                        </UIStoryPage>)");
                 }});
    Journal stories;
    App::Instance().Events().StoryCompletedEvent.Subscribe(&App::Instance(),
                                                           [&](const std::string& id) { stories.Note(id); });
    const Ref<UIMenuStory> story = UIMenuStory::Create("Tests/OnePage", "test");
    story->Show();
    game.Wait(0.5f);
    // With a single page there is nothing to choose between, so even the first dot is off.
    EXPECT_THAT(ShownDots(story->GetNode()), testing::Each(false));
    game.Tap(Target::Text("DONE"));
    game.Wait(0.5f);
    EXPECT_EQ(stories.Take(), "test");
    // The story destroys itself once it has ended, which empties the reference.
    EXPECT_FALSE(story);
}

}  // namespace
}  // namespace pelrook
