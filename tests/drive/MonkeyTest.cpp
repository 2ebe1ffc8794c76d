/*
 * Checks that the monkey, a player that taps about by itself, reports screens a player could not
 * leave. Both tests use the same popup and differ in whether it was shown through the menu code
 * before play begins.
 */
#include <gmock/gmock.h>

#include "drive/Monkey.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {
namespace {

using testing::Contains;
using testing::HasSubstr;

// One popup over an empty canvas, whose cross is bound to nothing.
DriverOptions OnePopup() {
    return {.Size = {405, 720}, .Scene = "Test", .Prepare = [] {
                Resources::AddTemplate("Scenes/Test", R"(
        <Node><Camera name="Camera"/><Canvas name="Canvas" tag="MainAppCanvas"><CanvasScaler/>
          <Use template="UI/Kit/Popup" name="Unclosable" Title="STUCK"><UIMenuPopup/></Use>
        </Canvas></Node>)");
            }};
}

// The minute bounds the play, so a popup that never closes cannot hold up the test.
MonkeyResult PlayAMinute(Driver& driver) {
    return Monkey(driver, {.Minutes = 1}).Play();
}

TEST(MonkeyTest, AScreenOnNoStackIsStuck) {
    // The popup is part of the scene and Show is never called, so it is on the screen without
    // being on a stack.
    Driver driver(OnePopup());
    const MonkeyResult result = PlayAMinute(driver);
    EXPECT_THAT(result.Reports, Contains(HasSubstr("Unclosable (\"STUCK\") stands on no menu stack")));
}

TEST(MonkeyTest, AScreenStillOnTopAfterATapOnItsCloseIsStuck) {
    Driver driver(OnePopup());
    // Show puts the popup on a menu stack, which rules out the other report; the second of waiting
    // lets it settle before the monkey starts.
    Scenes::Find("Unclosable")->Get<UIMenuPopup>()->Show();
    driver.Wait(1);
    const MonkeyResult result = PlayAMinute(driver);
    // Stops the test here when there are no reports, since front on an empty vector is undefined.
    ASSERT_FALSE(result.Reports.empty());
    EXPECT_THAT(result.Reports.front(), HasSubstr("Unclosable (\"STUCK\") is still there after a tap on its close"));
}

}  // namespace
}  // namespace pelrook
