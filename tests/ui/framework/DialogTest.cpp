/*
 * Drives the popups and small widgets on an otherwise empty canvas, by typing, tapping, or setting
 * values and letting frames pass. EmptyCanvas supplies the scene with the slider and the timer
 * label already in it, while the popups are created by the tests. What the callbacks receive is
 * kept in a journal or a counter, so that an answer given twice would show.
 */
#include <gmock/gmock.h>

#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "support/Journal.h"
#include "ui/framework/Popups.h"
#include "ui/framework/Widgets.h"

namespace pelrook {
namespace {

// The countdown starts inactive on purpose, as its test needs a label that counts without being
// shown.
DriverOptions EmptyCanvas() {
    return {.Scene = "Empty", .Prepare = [] {
                Resources::AddTemplate("Scenes/Empty", R"(
                    <Camera>
                      <Canvas name="Canvas" tag="MainAppCanvas">
                        <CanvasScaler/>
                        <Text name="Countdown" active="false"><UITimerLabel/></Text>
                        <Use template="UI/Kit/Slider" name="Limited" size="600 100" Value="0"><UISliderLimited/></Use>
                      </Canvas>
                    </Camera>)");
            }};
}

TEST(Dialogs, TheInputPopupFiltersWhatIsTypedAndIgnoresAnEmptyField) {
    Driver driver(EmptyCanvas());
    Journal journal;
    const Ref<UIInputPopup> popup = UIInputPopup::Create();
    popup->Show();
    popup->Init("CODE", "Enter your code:", "DONE", {nullptr, [&](const std::string& text) { journal.Note(text); }},
                false, true);
    driver.Wait(0.5f);
    // The letter is filtered out, so the field is still empty and DONE neither reports nor closes.
    // "4a2" then arrives as "42".
    driver.Type("x");
    driver.Tap(Target::Text("DONE"));
    driver.Type("4a2");
    driver.Tap(Target::Text("DONE"));
    EXPECT_EQ(journal.Take(), "42");
    driver.Tap("Close");
    // The popup is already on its way out, so this tap must not report the code again.
    driver.Tap(Target::Text("DONE"));
    driver.Wait(0.5f);
    EXPECT_EQ(journal.Take(), "");
    EXPECT_FALSE(popup);
}

TEST(Dialogs, TheWorldChangeAsksOnceAndIsKeptWhicheverTheAnswer) {
    Driver driver(EmptyCanvas());
    int confirmed = 0;
    const Ref<UIChangeWorldPopup> popup = UIChangeWorldPopup::Create();
    popup->Init({nullptr, [&] { ++confirmed; }}, "NEW WORLD", "Go to the Frozen Peaks?");
    popup->Show();
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.IsVisible(Target::Text("Go to the Frozen Peaks?")));
    driver.Tap("OK");
    // The second tap meets a popup that has been answered, and the count stays at 1.
    driver.Tap("OK");
    driver.Wait(0.5f);
    EXPECT_EQ(confirmed, 1);
    // The popup is only hidden, unlike the input popup, so it can be shown again below without
    // another Init.
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->GetNode().IsActive());

    popup->Show();
    driver.Wait(0.5f);
    driver.Tap("Cancel");
    driver.Wait(0.5f);
    EXPECT_EQ(confirmed, 1);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->GetNode().IsActive());
}

TEST(SliderLimited, ADragPastTheLimitSpringsBackInTheNextFrame) {
    Driver driver(EmptyCanvas());
    const Ref<Slider> slider = FindAppCanvas()->FindChild("Limited")->Get<Slider>();
    slider->GetNode().Get<UISliderLimited>()->SetLimit(0);
    slider->SetValue(0.8f);
    // The limit is applied in the frame after the value is set: 0.8 falls back to 0 under a limit
    // of 0 and stays under a limit of 1.
    driver.Step();
    EXPECT_EQ(slider->Value(), 0);
    slider->GetNode().Get<UISliderLimited>()->SetLimit(1);
    slider->SetValue(0.8f);
    driver.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
}

TEST(TimerLabel, CountsWhileInactiveAndItsEndActionMayStartItAgain) {
    Driver driver(EmptyCanvas());
    const Ref<UITimerLabel> label = FindAppCanvas()->GetInChildren<UITimerLabel>();
    const Ref<Text> text = label->GetNode().Get<Text>();
    // 26 hours and 3 minutes are one day, 2 hours and 3 minutes, hence "1d 02:03". The end action
    // calls Init on the same label while that label is still reporting its end.
    label->Init(Clock::NowUtc() + TimeSpan::FromMinutes(26 * 60 + 3),
                {nullptr, [&] { label->Init(Clock::NowUtc() + TimeSpan::FromHours(1)); }});
    EXPECT_EQ(text->GetText(), "1d 02:03");

    // Two days are more than the 26 hours, so the first countdown ends and the new hour appears.
    driver.SkipTime(TimeSpan::FromDays(2));
    ASSERT_TRUE(driver.WaitUntil([&] { return text->GetText() == "1:00:00"; }));
    driver.Wait(0.5f);
    // Part of a second has gone, and the time left is rounded down.
    EXPECT_EQ(text->GetText(), "59:59");
}

}  // namespace
}  // namespace pelrook
