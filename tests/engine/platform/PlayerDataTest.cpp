/*
 * Checks what the player's data on disk survives: a kill, a full disk, a damaged or read-only
 * store, and odd files. Preferences change in memory and reach the store by Flush; RestartEngine
 * without a quit plays the kill, so what was not flushed is gone after it. Settings are read as
 * the engine starts, so the tests write their file first and then restart. FullDisk and
 * ReadOnlyFolder act for as long as their object lives, so the scopes around them matter.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/Database.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "support/EngineTest.h"
#include "support/HostileDisk.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::ThrowsMessage;

class PlayerData : public EngineTest {
protected:
    const std::filesystem::path StoreFile = DataFolder / "preferences.db";
    const std::filesystem::path SettingsFile = DataFolder / "settings.json";
};

TEST_F(PlayerData, AKillKeepsOnlyWhatWasFlushed) {
    // The explicit length keeps the zero byte and the one after it, which the constructor from a
    // plain literal would cut off.
    const std::string awkward("it's\0\xff", 6);
    Preferences::SetString("awkward", awkward);
    Preferences::SetString("empty", "");
    Preferences::SetInt("coins", -7);
    ASSERT_TRUE(Preferences::Flush());
    // Neither this nor the next change is flushed, so after the restart the deleted values are
    // back and "late" gives its fallback 9.
    Preferences::DeleteAll();
    Preferences::SetInt("late", 1);

    RestartEngine();
    EXPECT_EQ(Preferences::GetString("awkward"), awkward);
    EXPECT_EQ(Preferences::GetString("empty", "missing"), "");
    EXPECT_EQ(Preferences::GetInt("coins"), -7);
    EXPECT_EQ(Preferences::GetInt("late", 9), 9);

    Preferences::Delete("coins");
    ASSERT_TRUE(Preferences::Flush());
    RestartEngine();
    EXPECT_FALSE(Preferences::Has("coins"));
    EXPECT_TRUE(Preferences::Has("empty"));
}

TEST_F(PlayerData, QuittingFlushesWhatItsListenersStore) {
    // The flush has to come after the listeners of QuitEvent, or what they store would be lost
    // with the engine.
    Engine::Get().QuitEvent.Subscribe(nullptr, [] { Preferences::SetInt("saved", 1); });
    Engine::Get().Quit();
    RestartEngine();
    EXPECT_TRUE(Preferences::Has("saved"));
}

TEST_F(PlayerData, AnUnreadableStoreIsKeptAndThePlayerIsTold) {
    Preferences::SetString("profile", std::string(50000, 'p'));
    ASSERT_TRUE(Preferences::Flush());
    const std::string cutShort = Files::Read(StoreFile)->substr(0, 20000);
    const std::string foreign(5000, 'x');

    for (const std::string& content : {cutShort, foreign}) {
        ASSERT_TRUE(Files::Write(StoreFile, content));
        RestartEngine();
        EXPECT_THAT(Device::Requests().Messages, ElementsAre(HasSubstr("preferences.db.unreadable")));
        EXPECT_FALSE(Preferences::Has("profile"));
        Preferences::SetInt("fresh", 1);
        EXPECT_TRUE(Preferences::Flush());
    }
    EXPECT_TRUE(Files::Read(DataFolder / "preferences.db.unreadable") == cutShort);
    // The first copy set aside is not overwritten; the second gets a name of its own.
    EXPECT_TRUE(Files::Read(DataFolder / "preferences.db.unreadable-2") == foreign);
}

TEST_F(PlayerData, AFailedFlushIsReportedAndLeavesTheOldStateWhole) {
    Preferences::SetString("profile", "old");
    ASSERT_TRUE(Preferences::Flush());
    const auto failToFlush = [] {
        Preferences::SetInt("added", 1);
        Preferences::SetString("profile", std::string(200000, 'n'));
        const FullDisk disk(40000);
        // The second call runs only because the first returned false, and both run before disk
        // goes out of scope. Two failures give two warnings, but the player gets a single message.
        return !Preferences::Flush() && !Preferences::Flush();
    };

    ASSERT_TRUE(failToFlush());
    EXPECT_THAT(TakeWarnings(), SizeIs(2));
    EXPECT_THAT(Device::Requests().Messages, ElementsAre(HasSubstr("cannot be saved")));
    RestartEngine();
    EXPECT_EQ(Preferences::GetString("profile"), "old");
    EXPECT_FALSE(Preferences::Has("added"));

    ASSERT_TRUE(failToFlush());
    // The failed changes are still pending, so with room on the disk this flush saves them without
    // their being set again.
    EXPECT_TRUE(Preferences::Flush());
    RestartEngine();
    EXPECT_TRUE(Preferences::Has("added"));
}

// As in a browser, which stores the data folder in its own time and may refuse.
TEST_F(PlayerData, WithAKeeperASaveIsCompleteOnlyOnceKept) {
    const LateKeeper keeper;
    std::string heard;
    const Tracked listener;
    Preferences::FlushEvent().Subscribe(&listener, [&](Preferences::FlushStep step) {
        heard += std::array{"writing ", "stored ", "failed "}[static_cast<int>(step)];
    });
    const auto whenStored = [&](std::string name) {
        // The name is captured by value, since the parameter is gone by the time the answer comes.
        Preferences::WhenStored({nullptr, [&heard, name](bool isStored) { heard += name + (isStored ? "+ " : "- "); }});
    };

    for (const int coins : {1, 2}) {
        Preferences::SetInt("coins", coins);
        ASSERT_TRUE(Preferences::Flush());
        whenStored(fmt::format("save{}", coins));
    }
    EXPECT_EQ(heard, "writing writing ");
    // Each callback belongs to the flush just before it, so the refusal of the second leaves save1
    // stored.
    keeper.Answer(0, true);
    EXPECT_EQ(heard, "writing writing stored save1+ ");
    keeper.Answer(1, false);
    EXPECT_EQ(heard, "writing writing stored save1+ failed save2- ");

    // The refused changes are written again, and what was kept before is answered at once.
    heard.clear();
    ASSERT_TRUE(Preferences::Flush());
    ASSERT_EQ(keeper.Asked(), 3);
    whenStored("again");
    keeper.Answer(2, true);
    whenStored("after");
    EXPECT_EQ(heard, "writing stored again+ after+ ");
    // With nothing changed since, the flush succeeds without asking the keeper, whose count stays
    // at 3.
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(keeper.Asked(), 3);
    EXPECT_THAT(Device::Requests().Messages, IsEmpty());
}

// A save cut short by a kill leaves its journal beside the store.
TEST_F(PlayerData, AStoreInAFolderThatCannotBeWrittenIsReadAndNeverSetAside) {
    Preferences::SetString("profile", "old");
    ASSERT_TRUE(Preferences::Flush());
    {
        const ReadOnlyFolder readOnly(DataFolder);
        if (!readOnly.IsReadOnly()) GTEST_SKIP() << "This machine cannot make a folder read-only";
        RestartEngine();
        EXPECT_EQ(Preferences::GetString("profile"), "old");
        Preferences::SetString("profile", "new");
        EXPECT_FALSE(Preferences::Flush());
        EXPECT_THAT(Device::Requests().Messages, ElementsAre(HasSubstr("cannot be saved")));
    }
    if (const pid_t child = fork(); child == 0) {
        Database store(StoreFile);
        // So small a cache makes SQLite write changed pages into the store before any commit, so
        // the file is left half changed and needs its journal to go back.
        store.Run("PRAGMA cache_size = 1");
        store.Run("BEGIN");
        for (int i = 0; i < 200; ++i) store.Run("INSERT INTO preferences VALUES(?, ?)", {std::to_string(i), "half"});
        // _exit runs no destructors, so the transaction is neither committed nor rolled back, as
        // in a kill.
        _exit(0);
    } else {
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(std::filesystem::exists(StoreFile.string() + "-journal"));
    {
        const ReadOnlyFolder readOnly(DataFolder);
        RestartEngine();
        EXPECT_EQ(Preferences::GetString("profile"), "old");
        EXPECT_FALSE(Preferences::Has("0"));
    }
    // With the folder writable again, the store is recovered in place: the old value is there and
    // the child's first row is not.
    RestartEngine();
    EXPECT_EQ(Preferences::GetString("profile"), "old");
    EXPECT_FALSE(Preferences::Has("0"));
    EXPECT_FALSE(std::filesystem::exists(StoreFile.string() + ".unreadable"));
    TakeWarnings();
}

TEST_F(PlayerData, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const std::filesystem::path file = DataFolder / "cache/tables";
    ASSERT_TRUE(Files::Write(file, "old"));
    // The temporary FullDisk lives to the end of the whole expression, so it covers the write
    // after the comma and is gone on the next line.
    const bool isWritten = (FullDisk(100), Files::Write(file, std::string(1000, 'n')));
    EXPECT_FALSE(isWritten);
    EXPECT_EQ(Files::Read(file), "old");
    // A single entry means that no half-written helper file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    EXPECT_EQ(Files::Read(file.parent_path()), std::nullopt);
    TakeWarnings();
}

// Nothing is waited for or read: a pipe with no writer would hold the read for ever, and a device or a sparse file
// would fill the memory.
TEST_F(PlayerData, AFileThatIsNoRegularOneOrOverItsBoundIsRefusedUnread) {
    const std::filesystem::path pipe = DataFolder / "slot.fifo", link = DataFolder / "zero.tsv";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The link itself is no device, so the check has to look at what it leads to.
    std::filesystem::create_symlink("/dev/zero", link);
    const std::filesystem::path sparse = DataFolder / "sparse.tsv";
    ASSERT_TRUE(Files::Write(sparse, "Id"));
    // The size is 3 GiB with hardly any room taken on the disk; the wide type is needed because 3
    // << 30 overflows a 32-bit int.
    std::filesystem::resize_file(sparse, std::uintmax_t{3} << 30);
    ASSERT_TRUE(Files::Write(DataFolder / "small", "12345"));

    EXPECT_EQ(Files::Read(pipe), std::nullopt);
    EXPECT_EQ(Files::Read(link), std::nullopt);
    EXPECT_EQ(Files::Read(DataFolder), std::nullopt);
    EXPECT_EQ(Files::Read(sparse), std::nullopt);
    // The bound is inclusive: 5 bytes pass a bound of 5 but not one of 4.
    EXPECT_EQ(Files::Read(DataFolder / "small", 4), std::nullopt);
    EXPECT_EQ(Files::Read(DataFolder / "small", 5), "12345");
    // A missing file also gives nothing but, unlike the five refusals above, no warning.
    EXPECT_EQ(Files::Read(DataFolder / "missing"), std::nullopt);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("slot.fifo is not read: it is not a regular file"),
                                            HasSubstr("zero.tsv is not read: it is not a regular file"),
                                            HasSubstr("is not read: it is not a regular file"),
                                            HasSubstr("sparse.tsv is not read: it holds more than 67108864 bytes"),
                                            HasSubstr("small is not read: it holds more than 4 bytes")));
}

TEST_F(PlayerData, SettingsAreTypedAndOverridesEndWithTheEngine) {
    ASSERT_TRUE(Files::Write(SettingsFile, R"({"Test": {"Url": "a", "Tries": 3, "On": true, "Ids": ["x", "y"]}})"));
    Settings::Set("Test.Passing", "b");
    EXPECT_EQ(Settings::GetString("Test.Passing"), "b");
    RestartEngine();
    EXPECT_EQ(Settings::GetString("Test.Passing", "gone"), "gone");
    EXPECT_EQ(Settings::GetString("Test.Url"), "a");
    EXPECT_EQ(Settings::GetInt("Test.Tries"), 3);
    EXPECT_TRUE(Settings::GetBool("Test.On"));
    EXPECT_THAT(Settings::GetList("Test.Ids"), ElementsAre("x", "y"));
    // A text where a number is asked for gives the fallback and a warning, whereas the missing key
    // above gave its fallback silently.
    EXPECT_EQ(Settings::GetInt("Test.Url", 5), 5);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Test.Url")));
}

TEST_F(PlayerData, BrokenSettingsAreNamedWithTheirLine) {
    // The text built from this is valid JSON, but 100,000 objects deep, so it is refused for its
    // depth, with no line named.
    constexpr int Deep = 100'000;
    std::string nested;
    for (int level = 0; level < Deep; ++level) nested += R"({"A":)";
    nested += "1" + std::string(Deep, '}');
    const std::pair<std::string, std::string> cases[] = {{"{\n\"A\": 1,\n\"B\" 2\n}", "settings.json:3:"},
                                                         {"[]", "settings.json:1:"},
                                                         {"", "settings.json:1:"},
                                                         {nested, "settings.json: it is nested too deeply"}};
    for (const auto& [text, place] : cases) {
        ASSERT_TRUE(Files::Write(SettingsFile, text));
        EXPECT_THAT([&] { RestartEngine(); }, ThrowsMessage<std::runtime_error>(HasSubstr(place)));
    }
}

}  // namespace
}  // namespace pelrook
