/*
 * Checks the overlay that waits for the games service: it closes at once when the reading fails,
 * and otherwise animates its dots until it times out or is cancelled. Init starts that wait, and
 * works again on a panel that has already closed.
 */
#include <gmock/gmock.h>

#include "drive/Driver.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/boot/UINetworkLoadingPanel.h"

namespace pelrook {
namespace {

// The overlay over the booted game, whose games service has never been signed in to.
class NetworkLoadingPanelTest : public testing::Test {
protected:
    NetworkLoadingPanelTest() {
        // The overlay is built only after the game has booted, since it hangs on the app canvas.
        EXPECT_TRUE(Game.WaitUntil([] { return Scenes::CurrentName() == "StoryIntro"; }, 6));
        Panel = Instantiate<UINetworkLoadingPanel>("UI/NetworkLoadingPanel", FindAppCanvas());
    }

    std::string Dots() const { return Panel->GetNode().FindDescendant("Dots")->Get<Text>()->PlainText(); }

    Driver Game;
    Ref<UINetworkLoadingPanel> Panel;
};

TEST_F(NetworkLoadingPanelTest, AFailedReadingClosesItAtOnce) {
    Panel->SyncProgression();
    Game.Step();
    EXPECT_FALSE(Panel->GetNode().IsActive());
    EXPECT_EQ(Game.WarningCount(), 0);
}

TEST_F(NetworkLoadingPanelTest, ItsDotsGoRoundUntilItGivesUpOrIsCancelled) {
    Panel->Init();
    EXPECT_EQ(Dots(), ".");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        Game.Wait(UINetworkLoadingPanel::DotSeconds);
        shown.push_back(Dots());
    }
    // Four steps make one full round, from one dot back to one dot.
    EXPECT_THAT(shown, testing::ElementsAre("..", "...", "", "."));
    // Four dot steps have already passed, so only the rest of the timeout is waited for.
    Game.Wait(UINetworkLoadingPanel::TimeoutSeconds - 4 * UINetworkLoadingPanel::DotSeconds);
    EXPECT_FALSE(Panel->GetNode().IsActive());
    EXPECT_EQ(Game.WarningCount(), 1);

    Panel->Init();
    Game.Step();
    Game.Tap("Cancel");
    EXPECT_FALSE(Panel->GetNode().IsActive());
}

}  // namespace
}  // namespace pelrook
