/*
 * Runs several devices against one shared save slot and a local backend, and checks which copy of
 * the profile wins, what faults and damaged files do, and what the backend stores. Each device has
 * its own folder under Folder, while the slot's folder is common to them, so progress passes from
 * one PlayOn() to the next through the slot. The time played decides between two copies. Faults
 * are set by provider name, before a start or in the middle of a game, and the game has to wait or
 * step before an answer can be seen.
 */
#include "services/cloud/Cloud.h"

#include "engine/core/Clock.h"
#include "engine/platform/Database.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "player/account/PlayerStatsManager.h"
#include "services/ServicesTest.h"
#include "services/cloud/AndroidNative.h"
#include "services/cloud/BackendAPI.h"
#include "services/cloud/BackendTester.h"
#include "services/cloud/CloudBackend.h"
#include "services/games/PlatformGameServices.h"
#include "services/games/SlotFormat.h"
#include "services/local/LocalBackend.h"
#include "support/Journal.h"

namespace pelrook {
namespace {

using testing::HasSubstr;

class CloudTest : public ServicesTest {
protected:
    // Leaves the device signed in, with these coins and this much play behind it.
    void PlayOn(const std::string& device, int coins, float seconds) {
        Start(device);
        SignIn();
        Cloud::Instance().PrepareCloudFile();
        // Earns the difference, so the device ends with exactly this many coins whatever it took
        // over from the slot: after 700, asking for 900 earns 200.
        Earn(coins - Balance("lootCoin"));
        Game->Wait(seconds);
        Game->Quit();
    }

