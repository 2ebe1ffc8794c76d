#include <gmock/gmock.h>

#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/text/Text.h"
#include "support/Journal.h"
#include "ui/framework/Popups.h"
#include "ui/framework/Widgets.h"

namespace pelrook {
namespace {

DriverOptions EmptyCanvas() {
    return {.Scene = "Empty", .Prepare = [] {
                Resources::AddTemplate("Scenes/Empty", R"(
                    <Camera>
                      <Canvas name="Canvas" tag="MainAppCanvas">
                        <CanvasScaler/>
                        <Text name="Countdown" active="false"><UITimerLabel/></Text>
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
    driver.Type("x");
    driver.Tap(Target::Text("DONE"));
    driver.Type("4a2");
    driver.Tap(Target::Text("DONE"));
    EXPECT_EQ(journal.Take(), "42");
    driver.Tap("Close");
    driver.Tap(Target::Text("DONE"));
    driver.Wait(0.5f);
    EXPECT_EQ(journal.Take(), "");
    EXPECT_FALSE(popup);
}

TEST(TimerLabel, CountsWhileInactiveAndItsEndActionMayStartItAgain) {
    Driver driver(EmptyCanvas());
    const Ref<UITimerLabel> label = FindAppCanvas()->GetInChildren<UITimerLabel>();
    const Ref<Text> text = label->GetNode().Get<Text>();
    label->Init(Clock::NowUtc() + TimeSpan::FromMinutes(26 * 60 + 3),
                {nullptr, [&] { label->Init(Clock::NowUtc() + TimeSpan::FromHours(1)); }});
    EXPECT_EQ(text->GetText(), "1d 02:03");

    driver.SkipTime(TimeSpan::FromDays(2));
    ASSERT_TRUE(driver.WaitUntil([&] { return text->GetText() == "1:00:00"; }));
    driver.Wait(0.5f);
    EXPECT_EQ(text->GetText(), "59:59");
}

}  // namespace
}  // namespace pelrook
