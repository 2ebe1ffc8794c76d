/*
 * Tests the weapons page, its details popup and the strip of favourite weapons against a saved
 * profile whose coins and glove cards can be chosen. The tests open the page from the home screen,
 * act by taps, and compare three places that may differ: the slots on the page, the choice saved
 * with the player, and the wallet. Others give the page, the popup or a tile its data directly and
 * read the nodes. Each test, or each block of one, makes its own Driver, so no upgrade or spent
 * coin carries over.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cmath>

#include "app/App.h"
#include "data/GameConfigs.h"
#include "drive/Driver.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/home/MetaScreens.h"
#include "ui/meta/weapons/UIFavoriteWeapons.h"
#include "ui/meta/weapons/UIWeaponsDetailsPopup.h"
#include "ui/meta/weapons/UIWeaponsPanel.h"
#include "ui/meta/weapons/UIWeaponsPanelBox.h"

namespace pelrook {
namespace {

using ::testing::ElementsAre;

// The sword and the bow are equipped; the gloves can be upgraded once, or twice with 6 cards.
DriverOptions Armoury(int coins = 100, int glovesXP = 2) {
    // Doubled braces come out as single ones, and the two empty pairs are filled in order of
    // appearance: first the gloves' cards, then the coins, the reverse of the parameters. The null
    // leaves the middle slot empty.
    return {.Profile = fmt::format(R"({{
        "Story": {{"i": true}},
        "Heroes": {{"eq2": ["weaponSword", null, "weaponBow"]}},
        "Cards": {{"Cards": [
            {{"Id": "weaponSword", "lvl": 1, "xp": 1, "iu": true}},
            {{"Id": "weaponGloves", "lvl": 1, "xp": {}, "iu": true, "in": true}},
            {{"Id": "weaponBow", "lvl": 1, "iu": true}}]}},
        "Loots": {{"Loots": {{"lootCoin": {{"LootId": "lootCoin", "q": {}}}}}}}}})",
                                   glovesXP, coins)};
}

// Starts from a new Driver and returns the page from the screen registry. Callers that only tap
// can ignore the result.
Ref<UIWeaponsPanel> OpenWeapons(Driver& driver) {
    driver.Until("Play", 15);
    driver.Wait(3);
    driver.Tap("Weapons");
    driver.Wait(1);
    return MetaScreens::Find(MetaScreens::Weapons)->GetNode().Get<UIWeaponsPanel>();
}

std::string TextOf(const Node& root, std::string_view path) {
    return root.FindDescendant(path)->Get<Text>()->GetText();
}

std::string SlotWeapon(const Ref<UIWeaponsPanel>& page, int slot) {
    const Ref<UIWeaponsPanelBox>& box = page->SelectedWeapons()[slot];
    // An empty slot is caught first, so the config is asked for only where there is a weapon.
    return box->IsEmpty() ? "" : box->GetWeaponConfig()->Id;
}

// This is the player's saved choice, not what the page shows; the two differ from the moment a
// weapon is equipped until the page is closed.
const std::vector<std::string>& Saved() {
    return App::Instance().GetPlayer().HeroManager().EquippedWeaponIds();
}

TEST(WeaponsScreen, EquippingSwapsTheSlotAndOnlyTheCloseButtonSavesTheChoice) {
    Driver driver(Armoury());
    const Ref<UIWeaponsPanel> page = OpenWeapons(driver);
    EXPECT_EQ(SlotWeapon(page, 0), "weaponSword");
    EXPECT_EQ(SlotWeapon(page, 1), "");
    EXPECT_TRUE(page->SelectedWeapons()[1]->GetNode().FindDescendant("Empty")->IsActive());
    EXPECT_EQ(SlotWeapon(page, 2), "weaponBow");
    // Equipped weapons are not offered in the list under their own ids, so only the gloves can be
    // tapped there.
    driver.ExpectAbsent("weaponSword");
    driver.ExpectAbsent("weaponBow");
    EXPECT_TRUE(driver.CanTap("weaponGloves"));

    driver.Tap("weaponGloves");
    driver.Wait(0.6f);
    driver.Tap("Equip");
    driver.Wait(1);
    // The gloves take slot 0 from the sword although slot 1 is empty, and the sword goes back to
    // the list.
    EXPECT_EQ(SlotWeapon(page, 0), "weaponGloves");
    driver.ExpectAbsent("weaponGloves");
    const Ref<UIWeaponsPanelBox> sword = page->GetWeaponBox("weaponSword");
    EXPECT_TRUE(driver.CanTap("weaponSword"));
    EXPECT_FLOAT_EQ(sword->GetNode().Get<CanvasGroup>()->Alpha(), 1);
    // The page has changed but the saved choice has not.
    EXPECT_THAT(Saved(), ElementsAre("weaponSword", "", "weaponBow"));

    // Under the details the close button does nothing.
    driver.Tap("weaponSword");
    driver.Wait(0.6f);
    // The event is raised directly, past the popup that covers the button, so the page itself must
    // refuse to close. Had it saved, the gloves would now be first in the list.
    page->GetNode().FindDescendant("Footer/Close")->Get<UIGameButton>()->ClickEvent.Raise();
    driver.Wait(0.6f);
    EXPECT_THAT(Saved(), ElementsAre("weaponSword", "", "weaponBow"));
    EXPECT_TRUE(driver.IsVisible(Target::Text("SWORD")));
    driver.Tap(Target::Text("EQUIP"));
    driver.Wait(1);
    EXPECT_EQ(SlotWeapon(page, 0), "weaponSword");
    EXPECT_TRUE(driver.CanTap("weaponGloves"));

    driver.Tap("Close");
    driver.Wait(1);
    // The sword was put back into slot 0 before the close, so the saved list equals the one at the
    // start.
    EXPECT_THAT(Saved(), ElementsAre("weaponSword", "", "weaponBow"));
    EXPECT_NE(UIMenuStack::Instance().Peek().Get(), page.Get());
}

TEST(WeaponsScreen, ADoubleTapUpgradesOnceAndWithoutCoinsTheShopIsOfferedAndNothingSpent) {
    {
        Driver driver(Armoury());
        OpenWeapons(driver);
        driver.Tap("weaponGloves");
        driver.Wait(0.6f);
        EXPECT_TRUE(driver.IsVisible(Target::Text("Level 1")));
        driver.Tap("Upgrade");
        // Follows at once and must not count: one upgrade costs 25 coins, which leaves 75, and 2
        // cards, which leaves 0 of the 4 that the next level needs.
        driver.Tap("Upgrade");
        driver.Wait(1.5f);
        EXPECT_TRUE(driver.IsVisible(Target::Text("Level 2")));
        EXPECT_TRUE(driver.IsVisible(Target::Text("0/4")));
        EXPECT_EQ(App::Instance().GetPlayer().LootManager().GetLoot("lootCoin").Amount(), 75);
        EXPECT_EQ(App::Instance().GetPlayer().WeaponManager().GetWeapon("weaponGloves")->Level(), 2);
    }
    {
        // Six cards pay for both upgrades, 2 and then 4, so a refused second tap cannot be put
        // down to missing cards.
        Driver driver(Armoury(100, 6));
        OpenWeapons(driver);
        driver.Tap("weaponGloves");
        driver.Wait(0.6f);
        driver.Tap("Upgrade");
        driver.Step(6);
        // Six steps after the first tap the upgrade button must still ignore a tap, so the level
        // stays at 2.
        driver.Tap("Upgrade");
        driver.Wait(1.5f);
        EXPECT_EQ(App::Instance().GetPlayer().WeaponManager().GetWeapon("weaponGloves")->Level(), 2);
        driver.Tap("Upgrade");
        driver.Wait(1.5f);
        EXPECT_EQ(App::Instance().GetPlayer().WeaponManager().GetWeapon("weaponGloves")->Level(), 3);
        // The two upgrades cost 25 and 50 coins, which leaves 25 of the 100.
        EXPECT_EQ(App::Instance().GetPlayer().LootManager().GetLoot("lootCoin").Amount(), 25);
    }
    {
        // One coin less than the price of 25, so the message appears and neither the coins nor the
        // level change.
        Driver driver(Armoury(24));
        OpenWeapons(driver);
        driver.Tap("weaponGloves");
        driver.Wait(0.6f);
        driver.Tap("Upgrade");
        driver.Wait(0.6f);
        EXPECT_TRUE(driver.IsVisible(Target::Text("NOT ENOUGH COINS")));
        EXPECT_EQ(App::Instance().GetPlayer().LootManager().GetLoot("lootCoin").Amount(), 24);
        EXPECT_EQ(App::Instance().GetPlayer().WeaponManager().GetWeapon("weaponGloves")->Level(), 1);
    }
}

// Against the bow, the strawberry, the eye and the toxic mushroom are weak, the snake and the log strong.
TEST(WeaponsScreen, TheStagesMonstersMarkTheWeaponsThatSuitThem) {
    Driver driver(Armoury());
    const Ref<UIWeaponsPanel> page = OpenWeapons(driver);
    struct Case {
        MonsterIds Monsters;
        bool Good;
        bool Bad;
    };
    // The larger side decides. Three weak against one strong is good, one against two is bad, and
    // one against one gives no mark. The unknown "nobody" counts for neither side, and a monster
    // listed twice counts twice. Without a list there are no marks.
    const Case cases[] = {
        {std::nullopt, false, false},
        {std::vector<std::string>{"strawberry", "eye", "mushroomToxic", "snake"}, true, false},
        {std::vector<std::string>{"strawberry", "snake", "woodlog"}, false, true},
        {std::vector<std::string>{"strawberry", "snake", "nobody"}, false, false},
        {std::vector<std::string>{"strawberry", "strawberry", "snake"}, true, false},
    };
    const Ref<UIWeaponsPanelBox> bow = page->SelectedWeapons()[2];
    for (const Case& each : cases) {
        // The same page is filled again for each case, so a mark from the case before must also be
        // taken away.
        page->Init(each.Monsters);
        EXPECT_EQ(bow->GetNode().FindDescendant("Good")->Get<Image>()->IsEnabled(), each.Good);
        EXPECT_EQ(bow->GetNode().FindDescendant("Bad")->Get<Image>()->IsEnabled(), each.Bad);
        driver.Tap("Long");
        driver.Wait(0.6f);
        const Node& popup = page->DetailsPopup()->GetNode();
        // The popup must agree with the tile: its strong and weak signs follow the same two
        // values.
        EXPECT_EQ(popup.FindDescendant("Card/Strong")->IsActiveSelf(), each.Good);
        EXPECT_EQ(popup.FindDescendant("Card/Weak")->IsActiveSelf(), each.Bad);
        EXPECT_EQ(TextOf(popup, "Equip/Label"), "EQUIPPED");
        driver.Tap("Close");
        driver.Wait(0.6f);
    }
}

TEST(WeaponsScreen, TheDetailsNameThePushBackAndTheAttack) {
    Driver driver(Armoury());
    const Ref<UIWeaponsPanel> page = OpenWeapons(driver);
    const Ref<UIWeaponsDetailsPopup> popup = page->DetailsPopup();
    struct Case {
        const char* Weapon;
        const char* Push;
        float Rotation;
        bool Arrow;
        bool SideNote;
        const char* Attack;
        const char* Icon;
    };
    const Case cases[] = {
        {"weaponGloves", "2 Back", 0, true, false, "Melee", "UI/ico_attack_melee"},
        {"weaponSpear", "Left", -270, true, true, "Melee", "UI/ico_attack_melee"},
        {"weaponHatchet", "Front", -180, true, false, "Melee", "UI/ico_attack_melee"},
        {"weaponBow", "None", 0, false, false, "Ranged", "UI/ico_attack_ranged"},
        {"weaponBombs", "Back", 0, true, false, "Trap", "UI/ico_attack_trap"},
    };
    Player& player = App::Instance().GetPlayer();
    // Shown once and then filled again for each weapon, so an arrow or a note left from the weapon
    // before would be caught.
    popup->Show();
    driver.Wait(0.6f);
    for (const Case& each : cases) {
        popup->Init(*player.Configs().Weapons.Get(each.Weapon), player.WeaponManager().GetWeapon(each.Weapon), false,
                    {}, std::nullopt);
        const Node& root = popup->GetNode();
        EXPECT_EQ(TextOf(root, "Push/Value"), each.Push) << each.Weapon;
        const Ref<Image> arrow = root.FindDescendant("Push/Icon")->Get<Image>();
        EXPECT_EQ(arrow->IsEnabled(), each.Arrow) << each.Weapon;
        // Exactly one of the arrow and the "none" picture is on; the bow, which does not push, has
        // the latter.
        EXPECT_NE(root.FindDescendant("Push/None")->Get<Image>()->IsEnabled(), each.Arrow) << each.Weapon;
        // Angles that differ by full turns are equal here. An arrow at 90 passes for -270, since
        // 90 + 270 + 720 = 1080 leaves no remainder. The 720 keeps the sum from going below zero.
        EXPECT_FLOAT_EQ(std::fmod(arrow->GetNode().LocalRotation() - each.Rotation + 720, 360), 0) << each.Weapon;
        const Ref<Text> note = root.FindDescendant("SidePush/Value")->Get<Text>();
        EXPECT_EQ(note->IsEnabled(), each.SideNote) << each.Weapon;
        // The wording is compared only where the note shows, which among these weapons is the
        // spear.
        if (each.SideNote) {
            EXPECT_EQ(note->GetText(), UIWeaponsDetailsPopup::SideStunNote);
        }
        EXPECT_EQ(TextOf(root, "Attack/Value"), each.Attack) << each.Weapon;
        EXPECT_EQ(root.FindDescendant("Attack/Icon")->Get<Image>()->GetSprite(), Resources::Load<Sprite>(each.Icon));
    }
}

// A weapon whose world has no row still shows where its cards are found, without the world's name.
TEST(WeaponsScreen, ALockedTileIsGreyAndNamesTheWorldOfItsCards) {
    Driver driver(Armoury());
    const Ref<UIWeaponsPanel> page = OpenWeapons(driver);
    // The mace is not among the saved cards, so its tile is locked.
    const Ref<UIWeaponsPanelBox> mace = page->GetWeaponBox("weaponMace");
    const Node& tile = mace->GetNode();
    EXPECT_FALSE(mace->IsUnlocked());
    EXPECT_EQ(TextOf(tile, "Locked"), "Open chests\nWorld 4");
    EXPECT_EQ(TextOf(tile, "LockedTitle"), "Mace");
    // A locked tile hides its stats and its cards and cannot be pressed; the title and the place
    // to find it remain.
    EXPECT_FALSE(tile.FindDescendant("Stats")->IsActiveSelf());
    EXPECT_FALSE(tile.FindDescendant("XP")->IsActiveSelf());
    EXPECT_EQ(tile.FindDescendant("Background")->Get<Image>()->GetColor(), mace->ColorGray);
    EXPECT_FALSE(tile.Get<UIGameButton>()->IsInteractable());

    // A copy, so that giving it an unknown world does not alter the row in the weapon table.
    WeaponConfig homeless = *mace->GetWeaponConfig();
    homeless.WorldId = "wNowhere";
    mace->ApplyWeapon(homeless, mace->GetWeaponData().Get(), 0, std::nullopt);
    // The line break stays in the text although no world name follows it.
    EXPECT_EQ(TextOf(tile, "Locked"), "Open chests\n");
}

// A weapon without a row gives its place to the next.
TEST(FavoriteWeapons, ShowAsManyPlacesAsThereAreKnownWeapons) {
    Driver driver(Armoury());
    driver.Until("Play", 15);
    const WeaponConfigs& weapons = App::Instance().GetPlayer().Configs().Weapons;
    // The retired weapon is second by use but has no row in the table. It is skipped, so the
    // sword's 7 moves up to the second place and the third has nothing left to show.
    const Ref<UIFavoriteWeapons> strip =
        UIFavoriteWeapons::Create({{"weaponBow", 12}, {"weaponRetired", 9}, {"weaponSword", 7}}, weapons);
    const Node& root = strip->GetNode();
    EXPECT_EQ(TextOf(root, "Place1/Count"), "12");
    EXPECT_EQ(root.FindDescendant("Place1/Picture")->Get<Image>()->GetSprite(),
              Resources::Load<Sprite>("Weapons/weaponBow/UI_w_weaponBow"));
    EXPECT_EQ(TextOf(root, "Place2/Count"), "7");
    EXPECT_TRUE(root.FindDescendant("Place2")->IsActiveSelf());
    EXPECT_FALSE(root.FindDescendant("Place3")->IsActiveSelf());

    const Ref<UIFavoriteWeapons> none = UIFavoriteWeapons::Create({}, weapons);
    // An empty list is treated differently from a short one: the third place stays visible, and
    // the first has a blank count.
    EXPECT_TRUE(none->GetNode().FindDescendant("Place3")->IsActiveSelf());
    EXPECT_EQ(TextOf(none->GetNode(), "Place1/Count"), "");
}

}  // namespace
}  // namespace pelrook
