/*
 * Opens the stats page on a saved profile that names things the tables no longer hold, and checks
 * the rows it lists. The helpers flatten the page's list into label and value pairs and cut out
 * the stretch between two titles, so each section can be compared as a whole and in order. A
 * second test checks the text for the first login and the path of a weapon's icon without opening
 * the page.
 */
#include <gmock/gmock.h>

#include "drive/Driver.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/meta/stats/UIStatsPanel.h"
#include "ui/meta/weapons/UIFavoriteWeapons.h"

namespace pelrook {
namespace {

using ::testing::ElementsAre;

// Five weapons, of which one and a hero, a monster and a loot are no longer in the tables.
DriverOptions Veteran() {
    // The order within the saved objects matters, since equal counts are listed in it: the
    // mushroom and the frog have 4 kills each, and the mushroom comes first. The 5400 seconds
    // played are shown as "1h 30m".
    return {.Profile = R"({
        "Story": {"i": true},
        "Stats": {
            "gwc": 2, "glc": 1, "sqc": 4, "played": 5400,
            "weUse": {"weaponBow": 5, "weaponRetired": 1, "weaponSword": 9, "weaponGloves": 2, "weaponHammer": 3},
            "heUse": {"heroLora": 2, "heroGone": 7},
            "mkill": {"mushroom": 4, "monsterGone": 9, "frog": 4},
            "lgat": {"lootKey": 3, "lootMystery": 8, "lootKingToken": 4, "lootCheckpoint": 2}}})"};
}

std::string TextIn(const Node& row, std::string_view name) {
    const Ref<Node> node = row.FindDescendant(name);
    // Rows differ in their nodes, so a missing one gives an empty text instead of a failure.
    return node ? std::string(node->Get<Text>()->GetText()) : "";
}

using Row = std::pair<std::string, std::string>;

// Each row as its label and value; a section title or a blank as its title alone, and the favourites as "favourites".
std::vector<Row> Rows(const UIStatsPanel& page) {
    std::vector<Row> rows;
    for (const Ref<Node>& row : page.GetNode().FindDescendant("List/Content")->Children()) {
        if (row->Get<UIFavoriteWeapons>()) {
            rows.emplace_back("favourites", "");
        } else {
            // A row has its text under one of the two names, and the missing one adds nothing, so
            // the sum is the text that is there.
            rows.emplace_back(TextIn(*row, "Label") + TextIn(*row, "TitleLabel"), TextIn(*row, "Value"));
        }
    }
    return rows;
}

// The rows after the first with this title, or blank, and before the next.
std::vector<Row> Between(const std::vector<Row>& rows, const std::string& from, const std::string& to) {
    // The title must be among the rows, because the stretch starts one past it. If the closing
    // title is not found, the stretch runs to the last row.
    const auto begin = std::ranges::find(rows, Row{from, ""}) + 1;
    return {begin, std::find(begin, rows.end(), Row{to, ""})};
}

bool IconShows(const UIStatsPanel& page, std::string_view label) {
    for (const Ref<Node>& row : page.GetNode().FindDescendant("List/Content")->Children()) {
        if (TextIn(*row, "Label") == label) return row->FindDescendant("Icon")->Get<Image>()->IsEnabled();
    }
    // A label without a row gives false too, just like a row whose icon is off.
    return false;
}

TEST(StatsScreen, ListsTheSavedNumbersMostUsedFirstAndNamesWhatTheTablesLackByItsId) {
    Driver driver(Veteran());
    driver.Until("Play", 15);
    driver.Wait(3);
    driver.Tap("Stats");
    driver.Wait(1);
    const Ref<UIStatsPanel> page = FindAppCanvas()->GetInChildren<UIStatsPanel>();
    ASSERT_TRUE(page);
    const auto rows = Rows(*page);
    EXPECT_THAT(Between(rows, "", "Loot Gathered"),
                ElementsAre(Row{"Time played: ", "1h 30m"}, Row{"First login: ", "Today"}, Row{"Victory: ", "2"},
                            Row{"Defeat: ", "1"}, Row{"King's quests completion: ", "4"}, Row{"Best Hit: ", "x1"}));
    // In the order the loot was first gathered: the new player's rubies and coins came after the saved ones.
    EXPECT_THAT(Between(rows, "Loot Gathered", "Weapons Usage"),
                ElementsAre(Row{"lootMystery:", "8"}, Row{"Rubies:", "100<sprite=3>"}, Row{"Coins:", "0<sprite=2>"}));
    // The sword (9), the bow (5) and the hammer (3) go to the favourites, so only the gloves and
    // the retired weapon have rows of their own. The kills add up to 4 + 9 + 4 = 17, with the
    // unknown monster counted in.
    EXPECT_THAT(
        Between(rows, "Weapons Usage", ""),
        ElementsAre(Row{"favourites", ""}, Row{"Gloves", "2"}, Row{"weaponRetired", "1"}, Row{"Heroes Usage", ""},
                    Row{"heroGone", "7"}, Row{"Lora", "2"}, Row{"Monsters", ""}, Row{"Total Kill: ", "17"},
                    Row{"monsterGone", "9"}, Row{"Mushroom", "4"}, Row{"Frog", "4"}));
    EXPECT_TRUE(IconShows(*page, "Gloves"));
    EXPECT_TRUE(IconShows(*page, "Lora"));
    EXPECT_TRUE(IconShows(*page, "Mushroom"));
    EXPECT_FALSE(IconShows(*page, "weaponRetired"));
    EXPECT_GT(driver.WarningCount(), 0);

    driver.Tap("Close");
    driver.Wait(1);
    // The Ref turns false once the page it points to has been destroyed, so this shows that
    // closing does not merely hide it.
    EXPECT_FALSE(page);
}

TEST(StatsScreen, TheFirstLoginCountsWholeDaysAndTheWeaponIconFolderIgnoresLetterCase) {
    // Whole days are counted and the rest is dropped: 23.9 hours are still "Today", 24 make
    // "Yesterday", and 24 * 300 + 5 hours give 300 days.
    const auto text = [](double hours) { return UIStatsPanel::FirstLoginText(TimeSpan::FromHours(hours)); };
    EXPECT_EQ(text(0), "Today");
    EXPECT_EQ(text(23.9), "Today");
    EXPECT_EQ(text(24), "Yesterday");
    EXPECT_EQ(text(47.9), "Yesterday");
    EXPECT_EQ(text(48), "2 days ago");
    EXPECT_EQ(text(24 * 300 + 5), "300 days ago");

    Driver driver;
    // The folder is written with a capital W and the file without one. The load that follows shows
    // that a path in this form finds the sprite.
    EXPECT_EQ(UIStatsPanel::GetWeaponIconPath("weaponSword"), "Weapons/WeaponSword/UI_w_weaponSword");
    EXPECT_NE(Resources::Load<Sprite>(UIStatsPanel::GetWeaponIconPath("weaponSword")), nullptr);
}

}  // namespace
}  // namespace pelrook
