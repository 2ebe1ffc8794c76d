/*
 * Drives the settings popup by taps, drags and typed text, and checks what reaches the player's
 * settings, the frame rate, the device requests and the profile. The fixture's constructor
 * restarts the game and leaves the popup open, so a test begins on it. Two small accessors fetch
 * the player through App at each call, which lets a test quit, restart or reset the game and then
 * go on reading the current player. What a switch shows is judged by the picture drawn, apart from
 * the setting behind it.
 */
#include <gmock/gmock.h>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/account/PlayerSettingsManager.h"
#include "ui/meta/settings/UIMenuSettingsPanel.h"

namespace pelrook {
namespace {

using testing::HasSubstr;

// Pixels of the settings popup's controls on a 1080 x 1920 screen.
constexpr Vec2 MusicSliderLeft{320, 440};
constexpr Vec2 MusicSliderRight{880, 440};

// Whether a switch of the popup looks on to the player, whatever its own state.
bool LooksOn(const Target& toggle) {
    // A switch that is not on screen throws instead of returning false, since false would pass for
    // a switch that looks off. If several nodes match, the first one found is judged.
    const std::vector<Sighting> found = Sight::Find(toggle);
    if (found.empty()) throw DriveError("No " + toggle.Written() + " shows");
    // The active one of the two state children is the picture the player sees. Its sprite decides,
    // not its name: with battery saving off the switch itself is on, yet it must not be drawn with
    // the toggleOn sprite.
    for (const char* state : {"On", "Off"}) {
        const Ref<Node> image = found.front().Subject->FindChild(state);
        if (image && image->IsActive())
            return image->Get<Image>()->GetSprite() == Resources::Load<Sprite>("UI/Kit/toggleOn");
    }
    throw DriveError(toggle.Written() + " shows neither state");
}

// Fetch the player anew after a restart or a reset; a reference kept from before may belong to the
// earlier profile.
Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

const PlayerSettingsManager& PlayerSettings() {
    return CurrentPlayer().SettingsManager();
}

// The home screen of a second start, with its settings popup open.
class SettingsScreenTest : public testing::Test {
protected:
    SettingsScreenTest() {
        Game.Wait(4);
        Game.Restart();
        Game.Until("Play", 15);
        // An EXPECT is used because a gmock ASSERT returns from its function with a value, which a
        // constructor cannot do.
        EXPECT_TRUE(Game.WaitUntil([&] { return Game.CanTap("Play"); }, 5));
        Game.Tap("Settings");
        Game.Wait(0.6f);
    }

    // Needs a button that opens a popup with an input and a confirm button. The popup may still be
    // open on return, when it has refused the text.
    void Enter(const std::string& button, const std::string& text) {
        Game.Tap(button);
        Game.Wait(0.6f);
        Game.Tap("Input");
        Game.Type(text);
        Game.Tap("Confirm");
        Game.Wait(0.6f);
    }

