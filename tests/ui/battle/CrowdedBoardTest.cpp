// A late stage with its rings full, read as a player reads it at both ends of the screens' shapes: every face, bar and
// sign in sight, nothing that matters under the HUD, and the banners of a win each in a place of its own.
#include <gmock/gmock.h>

#include <sstream>

#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/loot/LootDropManager.h"
#include "battle/monsters/MonsterManager.h"
#include "characters/Hero.h"
#include "characters/IStatusBar.h"
#include "characters/Monster.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/visual/MovingPivot.h"
#include "drive/Apart.h"
#include "drive/Autoplayer.h"
#include "drive/Crowd.h"
#include "drive/GalleryProfiles.h"
#include "drive/Script.h"
#include "engine/scene/Scenes.h"
#include "player/rewards/Rewards.h"

namespace pelrook {
namespace {

const Vec2 Tall{1080, 2520};
const Vec2 Usual{1080, 1920};

// The late player's stage under way, in the fourth world.
constexpr const char* ToFight =
    "until Play 15\nwait 3\ndrag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\n"
    "wait 2\ntap Play\nuntil WeaponsHeading 2\nwait 1\ntap Play\nuntil WeaponButton0 15\nwait 1\n";

// What lies on the board's bars, and what the HUD covers.
const Target Bars[] = {"UIStatusBarCharacter", "UIStatusBarCharacterCombos"};
const Target Hud[] = {"QuestPanel", "TurnDisc", "PauseButton", "CoinsBar", "WeaponSelector"};
const Target Signs[] = {"target_triangle", "target_weak", "target_critical"};

class CrowdedBoardTest : public testing::TestWithParam<Vec2> {
protected:
    void SetUp() override {
        _driver.emplace(DriverOptions{.Size = GetParam(), .Profile = std::string(LateProfile)});
        std::istringstream script(ToFight);
        RunScript(*_driver, script, "the way to the fight");
        _game = Scenes::FindComponent<GameController>();
        ASSERT_TRUE(_game);
        Crowd().Fill(*_game);
        _driver->Wait(1);
    }

    GameController& Game() const { return *_game; }
    Driver& GetDriver() { return *_driver; }

    std::vector<Ref<Character>> Monsters() const { return Game().Monsters().GetMonsters(); }

    // Each pair that lies on each other, with the size of the screen.
    static void ExpectApart(const Target& one, const Target& other) { ExpectNone(Apart::Overlaps(one, other)); }

    // The first may lie under the second, and not over it.
    static void ExpectBehind(const Target& back, const Target& front) {
        ExpectNone(Apart::InFront(Apart::Overlaps(back, front)));
    }

    static void ExpectNone(const std::vector<Apart::Overlap>& overlaps) {
        EXPECT_TRUE(overlaps.empty()) << GetParam().y << " high:\n" << Apart::Describe(overlaps);
    }

private:
    std::optional<Driver> _driver;
    Ref<GameController> _game;
};

INSTANTIATE_TEST_SUITE_P(Screens, CrowdedBoardTest, testing::Values(Usual, Tall),
                         [](const auto& info) { return info.param == Tall ? "Tall" : "Usual"; });

TEST_P(CrowdedBoardTest, BarsLieOnNoFaceAndUnderNoHud) {
    ASSERT_GE(Monsters().size(), 30u);
    for (const Target& bar : Bars) {
        ExpectApart(bar, Apart::Faces);
        for (const Target& panel : Hud) ExpectApart(bar, panel);
    }
}

// The ring next to the hero fills too, and every monster announces a blow at once: no bar is drawn over a bubble, none
// is under the HUD, and the hero's face is clear of them.
TEST_P(CrowdedBoardTest, AnnouncedBlowsAreInSightAndLeaveTheHeroClear) {
    MonsterManager& monsters = Game().Monsters();
    const MonsterConfig& kind = *monsters.GetConfig(Monsters().front()->Id());
    for (int column = 0; column < GridCircle::ColumnCount; ++column) {
        Cell& cell = *Game().Grid().GetCell(0, column);
        if (!cell.IsOccupied()) monsters.SpawnMonster(0, cell, kind, CharacterStatBoost::Default, {}, false);
    }
    // The attack area is put away, or the monsters that it covers would show their signs in place of their bubbles.
    Game().GetHero().Visual().HideWeaponShapes();
    GetDriver().Wait(1);
    for (const Ref<Character>& monster : Monsters()) {
        monster->Visual().HideTarget();
        monster->Visual().SetWaitingToAttack(true, 120, AttackType::Melee);
    }
    GetDriver().Wait(1);
    for (const Target& bar : Bars) ExpectBehind(bar, "Bubble");
    for (const Target& panel : Hud) ExpectApart("Bubble", panel);
    const Node& hero = Game().GetHero().GetNode();
    std::vector<Apart::Overlap> onHero = Apart::Overlaps("Bubble", Apart::Faces);
    std::erase_if(onHero, [&](const Apart::Overlap& each) { return !each.Other.Subject->IsInside(hero); });
    ExpectNone(onHero);
}

TEST_P(CrowdedBoardTest, SignsAreDrawnOverTheBarsAndUnderNoHud) {
    for (const Ref<Character>& monster : Monsters()) monster->Visual().Markers().ShowTargetSign("weaponMace", false);
    GetDriver().Wait(1);
    for (const Target& sign : Signs) {
        for (const Target& bar : Bars) ExpectBehind(bar, sign);
        for (const Target& panel : Hud) ExpectApart(sign, panel);
    }
}

// A heart may land on the hero's bar, as a drop scatters; its value shows over the bar.
TEST_P(CrowdedBoardTest, AHeartShowsItsValueOverTheHerosBar) {
    Game().GetLootDropManager().DropReward(std::make_shared<RewardLife>(25, 1), 1, Vec3(1, 0, 0));
    GetDriver().Wait(1.5f);
    ASSERT_EQ(Game().GetLootDropManager().Items().size(), 1u);
    const Node& heroBar = Game().GetHero().StatusBar()->GetNode();
    Node& heart = Game().GetLootDropManager().Items().front()->GetNode();
    heart.SetPosition(Vec2(heroBar.Position()));
    GetDriver().Step();
    std::vector<Apart::Overlap> overBar = Apart::Overlaps("UIStatusBarCharacter", "Amount");
    std::erase_if(overBar, [&](const Apart::Overlap& each) { return !each.One.Subject->IsInside(heroBar); });
    ASSERT_FALSE(overBar.empty());
    ExpectNone(Apart::InFront(overBar));
}

// A new player's first fight, won: the ribbon comes in, then the words under it, each in a place of its own.
TEST(VictoryBanners, TheRibbonAndTheQuestWordsEachHaveAPlaceOfTheirOwn) {
    for (const Vec2 size : {Usual, Tall}) {
        Driver driver({.Size = size});
        std::istringstream script(
            "wait 4\nrestart\nuntil Play 15\nwait 3\ntap Play\nuntil WeaponsHeading 2\ntap Play\nuntil WeaponButton0 "
            "15\n");
        RunScript(driver, script, "the way to the first fight");
        Autoplayer player;
        const Target words = Target::Text("QUEST COMPLETED!");
        ASSERT_TRUE(driver.WaitUntil(
            [&] {
                player.Act();
                return driver.IsVisible(words);
            },
            300));
        driver.Wait(1);
        const std::vector<Apart::Overlap> overlaps = Apart::Overlaps(words, "VictoryBanner");
        EXPECT_TRUE(overlaps.empty()) << size.y << " high:\n" << Apart::Describe(overlaps);
    }
}

}  // namespace
}  // namespace pelrook