    // A slot that does not exist yet reads as an empty text.
    std::string Slot() const { return Files::Read(Folder / "slot/Pelrook-CloudSave").value_or(""); }
};

TEST_F(CloudTest, ProgressTravelsThroughTheSlotAndTheCopyWithLessPlayNeverReplacesIt) {
    PlayOn("a", 700, 60);
    const std::string saved = Slot();
    // Device b has 10 seconds of play against the 60 in the slot, so quitting must leave the slot
    // as it was.
    PlayOn("b", 5, 10);
    EXPECT_EQ(Slot(), saved);

    Start("b");
    EXPECT_EQ(Balance("lootCoin"), 700);
    // Having taken over a's progress at the start above, b adds 10 seconds to a's 60. Its copy is
    // now the longer one and replaces the slot's.
    PlayOn("b", 900, 10);
    Start("a");
    EXPECT_EQ(Balance("lootCoin"), 900);
}

TEST_F(CloudTest, TheGamesOwnBootTakesTheSlotsProgressOnlyWhenItHasBeenPlayedLonger) {
    // Does the same as PlayOn(), but through the game's whole boot.
    const auto play = [&](const char* device, int coins, float seconds) {
        Boot(device);
        SignIn();
        Cloud::Instance().PrepareCloudFile();
        Earn(coins - Balance("lootCoin"));
        Game->Wait(seconds);
        Game->Quit();
    };
    play("a", 700, 60);
    play("b", 5, 10);
    Boot("b");
    EXPECT_EQ(Scenes::CurrentName(), "Game");
    EXPECT_EQ(Balance("lootCoin"), 700);
    play("b", 900, 10);
    Boot("a");
    EXPECT_EQ(Balance("lootCoin"), 900);

    // With an unreadable answer from the games service, the boot keeps the device's own profile.
    Set("Faults.GamesService", "Garbage");
    Boot("b");
    EXPECT_EQ(Balance("lootCoin"), 900);
}

TEST_F(CloudTest, ASyncRebootsOnlyIntoAReadableProfileWithMorePlay) {
    PlayOn("a", 700, 60);
    Start("b");
    SignIn();
    Cloud& cloud = Cloud::Instance();
    std::string json;
    cloud.CloudSyncFinishedEvent.Subscribe(&GetPlayer(),
                                           [&](const std::string& profile, const auto&) { json = profile; });
    cloud.SyncProgression();
    Game->Wait(0.1f);
    const float played = static_cast<float>(PlayerProfile::Parse(json).value().Stats.TimePlayedSec);

    // The time to beat is 0, the lowest there is, and still none of these texts may cause a
    // reboot.
    for (const char* useless : {"", "{broken", "[]", "{}"}) {
        EXPECT_FALSE(cloud.CompareProfileAndMaybeReboot(useless, 0)) << useless;
    }
    // Equal play is not enough. One second less on the device's side is, and the reboot then
    // replaces the player, which has to be awaited before the balance is read.
    EXPECT_FALSE(cloud.CompareProfileAndMaybeReboot(json, played));
    EXPECT_TRUE(cloud.CompareProfileAndMaybeReboot(json, played - 1));
    AwaitPlayer();
    EXPECT_EQ(Balance("lootCoin"), 700);
}

TEST_F(CloudTest, TheBootOutlastsEveryFaultOfEveryProviderWithTheProfileIntact) {
    PlayOn("signedIn", 700, 1);
    Start("guest");
    Earn(700 - Balance("lootCoin"));
    Game->Quit();

    for (const std::string provider :
         {"GamesService", "Backend", "Ads", "Store", "Analytics", "Notifications", "Review", "Localization"}) {
        // "None" comes last, so it checks a boot after the faults and also clears this provider
        // before the next one is tried.
        for (const char* fault : {"Fail", "Stall", "Garbage", "None"}) {
            Set("Faults." + provider, fault);
            for (const char* device : {"signedIn", "guest"}) {
                SCOPED_TRACE(provider + " " + fault + " " + device);
                Boot(device);
                EXPECT_EQ(Balance("lootCoin"), 700);
                // Pausing and quitting under the fault puts the saving to the test as well, since
                // the next boot reads what this one left.
                Game->Pause();
                Game->Quit();
            }
        }
    }
}

TEST_F(CloudTest, DamagedFilesAreKeptAsideAndTheServicesStartAfresh) {
    PlayOn("a", 700, 1);
    // The slot keeps its first 100 bytes and the database becomes plain text. The device's own
    // save is untouched, which is why the 700 coins are still there.
    const std::string cutShort = Slot().substr(0, 100);
    ASSERT_TRUE(Files::Write(Folder / "slot/Pelrook-CloudSave", cutShort));
    ASSERT_TRUE(Files::Write(Folder / "a/backend.db", std::string(5000, 'x')));
    Start();
    EXPECT_EQ(Balance("lootCoin"), 700);

    // Quitting writes a new slot and the next start connects to a new backend, while the damaged
    // files stay beside them under names ending in ".unreadable".
    Game->Quit();
    Start();
    EXPECT_TRUE(Cloud::Instance().IsBackendConnected());
    EXPECT_THAT(SlotFormat::BinaryToJson(Slot()).value(), HasSubstr(GetPlayer().UID()));
    EXPECT_EQ(Files::Read(Folder / "slot/Pelrook-CloudSave.unreadable"), cutShort);
    EXPECT_TRUE(exists(Folder / "a/backend.db.unreadable"));
}

// Such a slot would be played longer than every save that comes after it.
TEST_F(CloudTest, ASlotThatClaimsAPlayedTimeThatCannotBeIsUnreadableAndTheNextSaveTakesItsPlace) {
    PlayOn("a", 700, 60);
    // A slot holds the profile's bytes, a line break and a line of JSON about them. Cutting at the
    // last line break leaves the bytes alone.
    const std::string bytes = Slot().substr(0, Slot().rfind('\n'));
    // The greatest time accepted lies between 3.1e9 and 3.2e9 seconds. A number in quotes is
    // refused for its type, however small it is.
    const std::pair<const char*, bool> cases[] = {
        {"1e300", true}, {"-1", true}, {"3.2e9", true}, {"3.1e9", false}, {R"("60")", true}};
    int device = 0;
    for (const auto& [played, isUnreadable] : cases) {
        SCOPED_TRACE(played);
        // The hash is the right one for the bytes, so nothing but the played time can make the
        // slot unreadable.
        const std::string claimed = fmt::format(R"({}{}{{"playedSeconds":{},"description":"x","md5":"{}"}})", bytes,
                                                '\n', played, AndroidNative::GetMd5Hash(bytes));
        ASSERT_TRUE(Files::Write(Folder / "slot/Pelrook-CloudSave", claimed));
        // Otherwise the copy put aside in the case before could be taken for this one's.
        std::filesystem::remove(Folder / "slot/Pelrook-CloudSave.unreadable");
        // Each case gets a new device with 10 seconds of play. A readable claim is longer and
        // stays in the slot; an unreadable one is put aside and gives way to the device's save.
        PlayOn(fmt::format("b{}", ++device), 5, 10);
        EXPECT_EQ(Slot() == claimed, !isUnreadable);
        EXPECT_EQ(Files::Read(Folder / "slot/Pelrook-CloudSave.unreadable") == claimed, isUnreadable);
    }
}

TEST_F(CloudTest, TheStartUpLoginAnswersOnceAndDropsWhatComesAfterItsTimeOut) {
    Set("Faults.Backend", "Stall");
    Start();
    Set("Faults.Backend", "None");
    Game->Wait(1);
    // The login that stalled at the start is not made good by lifting the fault.
    EXPECT_FALSE(Preferences::Has("BACKENDID"));

    Journal journal;
    Cloud& cloud = Cloud::Instance();
    cloud.CloudSyncFinishedEvent.Subscribe(
        nullptr, [&](const auto&, const std::string& error) { journal.Note("(" + error + ")"); });
    // Two calls in a row give one answer between them, with an empty error.
    cloud.SilentLoginAndProfileFetch();
    cloud.SilentLoginAndProfileFetch();
    Game->Wait(6);
    EXPECT_EQ(journal.Take(), "()");

    SignIn();
    Set("Faults.GamesService", "Stall");
    cloud.SilentLoginAndProfileFetch();
    Game->Wait(6);
    // The service recovers after the login has given up. A late answer would add a second note to
    // the journal within this second.
    Set("Faults.GamesService", "None");
    Game->Wait(1);
    EXPECT_EQ(journal.Take(), "(The games service did not answer)");

    // Without this key the login answers at once, before any time has passed.
    Preferences::Delete("UsePlatformGameLoginKey");
    cloud.SilentLoginAndProfileFetch();
    EXPECT_EQ(journal.Take(), "(Player not signed int)");
}

// Asked for the backend's record too, the start-up login answers once both have answered, or given up.
TEST_F(CloudTest, TheStartUpLoginWaitsForTheBackendsRecordWhenItIsAskedFor) {
    PlayOn("a", 700, 5);
    Start("a");
    SignIn();
    Journal journal;
    Cloud& cloud = Cloud::Instance();
    cloud.CloudSyncFinishedEvent.Subscribe(nullptr, [&](const std::string& profile, const std::string& error) {
        const auto coins = [](const std::string& json) {
            const std::optional<PlayerProfile> read = PlayerProfile::Parse(json);
            const LootProfile* coin = read ? read->Loots.Loots.Find("lootCoin") : nullptr;
            return coin ? std::to_string(coin->Amount) : "none";
        };
        journal.Note(fmt::format("slot {} ({}), backend {}", coins(profile), error, coins(cloud.BackendProfile())));
    });
    // The stalled case comes after the good one, so its "none" also shows that a record fetched
    // earlier is not handed out again.
    const std::pair<const char*, const char*> cases[] = {
        {"None", "slot 700 (), backend 700"},
        {"Stall", "slot 700 (), backend none"},
    };
    for (const auto& [fault, answer] : cases) {
        Set("Faults.Backend", fault);
        cloud.SilentLoginAndProfileFetch(true);
        Game->Wait(1);
        // With both services well the answer is there within a second. With a stalled backend it
        // comes later, but still with the slot's profile, no more than 6 seconds after the call.
        EXPECT_EQ(journal.Take(), fault == std::string("None") ? answer : "") << fault;
        Game->Wait(5);
        EXPECT_EQ(journal.Take(), fault == std::string("None") ? "" : answer) << fault;
    }
    Set("Faults.Backend", "None");
    cloud.SilentLoginAndProfileFetch();
    Game->Wait(1);
    EXPECT_EQ(journal.Take(), "slot 700 (), backend none");
}

TEST_F(CloudTest, TheBackendKeepsAVersionedRecordOfAtMostTenThousandUtf16Units) {
    Start();
    const std::string backendId = Cloud::Instance().GetBackendId();
    EXPECT_EQ(backendId.size(), 16);
    // 9997 letters, one unit for the é and two for the emoji make 10000 UTF-16 units. In UTF-8
    // that is 10003 bytes, so a limit counted in bytes would refuse it. One more letter has to be
    // refused.
    const std::string longest = std::string(9997, 'a') + "é😀";
    for (const std::string& text : {std::string("first"), longest, longest + "a"}) Cloud::Instance().SaveGame(text, 0);
    CloudBackend::Reset();
    Cloud::Instance().SaveGame("logged out", 0);
    Game->Step();
    // The first text and the longest one were stored. The one that is too long and the one saved
    // after the reset did not raise the version.
    EXPECT_EQ(Preferences::GetInt("ProfileVersion"), 2);
    EXPECT_THAT(Database(Folder / "a/backend.db").Run("SELECT device FROM accounts"),
                testing::ElementsAre(Database::Row{AndroidNative::GetDeviceId(Device::MachineId())}));
    Game->Quit();

    Set("Faults.Backend", "Fail");
    Start();
    // The login fails here, yet the id is known from the session before.
    EXPECT_EQ(Cloud::Instance().GetBackendId(), backendId);
    Set("Faults.Backend", "None");
    Cloud::Instance().QuickLogin();
    Game->Step();
    std::vector<std::string> records;
    // A caller that knows version 1 gets the record of version 2; one that already knows 2 gets an
    // empty text.
    for (const int known : {1, 2}) {
        CloudProfileAPI::GetProfile(known, {nullptr, [&](const std::string& text) { records.push_back(text); }}, {});
    }
    Game->Step();
    EXPECT_THAT(records, testing::ElementsAre(longest, ""));
}

// Each save adds a copy of the profile to the backend's log, whose file a browser keeps in memory and stores again at
// every save.
TEST_F(CloudTest, TheBackendsFilesDoNotGrowWithItsSaves) {
    Start();
    const std::string profile(9000, 'p');
    constexpr int Saves = 300;
    // The texts come to about 2.7 million bytes, more than five times the bound below, so keeping
    // each copy would fail the test.
    for (int save = 0; save < Saves; ++save) Cloud::Instance().SaveGame(profile + std::to_string(save), 0);
    Game->Step();
    EXPECT_EQ(Preferences::GetInt("ProfileVersion"), Saves);
    uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(Folder / "a")) {
        // The prefix takes in the files that SQLite keeps beside the database, such as its log.
        if (file.path().filename().string().starts_with("backend.db")) bytes += file.file_size();
    }
    EXPECT_LT(bytes, 512 * 1024);
}

TEST_F(CloudTest, TheBackendsOwnFunctionsTellItsTimeAndKeepScoresForItsDevelopersCheck) {
    Start();
    std::vector<std::string> times;
    const auto askTime = [&] {
        BackendScriptAPI::GetTime({nullptr, [&](const std::optional<CloudTime>& time) {
                                       if (!time) return times.push_back("none");
                                       // The backend's time may differ from the clock's by less
                                       // than a tenth of a second either way.
                                       const double offset = (time->UtcNow() - Clock::NowUtc()).TotalSeconds();
                                       times.push_back(std::abs(offset) < 0.1 ? "now" : "off");
                                   }});
        Game->Step();
    };
    askTime();
    const Ref<BackendTester> tester = Node::Create("Tester")->Add<BackendTester>();
    tester->OnLoginSucceeded({.BackendId = Cloud::Instance().GetBackendId(), .DeviceId = "d"});
    // The 40 is posted here, and the 100 in the table comes from the tester's own run.
    BackendScriptAPI::PostScore(40);
    tester->UpdateUserData(GetPlayer().ToJson());
    Game->Step(2);
    Database database(Folder / "a/backend.db");
    EXPECT_THAT(database.Run("SELECT score FROM scores"),
                testing::ElementsAre(Database::Row{"100"}, Database::Row{"40"}));
    EXPECT_THAT(database.Run("SELECT name FROM events"), testing::SizeIs(2));
    EXPECT_THAT(database.Run("SELECT value FROM records").at(0).at(0), HasSubstr(GetPlayer().UID()));
    EXPECT_EQ(Preferences::GetString("VENDORID"), "d");

    Set("Faults.Backend", "Garbage");
    askTime();
    Set("Faults.Backend", "None");
    // The fault is gone, but the reset has logged the player out, so the last question gets no
    // time either.
    CloudBackend::Reset();
    askTime();
    EXPECT_THAT(times, testing::ElementsAre("now", "none", "none"));
    EXPECT_EQ(Game->WarningCount(), 2);
}

// A new player's boot gives the making of the backend's database a few frames, one for each of its long statements; a
// login that comes before the last of them makes the rest itself.
TEST_F(CloudTest, TheBackendsDatabaseIsMadeReadyInAFewStepsOrWhollyByALoginThatComesFirst) {
    for (const int steps : {0, 1, 2, 3}) {
        const std::filesystem::path folder = Folder / std::to_string(steps);
        {
            // Engine and backend live inside these braces so that they are gone before the
            // database is opened again and inspected.
            const Engine engine({.DataFolder = folder, .Seed = 1});
            LocalBackend backend;
            // Prepare() returns true on the third step, when nothing is left to do. With 0 steps
            // the login has to make the whole database.
            for (int step = 1; step <= steps; ++step) EXPECT_EQ(backend.Prepare(), step == 3) << step;
            backend.LoginWithDeviceId({.TitleId = "t", .DeviceId = "d"}, {}, {});
        }
        Database database(folder / "backend.db");
        EXPECT_THAT(database.Run("PRAGMA journal_mode"), testing::ElementsAre(Database::Row{"wal"})) << steps;
        EXPECT_THAT(database.Run("SELECT device FROM accounts"), testing::ElementsAre(Database::Row{"d"})) << steps;
        EXPECT_THAT(database.Run("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"),
                    testing::ElementsAre(Database::Row{"4"}))
            << steps;
    }
}

TEST_F(CloudTest, AMachineWithoutAnIdGetsOneOfItsOwnAndKeepsIt) {
    // A machine's own id is not used as it is: this is the MD5 digest of "abc".
    EXPECT_EQ(AndroidNative::GetDeviceId("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const auto idOf = [&](const char* device, uint64_t seed) {
        const Engine engine({.DataFolder = Folder / device, .Seed = seed});
        return AndroidNative::GetDeviceId("");
    };
    const std::string id = idOf("a", 1);
    EXPECT_EQ(id.size(), 32);
    // The second seed would make another id, so getting the same one shows that it was read from
    // the device's folder.
    EXPECT_EQ(idOf("a", 2), id);
    EXPECT_NE(idOf("b", 2), id);
}

}  // namespace
}  // namespace pelrook
