#include <gmock/gmock.h>

#include <algorithm>

#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/profile/PlayerProfile.h"
#include "player/quests/NonLevelQuestManager.h"
#include "shell/App.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/quests/UIDailyQuestPanel.h"

namespace pelrook {
namespace {

const DriverOptions Veteran{.Profile = R"({"Story": {"i": true}})"};

NonLevelQuestManager& Manager() {
    return App::Instance().GetPlayer().GetNonLevelQuestManager();
}

void ReachHome(Driver& driver) {
    driver.Until("Play", 15);
    driver.Wait(3);
}

Ref<UIDailyQuestPanel> OpenQuests(Driver& driver) {
    ReachHome(driver);
    driver.Tap("DailyQuests");
    driver.Wait(1);
    const Ref<UIDailyQuestPanel> page = UIMenuStack::Instance().Peek()->GetNode().Get<UIDailyQuestPanel>();
    EXPECT_TRUE(page);
    return page;
}

UIGameButton& RowButton(const Ref<UIDailyQuestBox>& box, std::string_view name) {
    return *box->GetNode().FindDescendant(name)->Get<UIGameButton>();
}

// The rows show the manager's quests, in its order, each once.
void ExpectRowsMatch(const Ref<UIDailyQuestPanel>& page) {
    const Quests& quests = Manager().GetDailyQuests();
    ASSERT_EQ(page->Boxes().size(), quests.size());
    for (size_t i = 0; i < quests.size(); ++i) {
        EXPECT_EQ(page->Boxes()[i]->GetQuest(), quests[i]) << "row " << i;
        EXPECT_EQ(page->Boxes()[i]->GetNode().SiblingIndex(), static_cast<int>(i));
    }
}

int RefreshButtonsShown(const Ref<UIDailyQuestPanel>& page) {
    return static_cast<int>(std::ranges::count_if(
        page->Boxes(), [](const auto& box) { return RowButton(box, "Refresh").GetNode().IsActive(); }));
}

TEST(DailyQuestsScreen, ADoubleTapOnClaimPaysOnceAndTheRowShowsItClaimed) {
    Driver driver(Veteran);
    ReachHome(driver);
    Manager().GetDailyQuests()[0]->ForceComplete();
    const Ref<UIDailyQuestPanel> page = OpenQuests(driver);
    int claims = 0;
    Manager().EventsNonLevel.QuestRewardClaimedEvent.Subscribe(page.Get(), [&](Quest&, const auto&) { ++claims; });
    const Ref<UIDailyQuestBox> row = page->Boxes()[0];
    EXPECT_TRUE(row->IsClaimable());
    EXPECT_FALSE(RowButton(row, "Refresh").GetNode().IsActive());
    RowButton(row, "Claim").ClickEvent.Raise();
    RowButton(row, "Claim").ClickEvent.Raise();
    driver.Wait(1);
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(Manager().GetDailyProfile(row->GetQuest()->Id())->Claimed);
    EXPECT_FALSE(RowButton(row, "Claim").GetNode().IsActive());
    EXPECT_TRUE(row->GetNode().FindDescendant("Completed")->IsActive());
    EXPECT_FALSE(Manager().HasClaimableQuests());
}

// Two quests replaced by one claim get a row each, where their old rows stood.
TEST(DailyQuestsScreen, QuestsReplacedByAClaimEachGetTheirOwnRow) {
    Driver driver(Veteran);
    ReachHome(driver);
    Manager().GetDailyQuests()[2]->ForceComplete();
    const Ref<UIDailyQuestPanel> page = OpenQuests(driver);
    const DateTime longAgo = DateTime::From(2026, 1, 1);
    for (int i : {0, 4}) Manager().GetDailyProfile(Manager().GetDailyQuests()[i]->Id())->GenTime = longAgo;
    const std::string old0 = page->Boxes()[0]->GetQuest()->Id();
    const std::string old4 = page->Boxes()[4]->GetQuest()->Id();
    RowButton(page->Boxes()[2], "Claim").ClickEvent.Raise();
    driver.Wait(1);
    EXPECT_NE(Manager().GetDailyQuests()[0]->Id(), old0);
    EXPECT_NE(Manager().GetDailyQuests()[4]->Id(), old4);
    ExpectRowsMatch(page);
}

TEST(DailyQuestsScreen, AFreeSwapStartsACooldownThatOutlivesARestart) {
    Driver driver(Veteran);
    Ref<UIDailyQuestPanel> page = OpenQuests(driver);
    EXPECT_EQ(RefreshButtonsShown(page), 5);
    EXPECT_FALSE(page->GetNode().FindDescendant("UserRefresh")->IsActive());
    const std::string old = page->Boxes()[1]->GetQuest()->Id();
    RowButton(page->Boxes()[1], "Refresh").ClickEvent.Raise();
    driver.Wait(1);
    driver.Tap("Replace");
    driver.Tap("Replace");
    driver.Wait(1);
    EXPECT_NE(Manager().GetDailyQuests()[1]->Id(), old);
    ExpectRowsMatch(page);
    EXPECT_EQ(RefreshButtonsShown(page), 0);
    EXPECT_TRUE(page->GetNode().FindDescendant("UserRefresh")->IsActive());
    EXPECT_TRUE(driver.IsVisible(Target::Text("4h 00m")) || driver.IsVisible(Target::Text("3h 59m")));

    driver.Quit();
    driver.Restart();
    page = OpenQuests(driver);
    EXPECT_EQ(RefreshButtonsShown(page), 0);
    driver.SkipTime(TimeSpan::FromMinutes(241));
    driver.Wait(1);
    EXPECT_EQ(RefreshButtonsShown(page), 5);
    EXPECT_FALSE(page->GetNode().FindDescendant("UserRefresh")->IsActive());
}

TEST(DailyQuestsScreen, MidnightBringsNewRowsToTheOpenPage) {
    DriverOptions options = Veteran;
    options.Now = DateTime::From(2026, 1, 5, 23, 59, 30);
    Driver driver(options);
    const Ref<UIDailyQuestPanel> page = OpenQuests(driver);
    const std::string first = page->Boxes()[0]->GetQuest()->Id();
    driver.Wait(40);
    EXPECT_NE(Manager().GetDailyQuests()[0]->Id(), first);
    ExpectRowsMatch(page);
    EXPECT_FALSE(driver.IsVisible(Target::Text("-")));
}

}  // namespace
}  // namespace pelrook
