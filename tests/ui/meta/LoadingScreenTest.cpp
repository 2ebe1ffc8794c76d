/*
 * Checks how long the loading panel stays around a scene change, and how the loading tips take
 * turns. The panel is timed on the game clock with scenes that load almost at once, while the tips
 * keep their place in the preferences, where the test can read and set it.
 */
#include <gmock/gmock.h>

#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"
#include "ui/meta/boot/GameTipsManager.h"
#include "ui/meta/boot/UILoadingPanel.h"

namespace pelrook {
namespace {

TEST(LoadingScreen, HoldsAQuickSceneBackForASecondAndOutlivesIt) {
    // The bare scenes are registered before the start, so the second of waiting comes from the
    // panel and not from loading.
    Driver driver({.Scene = "Before", .Prepare = [] {
                       Resources::AddTemplate("Scenes/Before", "<Camera/>");
                       Resources::AddTemplate("Scenes/After", "<Camera/>");
                   }});
    const Ref<UILoadingPanel> panel = UILoadingPanel::Create();
    panel->Show(Scenes::LoadAsync("After"));
    const double shown = Clock::GameTime();
    ASSERT_TRUE(driver.WaitUntil([] { return Scenes::CurrentName() == "After"; }, 2));
    EXPECT_NEAR(Clock::GameTime() - shown, 1, 2 * Driver::FrameSeconds);
    EXPECT_EQ(Preferences::GetInt(UILoadingPanel::PlayerPrefIntroSeen), 0);

    // An end animation of a second and a fade of 0.3 s.
    driver.Wait(1.25f);
    EXPECT_TRUE(panel);
    driver.Wait(0.1f);
    EXPECT_FALSE(panel);
    EXPECT_EQ(Preferences::GetInt(UILoadingPanel::PlayerPrefIntroSeen), 1);
}

class TipsTest : public EngineTest {};

TEST_F(TipsTest, GoRoundTheListAndAStalePlaceGivesTheLastTip) {
    const GameTipsManager tips;
    EXPECT_EQ(tips.GetNextGenericTip(), "You can bring and use 3 different weapons in fights");
    EXPECT_EQ(Preferences::GetInt(GameTipsManager::PlayerPrefTipsKey), 1);
    // Place 7 is the last of the list, so the next is 0; 12 lies beyond its end.
    Preferences::SetInt(GameTipsManager::PlayerPrefTipsKey, 7);
    EXPECT_EQ(tips.GetNextGenericTip(), "You misclick weapon buttons? Disable them in the settings");
    EXPECT_EQ(Preferences::GetInt(GameTipsManager::PlayerPrefTipsKey), 0);
    Preferences::SetInt(GameTipsManager::PlayerPrefTipsKey, 12);
    EXPECT_EQ(tips.GetNextGenericTip(), "You misclick weapon buttons? Disable them in the settings");
    EXPECT_EQ(Preferences::GetInt(GameTipsManager::PlayerPrefTipsKey), 1);
}

}  // namespace
}  // namespace pelrook