    Driver Game;
};

TEST_F(SettingsScreenTest, TheSwitchesShowTheInverseOfTheirSettingsAndTheSlidersSaveTheVolumes) {
    // Each switch is on when its setting is off, and is drawn so that it looks as its setting is.
    EXPECT_FALSE(PlayerSettings().BatterySavingEnabled());
    EXPECT_FALSE(LooksOn("BatterySavingToggle"));
    EXPECT_TRUE(LooksOn("VibrationToggle"));
    // Compared with the setting and not with a fixed value; the single tap further down must turn
    // it off, so it starts on.
    EXPECT_TRUE(PlayerSettings().AttackWithButtonEnabled() == LooksOn("AttackToggle"));
    Game.Tap("BatterySavingToggle");
    Game.Step();
    EXPECT_TRUE(PlayerSettings().BatterySavingEnabled());
    EXPECT_TRUE(LooksOn("BatterySavingToggle"));
    EXPECT_EQ(Clock::TargetFrameRate(), 30);
    EXPECT_TRUE(Game.IsVisible(Target::Text("Performance reduced!")));
    Game.Tap("BatterySavingToggle");
    Game.Step();
    EXPECT_EQ(Clock::TargetFrameRate(), 60);

    Game.Tap("VibrationToggle");
    Game.Tap("AttackToggle");
    Game.Step();
    EXPECT_FALSE(PlayerSettings().HapticFeedbackEnabled());
    EXPECT_FALSE(PlayerSettings().AttackWithButtonEnabled());
    EXPECT_TRUE(Game.IsVisible(Target::Text("Button attack trigger disabled!")));
    Game.Tap("VibrationToggle");
    Game.Step();
    EXPECT_TRUE(PlayerSettings().HapticFeedbackEnabled());
    EXPECT_THAT(Device::Requests().Haptics, testing::Contains(Haptic::Light));

    // The drag ends at x = 220, 100 pixels past the slider's left end at 320, so the volume must
    // stop at exactly 0.
    Game.Drag(MusicSliderRight, MusicSliderLeft - Vec2(100, 0));
    Game.Wait(0.6f);
    EXPECT_EQ(PlayerSettings().MusicVolume(), 0);
    // The middle is x = (320 + 880) / 2 = 600, about half volume. The bounds 0.3 and 0.7 leave
    // room for the handle's inexact landing.
    Game.Drag(MusicSliderLeft, (MusicSliderLeft + MusicSliderRight) * 0.5f);
    EXPECT_GT(PlayerSettings().MusicVolume(), 0.3f);
    EXPECT_LT(PlayerSettings().MusicVolume(), 0.7f);

    // After a new start the values can no longer come from the running session, so these checks
    // prove that they were saved.
    Game.Quit();
    Game.Restart();
    Game.Until("Play", 15);
    EXPECT_TRUE(PlayerSettings().HapticFeedbackEnabled());
    EXPECT_FALSE(PlayerSettings().AttackWithButtonEnabled());
    EXPECT_GT(PlayerSettings().MusicVolume(), 0.3f);
    EXPECT_EQ(Game.WarningCount(), 0);
}

TEST_F(SettingsScreenTest, TheResetAsksForTheWordAndThenStartsANewProfile) {
    // A copy of the id, to compare with after the profile has been replaced.
    const std::string uid = CurrentPlayer().UID();
    // One letter too many must be refused: the id stays and the popup remains. The Backspace then
    // turns "resets" into "reset", which is accepted.
    Enter("Reset", "resets");
    EXPECT_EQ(CurrentPlayer().UID(), uid);
    EXPECT_TRUE(Game.IsVisible(Target::Text("RESET GAME")));
    Game.Tap("Input");
    Game.PressKey(Key::Backspace);
    Game.Tap("Confirm");
    EXPECT_TRUE(Game.WaitUntil([] { return Scenes::CurrentName() == "StoryIntro"; }, 15));
    EXPECT_NE(CurrentPlayer().UID(), uid);
}

TEST_F(SettingsScreenTest, TheLanguagePopupSetsTheLanguageAndLeaves) {
    Game.Tap("Language");
    Game.Wait(0.6f);
    Game.Tap(Target::Text("FRANÇAIS"));
    Game.Wait(0.6f);
    EXPECT_EQ(PlayerSettings().Language(), "French");
    // The language popup must be gone, and the settings popup under it must take taps again.
    Game.ExpectAbsent("French");
    EXPECT_TRUE(Game.CanTap("Reset"));
}

TEST_F(SettingsScreenTest, TheSupportMailEncodesWhatItInserts) {
    Settings::Set("Links.Support", "support@pelrook.example");
    Game.Tap("ContactUs");
    // Asserted, because back() on an empty container is undefined.
    ASSERT_FALSE(Device::Requests().Links.empty());
    EXPECT_THAT(Device::Requests().Links.back(), testing::StartsWith("mailto:support@pelrook.example?subject="));

    const std::string mail = UIMenuSettingsPanel::ContactAddress("help@x.example", "Pad & Co #1", "OS 100% new");
    // The 6 is the length of "&body=", so the body starts right after the equals sign.
    const std::string body = mail.substr(mail.find("&body=") + 6);
    // Left as they are, & would end the body's field and # would start the fragment, cutting the
    // mail short.
    EXPECT_EQ(body.find_first_of("&#? "), std::string::npos);
    // "Pad & Co #1" becomes Pad%20%26%20Co%20%231, and the percent sign of "100%" becomes %25, so
    // it is not read as the start of an escape. Line ends are %0D%0A.
    EXPECT_THAT(body, HasSubstr("Device%3A%20Pad%20%26%20Co%20%231%0D%0AOS%3A%20OS%20100%25%20new"));
    EXPECT_THAT(body, testing::StartsWith("%0D%0A%0D%0A%0D%0AVersion%3A%20"));

    Game.Tap("IdButton");
    EXPECT_EQ(Device::Requests().Clipboard, CurrentPlayer().PublicId());
}

}  // namespace
}  // namespace pelrook
