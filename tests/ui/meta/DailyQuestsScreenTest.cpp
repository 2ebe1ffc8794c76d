/*
 * Checks the daily quests page and its hints popup in a running app, with a new driver for each
 * test. A test reaches the home screen, prepares quests on the manager if it needs them in a given
 * state, and only then opens the page, so the rows start from that state. Buttons are worked by
 * raising their click event or by real taps, and the rows are then compared with the manager,
 * whose order they must follow.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/profile/PlayerProfile.h"
#include "player/quests/NonLevelQuestManager.h"
#include "support/Tables.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/home/UIHomePanel.h"
#include "ui/meta/quests/UIDailyQuestPanel.h"
#include "ui/meta/quests/UITipsPopup.h"
#include "ui/meta/rewards/IRewardsController.h"
#include "ui/meta/rewards/UIRewardsController.h"

namespace pelrook {
namespace {

// Shared starting options. Tests that need another clock or other tables change a copy.
const DriverOptions Veteran{.Profile = R"({"Story": {"i": true}})"};

// Looked up anew on each call, so no reference is carried over a restart of the app.
NonLevelQuestManager& Manager() {
    return App::Instance().GetPlayer().GetNonLevelQuestManager();
}

// Can be called again on the home screen: tests use it to prepare quests, and OpenQuests then
// calls it once more.
void ReachHome(Driver& driver) {
    driver.Until("Play", 15);
    driver.Wait(3);
}

// Takes the page from the top of the menu stack. If something else is there, the check fails but
// the empty reference is still returned.
Ref<UIDailyQuestPanel> OpenQuests(Driver& driver) {
    ReachHome(driver);
    driver.Tap("DailyQuests");
    driver.Wait(1);
    Ref<UIDailyQuestPanel> page = UIMenuStack::Instance().Peek()->GetNode().Get<UIDailyQuestPanel>();
    EXPECT_TRUE(page);
    return page;
}

// Searches inside one row, since all rows use the same button names. The row must have a button of
// that name.
UIGameButton& RowButton(const Ref<UIDailyQuestBox>& box, std::string_view name) {
    return *box->GetNode().FindDescendant(name)->Get<UIGameButton>();
}

// The rows show the manager's quests, in its order, each once.
void ExpectRowsMatch(const Ref<UIDailyQuestPanel>& page) {
    const Quests& quests = Manager().GetDailyQuests();
    // Fatal, so that the loop below can't index past the shorter list.
    ASSERT_EQ(page->Boxes().size(), quests.size());
    for (size_t i = 0; i < quests.size(); ++i) {
        EXPECT_EQ(page->Boxes()[i]->GetQuest(), quests[i]) << "row " << i;
        // The position among the siblings is checked too, as the list of boxes could be in order
        // while the nodes on screen are not.
        EXPECT_EQ(page->Boxes()[i]->GetNode().SiblingIndex(), static_cast<int>(i));
    }
}

// Tags go first and runs of white space second, so that spaces on both sides of a tag shrink to
// one as well. Fight and Sword with a blank line between them become "Fight Sword".
std::string Plain(const std::string& text) {
    return std::regex_replace(std::regex_replace(text, std::regex("<[^>]*>"), ""), std::regex("\\s+"), " ");
}

std::string MessageOf(const UIMenu& popup) {
    return popup.GetNode().FindDescendant("Message")->Get<Text>()->GetText();
}

template <class T>
size_t CountInScene() {
    size_t count = 0;
    for (const auto& root : Scenes::Roots()) count += root->GetAllInChildren<T>().size();
    return count;
}

// Remembers what it was asked to reveal, and reveals nothing.
struct RecordingReveal : IRewardsController {
    // Only the chest id is kept. The rewards are ignored and the action is dropped without being
    // called.
    void Show(std::vector<std::shared_ptr<Reward>>, Action, std::string chestId, TransactionReason) override {
        ChestIds.push_back(std::move(chestId));
    }

    std::vector<std::string> ChestIds;
};

// A quest with given hints, for the cases the shipped kinds never have.
class HintedQuest : public Quest {
public:
    // The base class needs the current player, so an app must be running before such a quest is
    // made.
    explicit HintedQuest(std::array<std::string, 3> hints)
        : Quest({App::Instance().GetPlayer(), nullptr, std::make_shared<QuestProfile>(), Row()}),
          _hints(std::move(hints)) {}

    std::string GetDescription() const override { return "Do a thing"; }
    std::string GetHint1() const override { return _hints[0]; }
    std::string GetHint2() const override { return _hints[1]; }
    std::string GetHint3() const override { return _hints[2]; }

private:
    // Static because it is called while the base class is being built, before the hints of this
    // object exist.
    static QuestConfig Row() {
        QuestConfig row;
        row.Id = "dailyHinted";
        row.ObjectivesMin = {1};
        return row;
    }

    std::array<std::string, 3> _hints;
};

int RefreshButtonsShown(const Ref<UIDailyQuestPanel>& page) {
    return static_cast<int>(std::ranges::count_if(
        page->Boxes(), [](const auto& box) { return RowButton(box, "Refresh").GetNode().IsActive(); }));
}

TEST(DailyQuestsScreen, ADoubleTapOnClaimPaysOnceAndTheRowShowsItClaimed) {
    Driver driver(Veteran);
    ReachHome(driver);
    // Completed before the page opens, so that its row is claimable from the start.
    Manager().GetDailyQuests()[0]->ForceComplete();
    const Ref<UIDailyQuestPanel> page = OpenQuests(driver);
    int claims = 0;
    Manager().EventsNonLevel.QuestRewardClaimedEvent.Subscribe(page.Get(), [&](Quest&, const auto&) { ++claims; });
    const Ref<UIDailyQuestBox> row = page->Boxes()[0];
    EXPECT_TRUE(row->IsClaimable());
    EXPECT_FALSE(RowButton(row, "Refresh").GetNode().IsActive());
    // Both clicks come with no frame between them, so the second arrives before time has passed to
    // hide the button. Only one claim may be counted.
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
    // Backdates the quests of rows 0 and 4. The claim on row 2 is then what replaces them both.
    for (int i : {0, 4}) Manager().GetDailyProfile(Manager().GetDailyQuests()[i]->Id())->GenTime = longAgo;
    // The ids are copied as strings before the claim, because the rows show other quests
    // afterwards.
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
    // A second tap right after the first must not upset the swap: the rows still have to match the
    // manager.
    driver.Tap("Replace");
    driver.Tap("Replace");
    driver.Wait(1);
    EXPECT_NE(Manager().GetDailyQuests()[1]->Id(), old);
    ExpectRowsMatch(page);
    // One swap takes the refresh button from all rows, and the page shows the time left instead.
    EXPECT_EQ(RefreshButtonsShown(page), 0);
    EXPECT_TRUE(page->GetNode().FindDescendant("UserRefresh")->IsActive());
    // The cooldown lasts four hours. The waits may already have carried the label past the first
    // minute, so both texts are accepted.
    EXPECT_TRUE(driver.IsVisible(Target::Text("4h 00m")) || driver.IsVisible(Target::Text("3h 59m")));

    driver.Quit();
    driver.Restart();
    // The old reference belongs to the run before the restart, so the page is opened again.
    page = OpenQuests(driver);
    EXPECT_EQ(RefreshButtonsShown(page), 0);
    // 241 minutes is one more than the four hours of the cooldown.
    driver.SkipTime(TimeSpan::FromMinutes(241));
    driver.Wait(1);
    EXPECT_EQ(RefreshButtonsShown(page), 5);
    EXPECT_FALSE(page->GetNode().FindDescendant("UserRefresh")->IsActive());
}

TEST(DailyQuestsScreen, MidnightBringsNewRowsToTheOpenPage) {
    DriverOptions options = Veteran;
    // Starts 30 seconds before midnight. Opening the page waits about 19 seconds at most, so the
    // first id is still read on the old day, and the 40 seconds that follow are sure to cross
    // midnight.
    options.Now = DateTime::From(2026, 1, 5, 23, 59, 30);
    Driver driver(options);
    const Ref<UIDailyQuestPanel> page = OpenQuests(driver);
    const std::string first = page->Boxes()[0]->GetQuest()->Id();
    driver.Wait(40);
    EXPECT_NE(Manager().GetDailyQuests()[0]->Id(), first);
    ExpectRowsMatch(page);
    EXPECT_FALSE(driver.IsVisible(Target::Text("-")));
}

// Each row's question mark opens that row's quest's hints, above the page, and the popup's close brings the page back.
// A claimed quest's question mark takes the paper's tone.
TEST(DailyQuestsScreen, EachRowsHintButtonOpensItsOwnQuestsHints) {
    Driver driver(Veteran);
    ReachHome(driver);
    const std::shared_ptr<Quest> claimed = Manager().GetDailyQuests()[2];
    claimed->ForceComplete();
    // Marks the quest as claimed directly in its profile, so no reward is revealed over the page.
    Manager().GetDailyProfile(claimed->Id())->Claimed = true;
    const Ref<UIDailyQuestPanel> page = OpenQuests(driver);
    for (const Ref<UIDailyQuestBox>& row : page->Boxes()) {
        const Quest& quest = *row->GetQuest();
        const Color tint = row->GetNode().FindDescendant("Hint")->Get<Image>()->GetColor();
        EXPECT_EQ(tint, &quest == claimed.get() ? *Color::Parse("#EBCEB2") : Color::White) << quest.Id();

        // The last row is below the fold until the list scrolls.
        const auto tapHint = [&] {
            // Each row has a node called Hint, so the right one is picked by its parent, and only
            // if nothing covers it. Without a match nothing is tapped and the result is false.
            const auto hints = Sight::FindTappable("Hint");
            const auto own = std::ranges::find_if(hints, [&](const Sighting& hint) {
                return hint.Subject->ParentNode() == &row->GetNode() && !hint.Cover;
            });
            if (own != hints.end()) driver.Tap(*own);
            return own != hints.end();
        };
        if (!tapHint()) {
            // Drags the list up by 600 and tries once more; a button still out of reach then ends
            // the test.
            driver.Drag({540, 1500}, {540, 900});
            driver.Wait(1);
            ASSERT_TRUE(tapHint()) << quest.Id();
        }
        driver.Wait(0.5f);
        const Ref<UIMenu> popup = UIMenuStack::Instance().Peek();
        ASSERT_TRUE(popup->GetNode().Get<UITipsPopup>()) << quest.Id();
        EXPECT_EQ(MessageOf(*popup), UITipsPopup::JoinHints(quest));
        EXPECT_FALSE(quest.GetHint1().empty()) << quest.Id();
        EXPECT_TRUE(driver.IsVisible(Target::Text(Plain(MessageOf(*popup))))) << Plain(MessageOf(*popup));
        driver.Tap("Close");
        driver.Wait(0.5f);
        // The page has to be on top again before the next row's button can be tapped.
        EXPECT_EQ(UIMenuStack::Instance().Peek().Get(), page.Get());
    }
}

// Hints are joined a blank line apart, an empty one leaves no gap of its own, and a quest with none says so once.
TEST(QuestHints, AreJoinedABlankLineApartAndAQuestWithNoneSaysSo) {
    Driver driver(Veteran);
    ReachHome(driver);
    struct Case {
        std::array<std::string, 3> Hints;
        std::string Shown;
        int Warnings;
    };
    // A later hint brings its own blank line in front of it. An empty second hint thus leaves a
    // single gap between Fight and Sword, while an empty first one leaves Mushroom with the gap
    // still before it.
    const Case cases[] = {
        {{"Fight", "Mushroom", "Sword"}, "Fight\n\nMushroom\n\nSword", 0},
        {{"Fight", "", "Sword"}, "Fight\n\nSword", 0},
        {{"", "Mushroom", ""}, "\n\nMushroom", 0},
        {{"", "", ""}, UITipsPopup::NoHintText, 1},
    };
    for (const Case& each : cases) {
        const HintedQuest quest(each.Hints);
        // The count runs on through all cases, so each compares only its own increase.
        const int warnings = driver.WarningCount();
        const Ref<UITipsPopup> popup = UITipsPopup::Create(quest);
        popup->Show();
        driver.Wait(0.5f);
        EXPECT_EQ(MessageOf(*popup), each.Shown);
        EXPECT_EQ(driver.WarningCount() - warnings, each.Warnings) << each.Shown;
        driver.Tap("Close");
        driver.Wait(0.5f);
        EXPECT_FALSE(popup);
    }
}

// The page that the home screen's button opens reveals with the home screen's reveal, not one of its own.
TEST(DailyQuestsScreen, AClaimIsRevealedByTheHomeScreensReveal) {
    Driver driver(Veteran);
    ReachHome(driver);
    Manager().GetDailyQuests()[0]->ForceComplete();
    // Counted before the page opens, so that a reveal created by the page or by the claim would
    // show up as one more.
    const size_t reveals = CountInScene<UIRewardsController>();
    const Ref<UIDailyQuestPanel> page = OpenQuests(driver);
    RowButton(page->Boxes()[0], "Claim").ClickEvent.Raise();
    driver.Wait(1);
    EXPECT_EQ(CountInScene<UIRewardsController>(), reveals);
    // A cast to a reference throws if the home screen's reveal is of another type, which fails the
    // test.
    auto& homeReveal = dynamic_cast<UIRewardsController&>(UIHomePanel::Instance()->RewardsController());
    EXPECT_TRUE(UIMenuStackRewards::Instance().Contains(homeReveal));
}

// A quest that gives a chest shows the chest's own picture, whatever the chest's id.
TEST(DailyQuestsScreenTables, AClaimedChestShowsTheChestsPictureNotItsId) {
    const std::filesystem::path tables = std::filesystem::temp_directory_path() / "pelrook-quest-chest-tables";
    std::filesystem::create_directories(tables);
    const std::string quests(MakeBundle().Text(ConfigType::Quest));
    // Swaps the reward id throughout the quest table. The stream is a temporary, so the file is
    // closed and complete at the end of this statement, before the driver starts with these
    // tables.
    std::ofstream(tables / "Quest.tsv") << std::regex_replace(quests, std::regex("rewardDailyQuestChest"),
                                                              "rewardWinChestSmall1");
    DriverOptions options = Veteran;
    options.Tables = tables.string();
    Driver driver(options);
    ReachHome(driver);
    Manager().GetDailyQuests()[0]->ForceComplete();
    // The page gets a plain pointer to this local object, so the page must be gone before the test
    // ends.
    RecordingReveal reveal;
    const Ref<UIDailyQuestPanel> page = UIDailyQuestPanel::Create(&reveal, {});
    page->Show();
    driver.Wait(1);
    RowButton(page->Boxes()[0], "Claim").ClickEvent.Raise();
    driver.Wait(1);
    // The reward is called rewardWinChestSmall1, but the reveal must be given the id of the chest,
    // chestSmall.
    EXPECT_THAT(reveal.ChestIds, testing::ElementsAre("chestSmall"));
    // Destroys the page and waits a second for it to go while the recorder it points to is still
    // alive.
    page->HideAndDestroy();
    driver.Wait(1);
    std::filesystem::remove_all(tables);
}

}  // namespace
}  // namespace pelrook
