/*
 * Plays short scripts through a real driver on a small made-up scene and checks what a script can
 * see and tap, how it fails, and what outlives a kill or a restart. Play runs the text and turns a
 * DriveError into a string, so an empty string stands for success. The driver keeps its state
 * between calls to Play, and several tests rely on that to run one script after another. The last
 * test leaves out the scene and uses the game's own start.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "app/App.h"
#include "drive/Script.h"
#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"

namespace pelrook {
namespace {

using testing::HasSubstr;

// The nodes overlap on purpose. Shade lies over Under and takes its taps, yet is half transparent,
// so Under can still be seen. Back and Front carry the same label apart from case and markup. The
// later nodes are each hidden in a different way: no alpha, off the screen, a faded group, a mask.
DriverOptions TestScene() {
    return {.Size = {405, 720}, .Scene = "Test", .Prepare = [] {
                Resources::AddTemplate("Scenes/Test", R"(
        <Node><Camera name="Camera"/><Canvas name="Canvas"><CanvasScaler/>
          <Button name="Back" pos="0 600" size="200"><Text name="Label" Text="OK"/></Button>
          <Button name="Front" pos="0 300" size="200"><Text name="Label" Text="&lt;b>Ok&lt;/b>"/></Button>
          <Button name="Under" size="200"><Text name="Label" Text="Two\nlines"/></Button>
          <Image name="Shade" size="300" Color="#0008" TakesRays="true"/>
          <Image name="Secret" pos="0 -300" size="100" Color="#fff0"><Button/></Image>
          <Text name="Away" pos="2000 0" Text="Away"/>
          <CanvasGroup name="Faded" Alpha="0"><Text name="Label" Text="Faded"/></CanvasGroup>
          <Mask name="Clipped" size="10"><Text name="Label" pos="300 0" Text="Clipped"/></Mask>
        </Canvas></Node>)");
            }};
}

// The message of the script's failure; empty when it succeeds.
std::string Play(Driver& driver, const std::string& text) {
    std::istringstream script(text);
    try {
        RunScript(driver, script, "test");
        return "";
    } catch (const DriveError& error) {
        return error.what();
    }
}

TEST(DriverTest, SeesOnlyWhatAPlayerWould) {
    const Driver driver(TestScene());
    // Quoted text is compared with labels regardless of case, with markup dropped and a line break
    // read as a space; a bare word is a node's name.
    for (const char* shown : {"\"two LINES\"", "\"ok\"", "Under", "Canvas"})
        EXPECT_TRUE(driver.IsVisible(shown)) << shown;
    // "Two" is hidden because a quoted text has to match the whole label, not a part of it.
    for (const char* hidden : {"\"Away\"", "\"Faded\"", "Faded", "\"Clipped\"", "Secret", "\"Two\""}) {
        EXPECT_FALSE(driver.IsVisible(hidden)) << hidden;
    }
}

TEST(DriverTest, TapsTheFrontmostMatchAndNeverACoveredButton) {
    Driver driver(TestScene());
    std::vector<std::string> clicked;
    for (const char* name : {"Back", "Front", "Under", "Secret"}) {
        // The name is captured by value, since the loop variable is gone by the time a click
        // comes.
        Scenes::Find(name)->Get<Button>()->ClickEvent.Subscribe(nullptr, [&, name] { clicked.push_back(name); });
    }
    // Both labels match "ok" and Front is the one tapped. The point 540 360 lies 600 above the
    // centre, on Back. The centre, 540 960, falls on Shade and clicks nothing. Secret is
    // invisible, yet can be tapped by its name.
    EXPECT_EQ(Play(driver, "tap \"ok\"  # twice on screen\n\ntap 540 360\ntap 540 960\ntap Secret"), "");
    EXPECT_THAT(clicked, testing::ElementsAre("Front", "Back", "Secret"));
}

TEST(DriverTest, AFailureNamesTheLineTheReasonAndTheScreen) {
    const std::pair<const char*, const char*> cases[] = {
        {"tap Under", "Under is covered by Test/Canvas/Shade"},
        {"tap \"Away\"", "is not visible"},
        {"until Nothing 1", "did not appear within 1 s"},
        {"absent \"OK\"", "is visible"},
        {"skip-time 90", "Usage: skip-time"},
        {"wait 1 2", "Usage: wait SECONDS"},
        {"tap \"OK", "not closed"},
        {"dance", "no such command"},
    };
    // One driver serves each case in turn, so a failed script must leave it fit to run the next.
    Driver driver(TestScene());
    for (const auto& [line, reason] : cases) {
        EXPECT_THAT(Play(driver, std::string("wait 0\n") + line),
                    testing::AllOf(HasSubstr("test:2: "), HasSubstr(reason), HasSubstr("\"Two lines\"  (covered)")));
    }
    // An error in the log fails the script that runs next, though its own command is sound.
    Log::Error("broken");
    EXPECT_THAT(Play(driver, "wait 1"), HasSubstr("broken"));
}

TEST(DriverTest, RestartQuitsInOrderAndKillDoesNotAndBothKeepTheClock) {
    Driver driver(TestScene());
    int quits = 0;
    // The count runs on across both turns. The handler from the first turn must vanish with the
    // killed engine; if it survived, the restart would count 2 instead of 1.
    for (const auto& [command, expected] : {std::pair("kill", 0), std::pair("restart", 1)}) {
        Engine::Get().QuitEvent.Subscribe(nullptr, [&] { ++quits; });
        // A limit of 0 seconds demands that the scene is already up when the command returns.
        EXPECT_EQ(Play(driver, std::string("skip-time 90m\n") + command + "\nuntil Front 0"), "");
        EXPECT_EQ(quits, expected);
    }
    // Two skips of 90 minutes make three hours, so a clock that starts in the hour of 14 stands at
    // 17. A start that reset it would lose the first skip.
    EXPECT_EQ(Clock::Now().Hour(), 17);
}

TEST(DriverTest, AGivenProfileIsStoredForTheFirstStartAlone) {
    DriverOptions options = TestScene();
    options.Profile = R"({"Coins": 5})";
    Driver driver(options);
    EXPECT_EQ(Preferences::GetString(App::ProfileVersion), options.Profile);
    EXPECT_EQ(Play(driver, "kill"), "");
    EXPECT_EQ(Preferences::GetString(App::ProfileVersion), options.Profile);
    // Replaces the stored text, so that a restart which wrote the given profile again would be
    // noticed.
    Preferences::SetString(App::ProfileVersion, "{}");
    EXPECT_EQ(Play(driver, "restart"), "");
    EXPECT_EQ(Preferences::GetString(App::ProfileVersion), "{}");
}

TEST(DriverTest, PrintsThePlayersProfileOnOneLineOnceThereIsAPlayer) {
    // With no scene or Prepare given, the player appears only after some frames, hence the failure
    // first and the wait of 3 seconds after it.
    Driver driver({.Size = {405, 720}});
    EXPECT_THAT(Play(driver, "profile"), HasSubstr("There is no player yet"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(Play(driver, "wait 3\nprofile"), "");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_THAT(printed, testing::StartsWith("{"));
    EXPECT_THAT(printed, HasSubstr("\"UID\":"));
    // The one line break is the one that ends the output, so a reader can take the profile as a
    // single line.
    EXPECT_EQ(std::ranges::count(printed, '\n'), 1);
}

}  // namespace
}  // namespace pelrook
