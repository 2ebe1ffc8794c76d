/*
 * Drives three development scenes: the character preview, the saved-game bench and the bot's boot.
 * The preview's tests tap a card's controls and compare its labels, its drop-down and the hero
 * shown. The bench's tests describe a start in a BenchStart, which the driver's Prepare turns into
 * preferences and settings, so it has to be filled in before the restart that is to use it. The
 * last test follows one bot from the boot to the home screen.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "app/dev/Bot.h"
#include "app/dev/BotStarter.h"
#include "app/dev/CharacterTest.h"
#include "app/dev/TestGamesService.h"
#include "battle/GameController.h"
#include "characters/Hero.h"
#include "characters/visual/CharacterVisual.h"
#include "data/GameConfigs.h"
#include "drive/Driver.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "services/games/PlatformGameServices.h"
#include "support/Tables.h"

namespace pelrook {
namespace {

using testing::HasSubstr;

// A card's name label and its drop-down's.
using Shows = std::pair<std::string, std::string>;

// ---- The character preview.

class CharacterPreview : public testing::Test {
protected:
    explicit CharacterPreview(std::string tables = "")
        : _driver({.Scene = "CharacterTest", .Tables = std::move(tables)}) {
        // The tests use the previewed hero without a null check, so the fixture waits until there
        // is one.
        EXPECT_TRUE(_driver.WaitUntil([this] { return bool(Preview().PreviewedHero()); }, 5));
    }

    static CharacterTest& Preview() { return *Scenes::FindComponent<CharacterTest>(); }

    // The card's control of that name: each card has its own Previous, Choice and Next.
    Sighting Control(const std::string& card, const std::string& name) const {
        for (const Sighting& each : Sight::FindTappable(name)) {
            // The slashes on both sides match a whole name in the path: "/Hero/" finds a control
            // below Hero, but not one below a node called HeroList.
            if (each.Subject->Path().find("/" + card + "/") != std::string::npos) return each;
        }
        ADD_FAILURE() << card << " has no " << name << " in sight";
        return {};
    }

    void Tap(const std::string& card, const std::string& name) {
        _driver.Tap(Control(card, name));
        // Gives the card and the hero time to follow the tap before a test reads them.
        _driver.Wait(0.2f);
    }

    static std::string Label(const std::string& card, const std::string& path) {
        // No step is checked for null, so the card and the path below it have to exist in the
        // scene.
        return Scenes::Find("Canvas")->FindDescendant(card + "/" + path)->Get<Text>()->GetText();
    }

    // What the card says, and what its drop-down shows.
    static Shows Shown(const std::string& card) { return {Label(card, "Name"), Label(card, "Row/Choice/Label")}; }

    Driver _driver;
};

TEST_F(CharacterPreview, PreviousAndNextWrapRoundEachListAndTheDropDownFollows) {
    const GameConfigs& configs = App::Instance().Configs();
    const HeroConfig& lastHero = *configs.Heroes.GetConfigs().back();
    const WeaponConfig& lastWeapon = *configs.Weapons.GetAllConfigs().back();
    const std::string lastAnim = ToString(EnumValues<AnimationState>().back());
    // The last animation's number is two below the count of values: if there were 10, its label
    // would begin with 8.
    const std::string lastAnimLabel = fmt::format("{}. {}", EnumValues<AnimationState>().size() - 2, lastAnim);
    // The first and the last entry as the card and the drop-down show them, and what else the card says of the last.
    struct Case {
        std::string Card;
        Shows First, Last;
        std::string LastDetail;
    };
    // The animation card puts a number before the name and its drop-down does not, which is why
    // each entry is a pair.
    const Case cases[] = {
        {"Hero", {"Theobald", "Theobald"}, {lastHero.Name, lastHero.Name}, "id: " + lastHero.Id},
        {"Weapon", {"Sword", "Sword"}, {lastWeapon.Title, lastWeapon.Title}, "id: " + lastWeapon.Id},
        {"Anim", {"0. Idle", "Idle"}, {lastAnimLabel, lastAnim}, lastAnimLabel},
    };
    for (const Case& list : cases) {
        SCOPED_TRACE(list.Card);
        EXPECT_EQ(Shown(list.Card), list.First);
        // From the first entry, Previous goes round to the last, and Next from there goes round to
        // the first. Each list therefore ends where it began, and the indices are 0 after the
        // loop.
        Tap(list.Card, "Previous");
        EXPECT_EQ(Shown(list.Card), list.Last);
        EXPECT_TRUE(_driver.IsVisible(Target::Text(list.LastDetail)));
        Tap(list.Card, "Next");
        EXPECT_EQ(Shown(list.Card), list.First);
    }
    EXPECT_EQ(Preview().HeroIndex(), 0);
    EXPECT_EQ(Preview().WeaponIndex(), 0);
    EXPECT_EQ(Preview().Anim(), AnimationState::Idle);
}

TEST_F(CharacterPreview, ChoosingInADropDownShowsThatEntryOnTheCardAndOnTheHero) {
    Tap("Anim", "Choice");
    _driver.Tap(Target::Text("IdleRanged"));
    _driver.Wait(0.2f);
    EXPECT_EQ(Shown("Anim"), Shows("2. IdleRanged", "IdleRanged"));
    // The labels alone could change without the hero, so the animation that is really playing is
    // asked for too.
    EXPECT_EQ(Preview().PreviewedHero()->Visual().CurrentAnim(), "IdleRanged");

    Tap("Weapon", "Choice");
    _driver.Tap(Target::Text("Bow"));
    _driver.Wait(0.2f);
    EXPECT_EQ(Shown("Weapon"), Shows("Bow", "Bow"));
    EXPECT_EQ(Label("Weapon", "Id"), "id: weaponBow");

    Tap("Hero", "Choice");
    _driver.Tap(Target::Text("Lora"));
    _driver.Wait(0.2f);
    EXPECT_EQ(Shown("Hero"), Shows("Lora", "Lora"));
    EXPECT_EQ(Label("Hero", "Id"), "id: heroLora");
    // The previewed hero stays the one that was built, and only looks like another.
    EXPECT_EQ(Preview().PreviewedHero()->Id(), CharacterTest::PreviewedHeroId);
    EXPECT_EQ(Preview().PreviewedHero()->GetNode().Tag, Character::HeroTag);
}

std::string TablesWithAHeroWithoutPictures() {
    const std::filesystem::path tables = std::filesystem::temp_directory_path() / "pelrook-preview-tables";
    std::filesystem::create_directories(tables);
    // The row goes below the shipped ones, which makes this hero the last of the list, one
    // Previous away from the first. The stream closes with the statement, so the sheet is complete
    // before the path is returned.
    std::ofstream(tables / "Hero.tsv") << MakeBundle().Text(ConfigType::Hero)
                                       << "\nheroNobody\tTRUE\tNobody\t80\tw00\t0\t\tCommon\n";
    return tables.string();
}

class CharacterPreviewOfAHeroWithoutPictures : public CharacterPreview {
protected:
    // The base's constructor starts the game, and the sheet has to exist by then. It does, because
    // the argument is worked out first.
    CharacterPreviewOfAHeroWithoutPictures() : CharacterPreview(TablesWithAHeroWithoutPictures()) {}
};

TEST_F(CharacterPreviewOfAHeroWithoutPictures, SaysSoInPlaceOfThePortrait) {
    _driver.ExpectAbsent(Target::Text("heroNobody is missing its UI images"));
    Tap("Hero", "Previous");
    EXPECT_EQ(Shown("Hero"), Shows("Nobody", "Nobody"));
    EXPECT_TRUE(_driver.IsVisible(Target::Text("heroNobody is missing its UI images")));
    Tap("Hero", "Next");
    _driver.ExpectAbsent(Target::Text("heroNobody is missing its UI images"));
}

// ---- The saved-game test bench.

// Each start finds the preferences that the test gives, on top of what the bench kept.
struct BenchStart {
    // Without a value the stored record is left as the last start had it.
    std::optional<std::string> StoredRecord;
    int SignedInBefore = 0;
    std::string GamesServiceFault = "None";
};

class SavedGameBench : public testing::Test {
protected:
    SavedGameBench()
        : _driver({.Scene = "TestGamesService", .Prepare = [this] {
                       if (Start.StoredRecord)
                           Preferences::SetString(TestGamesServicePanel::SaveFileKey, *Start.StoredRecord);
                       // Written at every start, zero and "None" included, so that a sign-in or a
                       // fault from an earlier start does not carry over.
                       Preferences::SetInt(PlatformGameServices::UsePlatformGameLoginPrefKey, Start.SignedInBefore);
                       Settings::Set("Faults.GamesService", Start.GamesServiceFault);
                   }}) {}

    static TestGamesServicePanel& Panel() { return *Scenes::FindComponent<TestGamesServicePanel>(); }
    static std::string Status() {
        return Scenes::Find("Canvas")->FindDescendant("Panel/Status")->Get<Text>()->GetText();
    }

    void Press(const char* label) {
        _driver.Tap(Target::Text(label));
        _driver.Wait(0.5f);
    }

    void RestartWith(BenchStart start) {
        // Replaced before the restart, because Prepare reads it while the game starts.
        Start = std::move(start);
        _driver.Restart();
        _driver.Until(Target::Text("LOGIN"), 2);
    }

    // Has to stay above the driver: members are built in this order, and the driver's constructor
    // already runs Prepare, which reads this one.
    BenchStart Start{.StoredRecord = R"({"TimePlayed": 50})"};
    Driver _driver;
};

TEST_F(SavedGameBench, LoadKeepsWhicheverRecordHasPlayedLonger) {
    _driver.Until(Target::Text("LOGIN"), 2);
    EXPECT_THAT(_driver.DescribeScreen(), HasSubstr("\"Time played: 50.0\""));
    Press("LOGIN");
    Press("SAVE");
    EXPECT_THAT(Status(), HasSubstr("Save success"));
    const float saved = Panel().Record().TimePlayed;
    // The time goes on from the stored 50, and Press alone waited half a second after the login.
    EXPECT_GT(saved, 50.5f);

    // SAVE left about 51 seconds with the games service. A stored 5 loses to that and a stored 500
    // wins, so loading neither takes the service's record blindly nor keeps the local one blindly.
    const std::pair<const char*, float> cases[] = {{R"({"TimePlayed": 5})", saved}, {R"({"TimePlayed": 500})", 500}};
    for (const auto& [stored, kept] : cases) {
        SCOPED_TRACE(stored);
        RestartWith({.StoredRecord = stored});
        Press("LOGIN");
        Press("LOAD");
        EXPECT_THAT(Status(), HasSubstr("Load success"));
        // The records are far apart, and a second or two has passed since each was stored.
        EXPECT_NEAR(Panel().Record().TimePlayed, kept, 2);
    }
}

TEST_F(SavedGameBench, AnUnreadableStoredRecordStartsANewOneAndIsKeptAside) {
    // Sound JSON, but with text where a number belongs, so it is the reading of the field that
    // fails.
    const std::string unreadable = R"({"TimePlayed": "long"})";
    RestartWith({.StoredRecord = unreadable});
    // A new record counts from zero, and the restart took less than a second.
    EXPECT_LT(Panel().Record().TimePlayed, 1);
    EXPECT_THAT(Status(), HasSubstr("unreadable"));
    EXPECT_THAT(Status(), HasSubstr("TestSaveFileKey-unreadable"));
    EXPECT_EQ(Preferences::GetString("TestSaveFileKey-unreadable"), unreadable);

    // Saving takes the key over, and leaves the copy.
    Press("SAVE");
    EXPECT_TRUE(TestSaveFile::Parse(Preferences::GetString(TestGamesServicePanel::SaveFileKey)));
    EXPECT_EQ(Preferences::GetString("TestSaveFileKey-unreadable"), unreadable);
}

TEST_F(SavedGameBench, ASilentSignInThatWorksStopsThereAndOneThatFailsOpensThePanelASecondLater) {
    // RestartWith would wait for the login button, which must not appear here. The stored record
    // is left out, so the bench's own stays.
    Start = {.SignedInBefore = 1};
    _driver.Restart();
    _driver.Until(Target::Text("Login success"), 1);
    // Longer than the second after which a failed sign-in opens the panel, so a panel that was
    // merely late would be seen.
    _driver.Wait(2);
    _driver.ExpectAbsent(Target::Text("LOGIN"));

    Start = {.SignedInBefore = 1, .GamesServiceFault = "Fail"};
    _driver.Restart();
    // The waits close in on the delay: the failure shows within half a second, half a second later
    // the panel is still closed, and it has to open within one more.
    _driver.Until(Target::Text("Login failed... Continue to menu. InternalError"), 0.5f);
    _driver.Wait(0.5f);
    _driver.ExpectAbsent(Target::Text("LOGIN"));
    _driver.Until(Target::Text("LOGIN"), 1);
}

// ---- The bot's boot.

TEST(BotBoot, BootsAsUsualAndTheBotPressesPlayOnTheHomeScreen) {
    // The profile has the intro behind it, so the boot leads to the game and its home screen and
    // not to the story.
    Driver driver({.Scene = "BotBoot", .Profile = R"({"Story": {"i": true}})"});
    const Ref<BotStarter> starter = Scenes::FindComponent<BotStarter>();
    ASSERT_TRUE(starter);
    // The bot exists while the boot scene is still up, and the same one is followed into the next
    // scene. A null one fails the wait below.
    const Ref<Bot> bot = starter->StartedBot();
    ASSERT_TRUE(driver.WaitUntil([&] { return bot && bot->State() == AIState::InitGame; }, 20));
    EXPECT_EQ(Scenes::CurrentName(), "Game");
    ASSERT_TRUE(driver.WaitUntil([&] { return bool(bot->FoundController()); }, 1));
    // The bot makes the presses itself; the test only watches for the weapon button that comes
    // after Play.
    EXPECT_TRUE(driver.WaitUntil([&] { return driver.IsVisible("WeaponButton0"); }, 5));
}

}  // namespace
}  // namespace pelrook
