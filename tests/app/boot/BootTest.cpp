/*
 * Checks the boot from its plain rules, on versions and cloud profiles, up to the whole boot scene
 * run through a Driver. A BootTest first writes the sheets it replaces, then calls Start, and then
 * taps the dialogs that hold the boot and waits for the scene that follows. The tables and the
 * game's data lie side by side in one folder, and the data carries what is saved from one start to
 * the next. The reward reveal is replaced by a component that only records, in statics that the
 * tests read.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "app/App.h"
#include "app/Universe.h"
#include "app/boot/Boot.h"
#include "common/config/ConfigsManager.h"
#include "common/events/AppEvents.h"
#include "common/events/MenuEvents.h"
#include "common/time/TimeManager.h"
#include "drive/Driver.h"
#include "engine/platform/Database.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/wallet/TransactionReason.h"
#include "support/BoardTest.h"
#include "support/Tables.h"
#include "ui/meta/rewards/IRewardsController.h"

namespace pelrook {

// Stands in for the reward reveal: it notes what it was given, and the wallet as it was then.
class RevealStandIn : public Component, public IRewardsController {
public:
    static inline std::vector<std::shared_ptr<Reward>> Shown;
    // Minus one tells a reveal that was not shown from one shown while the wallet was empty.
    static inline int RubiesWhenShown = -1;

    // The Action is dropped uncalled, so a test has to raise the closing event itself to let the
    // boot go on. The wallet is read inside the call, which lets a test see that a gift was
    // credited before its reveal.
    void Show(std::vector<std::shared_ptr<Reward>> rewards, Action, std::string, TransactionReason) override {
        Shown = std::move(rewards);
        RubiesWhenShown = App::Instance().GetPlayer().LootManager().GetLoot("lootRuby").Amount();
    }
};

PELROOK_COMPONENT(RevealStandIn);

// Hides the built-in tables from the boot that follows it.
class HideBuiltInTables : public Component {
    void OnCreate() override { ConfigsManager::Instance().BuiltInPath = "Configs/none"; }
};

PELROOK_COMPONENT(HideBuiltInTables);

namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

TEST(BootVersionTest, ReadsTheNumbersBeforeThePartThatIsNone) {
    // Reading ends at the first part that is no number, so "2.x.1" gives 2 and the 1 behind the x
    // is not reached. Blanks around a number are passed over and a sign is taken, so " 3 .-1"
    // gives 3 and -1.
    const std::pair<std::string, std::vector<int32_t>> cases[] = {
        {"", {}}, {"1.4.10", {1, 4, 10}}, {"2.x.1", {2}}, {"x", {}}, {"1..2", {1}}, {" 3 .-1", {3, -1}},
    };
    for (const auto& [text, parts] : cases)
        EXPECT_THAT(Boot::VersionStringToList(text), ElementsAreArray(parts)) << text;
}

TEST(BootVersionTest, ComparesFromTheLeft) {
    struct Case {
        std::string Installed, Required;
        bool IsAccepted;
    };
    // Parts compare as numbers, so 1.4.10 passes for 1.4.2, which a comparison of text would
    // refuse. Only the parts that both have count: 1.4 passes for 1.4.2. A requirement of "2.x.1"
    // asks for 2 alone, and an empty one accepts what is installed.
    const Case cases[] = {
        {"1.4.9", "1.5", false}, {"1.4.10", "1.4.2", true}, {"1.4", "1.4.2", true}, {"1.4.3", "1.4", true},
        {"1.0.0", "", true},     {"1.9", "2.x.1", false},   {"2.0", "2.x.1", true}, {"1.0.0", "1.0.0", true},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Boot::IsVersionAccepted(each.Installed, each.Required), each.IsAccepted)
            << each.Installed << " for " << each.Required;
    }
}

TEST(BootCloudTest, SaysHowTheCloudAnswered) {
    const std::string id = "79B4";
    // The flag and the id together choose the text. With the flag set a null id is still a
    // connection and is spelled out; without it, a null id is the failure.
    EXPECT_EQ(Boot::ConnectionStatus(true, &id), "Connected: 79B4");
    EXPECT_EQ(Boot::ConnectionStatus(true, nullptr), "Connected: (null)");
    EXPECT_EQ(Boot::ConnectionStatus(false, &id), "Connection resumed: 79B4");
    EXPECT_EQ(Boot::ConnectionStatus(false, nullptr), "Connection failed");
}

TEST(BootCloudTest, TakesTheCloudsProfileOnlyWhenItHasBeenPlayedLonger) {
    const auto played = [](int seconds) { return fmt::format(R"({{"Stats": {{"played": {}}}}})", seconds); };
    EXPECT_EQ(Boot::ChooseCloudProfile(played(120), "", ""), played(120));
    EXPECT_EQ(Boot::ChooseCloudProfile(played(120), "", played(60)), played(120));
    // An empty result means that the cloud's profile is not taken. Equal times, 120 against 120,
    // keep the local one.
    EXPECT_EQ(Boot::ChooseCloudProfile(played(120), "", played(120)), "");
    // The text in the second argument refuses the cloud's profile, although there is no local one
    // to weigh it against.
    EXPECT_EQ(Boot::ChooseCloudProfile(played(120), "Player not signed int", ""), "");
    EXPECT_EQ(Boot::ChooseCloudProfile("", "", ""), "");
    EXPECT_EQ(Boot::ChooseCloudProfile("{not json", "", ""), "");
    // A local profile that cannot be read is put aside, and would leave the player with nothing.
    EXPECT_EQ(Boot::ChooseCloudProfile(played(120), "", "{not json"), played(120));
}

// The real boot scene on the built-in tables, some of whose sheets the test replaces.
class BootTest : public testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    // Only the tables' folder is made here, since the sheets are written before the game exists.
    BootTest() : _folder(std::filesystem::temp_directory_path() / fmt::format("pelrook-boot-{}", getpid())) {
        std::filesystem::create_directories(_folder / "tables");
    }

    ~BootTest() override {
        // The game ends before its folder is deleted, so that nothing it writes while closing can
        // bring the folder back.
        Game.reset();
        std::filesystem::remove_all(_folder);
    }

    void WriteSheet(const std::string& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of the statement, so the sheet is whole on
        // disk before the game reads it.
        std::ofstream(_folder / "tables" / (name + ".tsv")) << text;
    }

    std::filesystem::path DataFolder() const { return _folder / "data"; }

    // Lines after the shipped sheet's.
    void AddAppKeys(std::string lines) { _appKeys = std::move(lines); }

    // AddAppKeys and WriteSheet have to come before this call, because the game reads the tables
    // as it starts.
    void Start(std::string profile = "") {
        const auto prepare = [this] {
            Resources::AddTemplate(IRewardsController::Template, "<RevealStandIn/>");
            Resources::AddTemplate(IStatusBar::TemplatePath, "<PlainStatusBar><CanvasGroup/></PlainStatusBar>");
            // A sheet in the test's folder replaces the shipped one, so the shipped text is
            // written out again with the added lines below it. Without it the other keys of the
            // App sheet would be gone.
            if (!_appKeys.empty()) WriteSheet("App", std::string(MakeBundle().Text(ConfigType::App)) + "\n" + _appKeys);
        };
        Game.emplace(DriverOptions{.DataFolder = DataFolder(),
                                   .Tables = (_folder / "tables").string(),
                                   .Profile = std::move(profile),
                                   .Prepare = prepare});
    }

    // The boot waits on a dialog: the loading screen gives way to it, and no scene follows.
    void ExpectStopsOn(const std::string& text) {
        const Target label = Target::Text(text);
        Game->Until(label, 6);
        // A boot that shows the dialog but does not wait for it would move on within these two
        // seconds, and the scene's name would then differ.
        Game->Wait(2);
        EXPECT_EQ(Scenes::CurrentName(), "Boot");
        EXPECT_TRUE(Game->CanTap(label));
        Game->ExpectAbsent("Runner");
    }

    void Tap(const std::string& text) { Game->Tap(Target::Text(text)); }
    void ExpectAbsent(const std::string& text) { Game->ExpectAbsent(Target::Text(text)); }

    void ExpectScene(const std::string& name) {
        EXPECT_TRUE(Game->WaitUntil([&] { return Scenes::CurrentName() == name; }, 6)) << Scenes::CurrentName();
    }

    // Asked for anew at each call, since a reboot or a reset puts another App and player in place,
    // and a kept reference would dangle.
    static Player& GetPlayer() { return App::Instance().GetPlayer(); }

    // In the application's clock's next tick, as a listener that the clock's end takes with it.
    static void OnClockTick(std::function<void()> action) {
        TimeManager& clock = App::Instance().Time();
        // The listener's copy of the pointer is what the ticks are compared with. It subscribes
        // before the timer is registered, so the first tick cannot be missed.
        const std::shared_ptr<Timer> timer = Timer::Create(clock.Now(), 60, false, clock);
        clock.Events.TimerTickedEvent.Subscribe(
            &clock, [timer, action = std::move(action)](const std::shared_ptr<Timer>& ticked) {
                // The event tells of the clock's other timers too, and without this test any of
                // them would run the action. The actions passed here replace the clock and so end
                // the listener; one that left the clock running could be called again.
                if (ticked == timer) action();
            });
        clock.Register(timer);
    }

    std::optional<Driver> Game;

private:
    std::filesystem::path _folder;
    std::string _appKeys;
};

TEST(BootWithoutTables, SaysSoAndGoesNoFurther) {
    // Declared outside the throwing block, so that the game is still there afterwards and its
    // screen can be looked at.
    std::optional<Driver> game;
    const auto prepare = [] {
        Resources::AddTemplate("Scenes/BootWithoutTables",
                               R"(<Node><HideBuiltInTables/><Use template="Scenes/Boot"/></Node>)");
    };
    EXPECT_THROW(
        {
            game.emplace(DriverOptions{.Scene = "BootWithoutTables", .Prepare = prepare});
            game->Wait(1);
        },
        DriveError);
    // Had the constructor thrown, the optional would be empty. Holding a game shows that the error
    // came from the wait, with the message already on its way to the screen.
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->IsVisible(Target::Text("The game's tables are missing.\nPlease reinstall the game.")));
    game->Wait(3);
    EXPECT_FALSE(Universe::IsCreated());
    EXPECT_EQ(Scenes::CurrentName(), "BootWithoutTables");
}

TEST_F(BootTest, GoesToTheIntroStoryOnceAndThenToTheGame) {
    Start();
    ExpectScene("StoryIntro");
    EXPECT_FALSE(GetPlayer().PrivacyPolicyAgreementAccepted());
    // The intro has to run for a while before it counts as seen, and the restart below depends on
    // that.
    Game->Wait(3);
    EXPECT_TRUE(GetPlayer().IsStoryIntroSeen());
    Game->Restart();
    ExpectScene("Game");
    EXPECT_EQ(Game->WarningCount(), 0);
}

TEST_F(BootTest, AsksForThePrivacyAgreementFirstAndOnlyUntilItIsGiven) {
    // Both dialogs are due in the same start, so that their order shows: the absence of "Update"
    // would prove nothing if it were not due.
    AddAppKeys("UsePrivacyAgreement\tTRUE\nGameVersionAndroid\t99.1");
    int acceptances = 0;
    Start();
    ExpectStopsOn("I agree");
    ExpectAbsent("Update");
    App::Instance().Events().PrivacyAcceptedEvent.Subscribe(&App::Instance(), [&] { ++acceptances; });
    Tap("I agree");
    // The version gate comes next, and it never lets go.
    ExpectStopsOn("Update");
    Tap("Update");
    Game->Wait(3);
    EXPECT_EQ(Scenes::CurrentName(), "Boot");
    EXPECT_EQ(acceptances, 1);
    EXPECT_TRUE(GetPlayer().PrivacyPolicyAgreementAccepted());

    // The agreement was saved, so this start goes straight to the version gate.
    Game->Restart();
    ExpectStopsOn("Update");
    ExpectAbsent("I agree");
}

// Before any other dialog, since the privacy agreement may have been lost with the profile.
TEST_F(BootTest, TellsThePlayerFirstOfASavedGameThatCouldNotAllBeRead) {
    AddAppKeys("UsePrivacyAgreement\tTRUE");
    struct Case {
        std::string Profile, Message, OtherMessage, Scene;
        int Rubies;
    };
    // The first profile is sound JSON with one amount given as text: only that part is lost, the
    // 40 rubies stay and the intro counts as seen. The second lacks its last brace, so nothing of
    // it is read, and the player begins anew with 100 rubies and the intro ahead.
    const Case cases[] = {
        {R"({"Story":{"i":true},"Loots":{"Loots":{"lootCoin":{"q":"19688"},"lootRuby":{"q":40}}}})", "PartLost",
         "WholeLost", "Game", 40},
        {R"({"Story":{"i":true},"Loots":{"Loots":{"lootRuby":{"q":40}}})", "WholeLost", "PartLost", "StoryIntro", 100},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Profile);
        Game.reset();
        // Each case needs an empty folder. With the first case's copy still there, the second
        // would not be kept under the plain name that is read below.
        std::filesystem::remove_all(DataFolder());
        Start(each.Profile);
        ExpectStopsOn("OK");
        EXPECT_TRUE(Game->IsVisible(each.Message));
        Game->ExpectAbsent(each.OtherMessage);
        ExpectAbsent("I agree");
        Tap("OK");
        ExpectStopsOn("I agree");
        Tap("I agree");
        ExpectScene(each.Scene);
        EXPECT_EQ(GetPlayer().LootManager().GetLoot("lootRuby").Amount(), each.Rubies);
        EXPECT_EQ(Files::Read(DataFolder() / "profile.unreadable"), each.Profile);

        // What was read is saved, and the next start has nothing to tell.
        Game->Quit();
        Game->Restart();
        ExpectScene(each.Scene);
        ExpectAbsent("OK");
    }
}

// The last save left a whole copy in the backend's record, and a stored profile cut short anywhere gives way to it
// before a new game can begin. What was cut short is kept beside the others.
TEST_F(BootTest, AStoredProfileCutShortAnywhereIsRestoredFromTheBackendsRecord) {
    Start(R"({"Story":{"i":true},"Loots":{"Loots":{"lootCoin":{"q":700}}}})");
    ExpectScene("Game");
    const std::string uid = GetPlayer().UID();
    const std::string told =
        "Your saved game could not all be read, so it has been restored from the copy kept with "
        "your game account.\nA copy of the damaged one is kept on this device.";
    for (int tenths = 1; tenths < 10; ++tenths) {
        SCOPED_TRACE(tenths);
        std::string cut;
        // Handed to Restart, so that the cut falls between the old game's end and the new one's
        // start. Made while the old game ran, it could be undone by a save on closing.
        Game->Restart([&] {
            Database store(DataFolder() / "preferences.db");
            const std::string key = App::ProfileVersion;
            // A missing row makes at() throw, so the round fails here and does not go on with
            // nothing cut.
            const std::string whole = store.Run("SELECT value FROM preferences WHERE key = ?", {key}).at(0).at(0);
            // Multiplying first keeps the fraction: of 1000 characters, 3 tenths leave 300. Each
            // round cuts the profile that the round before restored.
            cut = whole.substr(0, whole.size() * tenths / 10);
            store.Run("UPDATE preferences SET value = ? WHERE key = ?", {cut, key});
        });
        ExpectStopsOn("OK");
        EXPECT_TRUE(Game->IsVisible(Target::Text(told)));
        Tap("OK");
        ExpectScene("Game");
        // The same id shows that this is the old player restored, and not a new one who was given
        // the same coins.
        EXPECT_EQ(GetPlayer().UID(), uid);
        EXPECT_EQ(GetPlayer().LootManager().GetLoot("lootCoin").Amount(), 700);
        // The first copy has the plain name and later ones a number, so the second round's is
        // "profile.unreadable-2" and no round overwrites another's.
        const std::string kept = tenths == 1 ? "profile.unreadable" : fmt::format("profile.unreadable-{}", tenths);
        EXPECT_EQ(Files::Read(DataFolder() / kept), cut);
    }
}

TEST_F(BootTest, ShowsAPendingMessageOnceBeforeTheFirstScene) {
    // With the agreement due as well, the test sees that the message waits for it.
    AddAppKeys("UsePrivacyAgreement\tTRUE");
    WriteSheet("SystemMessages",
               "Id\tEnabled\tTitle\tMessage\tButton\tURLiOS\tURLAndroid\tPlayerId\tLootId\tLootAmount\tExpirationDate\n"
               "news1\tTRUE\tNEWS\tThe sea world is open.\tTHANKS\t\t\t\t\t\t");
    Start();
    ExpectStopsOn("I agree");
    ExpectAbsent("Thanks");
    Tap("I agree");
    ExpectStopsOn("Thanks");
    EXPECT_TRUE(Game->IsVisible(Target::Text("The sea world is open.")));
    Tap("Thanks");
    ExpectScene("StoryIntro");

    // Seen is kept by a kill at once, as the agreement is.
    Game->Kill();
    ExpectScene("StoryIntro");
    ExpectAbsent("Thanks");
    // Long enough for the intro to count as seen, so that the restart leads to the game.
    Game->Wait(3);

    Game->Restart();
    ExpectScene("Game");
    ExpectAbsent("Thanks");
}

TEST_F(BootTest, CreditsAMessagesGiftAndGoesOnOnceItsRevealHasClosed) {
    // The button's text is left empty, and the dialog then offers "OK".
    WriteSheet("SystemMessages",
               "Id\tEnabled\tTitle\tMessage\tButton\tURLiOS\tURLAndroid\tPlayerId\tLootId\tLootAmount\tExpirationDate\n"
               "gift\tTRUE\tSORRY\tHere are some rubies.\t\t\thttps://pelrook.example/news\t\tlootRuby\t50\t");
    Start();
    ExpectStopsOn("OK");
    // Closed before the player goes on, the message comes again with its gift.
    Game->Kill();
    ExpectStopsOn("OK");
    // Read after the kill and before the tap. Had the first showing already credited the gift,
    // that would be in this number, and the check below still finds exactly 50 more.
    const int rubies = GetPlayer().LootManager().GetLoot("lootRuby").Amount();
    Tap("OK");
    EXPECT_EQ(RevealStandIn::RubiesWhenShown, rubies + 50);
    ASSERT_EQ(RevealStandIn::Shown.size(), 1u);
    EXPECT_EQ(RevealStandIn::Shown[0]->ToString(), RewardLoot(LootProfile::Create("lootRuby", 50)).ToString());

    // Only the end of this reveal lets the boot go on.
    MenuEvents& hub = App::Instance().GetMenuEvents();
    // The rewards are the same in both calls and only the reason differs: a generic one leaves the
    // boot waiting, and remoteReward releases it.
    hub.RewardMenuClosedEvent.Raise(RevealStandIn::Shown, TransactionReason::generic);
    Game->Wait(2);
    EXPECT_EQ(Scenes::CurrentName(), "Boot");
    hub.RewardMenuClosedEvent.Raise(RevealStandIn::Shown, TransactionReason::remoteReward);
    ExpectScene("StoryIntro");
}

// The reboot comes from a listener of the clock that it replaces, as the cloud's would.
TEST_F(BootTest, RebootsIntoTheHandedOverProfileUnderTheSameRoot) {
    Start();
    ExpectScene("StoryIntro");
    const Universe* universe = &Universe::Instance();
    // Kept for its address alone. After the reboot it points to an App that is gone, and must not
    // be followed.
    const App* oldApp = &App::Instance();
    GetPlayer().LootManager().Add("lootCoin", 500, TransactionReason::generic);
    const std::string handedOver = GetPlayer().ToJson();
    // Added after the profile was taken, so the two can be told apart: 500 coins at the end mean
    // the handed over profile, 600 the running one.
    GetPlayer().LootManager().Add("lootCoin", 100, TransactionReason::generic);

    OnClockTick([&] { Universe::Instance().Reboot(handedOver); });
    // HasPlayer has to be asked first, because Instance makes an App when there is none and would
    // do so in the middle of the reboot.
    EXPECT_TRUE(Game->WaitUntil([&] { return App::HasPlayer() && &App::Instance() != oldApp; }, 6));
    EXPECT_EQ(&Universe::Instance(), universe);
    EXPECT_EQ(GetPlayer().LootManager().GetLoot("lootCoin").Amount(), 500);
}

// The reset comes from a listener of the clock that it destroys, and nothing may save the old profile on the way.
TEST_F(BootTest, ResetsToAFreshProfile) {
    Start();
    ExpectScene("StoryIntro");
    Game->Wait(3);
    Game->Restart();
    ExpectScene("Game");
    GetPlayer().LootManager().Add("lootCoin", 500, TransactionReason::generic);
    // Puts a profile in the store, so that its absence after the reset means something.
    GetPlayer().Save();
    Preferences::SetInt("Marker", 1);

    OnClockTick([] { Universe::Instance().ResetSave(); });
    // The short wait catches the boot scene before the new game has stored anything. The checks
    // that follow look without creating, as IsCreated does, and so leave that state as it is.
    EXPECT_TRUE(Game->WaitUntil([] { return Scenes::CurrentName() == "Boot"; }, 1));
    EXPECT_FALSE(Preferences::Has(App::ProfileVersion));
    EXPECT_FALSE(Preferences::Has("Marker"));
    EXPECT_FALSE(Universe::IsCreated());

    ExpectScene("StoryIntro");
    EXPECT_EQ(GetPlayer().LootManager().GetLoot("lootCoin").Amount(), 0);
    EXPECT_FALSE(GetPlayer().IsStoryIntroSeen());
    // Quitting and starting again shows that the old profile does not come back with a later save
    // either.
    Game->Quit();
    Game->Restart();
    ExpectScene("StoryIntro");
}

}  // namespace
}  // namespace pelrook
