/*
 * Checks which set of game tables the loader hands over when built-in tables, a disk cache, a
 * folder of sheets and a published address compete. A local HTTP server plays the published
 * address: a test sets the answer for each sheet with Publish, may write a cache first, and then
 * calls Load, which boots a ConfigLoader and counts the requests. The tests read the bundle, the
 * warnings and the bytes of the cache to see what was chosen and what was left alone. The later
 * part runs the game's own audit on tables it must refuse and on odd ones it must accept, through
 * each of the sources.
 */
#include "common/config/ConfigLoader.h"

#include <httplib.h>

#include <future>

#include "common/config/FileDownloader.h"
#include "common/utils/StringUtils.h"
#include "data/TablesAudit.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "support/EngineTest.h"
#include "support/Tables.h"

namespace pelrook {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// Publishes a sheet "remote <its name>" of every type, unless a test answers for it.
class PublishedTables : public EngineTest {
protected:
    using Answer = std::function<void(httplib::Response&)>;

    PublishedTables() {
        // The path holds the document id, so it has to agree with Tables.DocumentId below.
        _server.Get("/spreadsheets/d/document/export",
                    [this](auto& request, auto& response) { Serve(request, response); });
        // One request per connection: a connection kept open would go on occupying a worker thread
        // of the server.
        _server.set_keep_alive_max_count(1);
        // Binding comes before listening, so the free port that was picked is known when the
        // endpoint is written.
        Settings::Set("Tables.Endpoint", fmt::format("http://127.0.0.1:{}", _server.bind_to_any_port("127.0.0.1")));
        Settings::Set("Tables.DocumentId", "document");
        // listen_after_bind blocks until the server is stopped, hence the thread. The constructor
        // then waits until the server runs, so that neither a request nor stop() can come too
        // early.
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~PublishedTables() override {
        // Releases the stalled answers first. Stopping waits for the handlers at work, and one
        // that is still held by Stall would keep it waiting for good.
        _end.set_value();
        _server.stop();
    }

    static Answer Text(std::string text) {
        return [text = std::move(text)](httplib::Response& response) { response.set_content(text, "text/plain"); };
    }
    static Answer Status(int status) {
        return [status](httplib::Response& response) { response.status = status; };
    }
    // Gives an answer that holds its request until the fixture ends, so the client sees a
    // connection that stays open and silent. The shared future lets several requests wait on it.
    Answer Stall() {
        return [this](httplib::Response&) { _ended.wait(); };
    }

    void Publish(ConfigType type, Answer answer) {
        // Serve reads the answers on the server's threads, so they may change just under the lock.
        const std::lock_guard lock(_mutex);
        _answers[type] = std::move(answer);
    }
    // The shipped tables with these sheets, published as a version newer than the built-in one.
    ConfigsData PublishNewer(const Sheets& replaced) {
        ConfigsData bundle = MakeBundle(replaced);
        bundle.Version = BuiltIn + 1;
        // The version is held twice, as a number and as the text of a sheet. Both have to agree,
        // since tests compare the downloaded bundle with this one as a whole.
        bundle.SetData(ConfigType::Version, std::to_string(bundle.Version));
        // Each sheet in the bundle gets a new answer, so nothing a test published for those sheets
        // earlier lives on.
        for (const auto& [type, text] : bundle.Data()) Publish(type, Text(text));
        return bundle;
    }
    void PublishVersion(int version) {
        // The comment after the tab and the second line check that the version is taken from the
        // first cell alone.
        Publish(ConfigType::Version, Text(fmt::format("{}\ta comment\r\nmore", version)));
    }

    // Writes a cache of the given version whose Hero sheet reads "cached", which tells it apart
    // from the built-in and the downloaded tables. It returns the bytes of the file, so that a
    // test can show later that nothing has touched it.
    std::string Cache(int version) {
        ConfigsData bundle = MakeBundle({{ConfigType::Hero, "cached"}});
        bundle.Version = version;
        ConfigsManager::Instance().SaveToDiskCached(bundle);
        return CacheBytes();
    }
    static std::string CacheBytes() { return Files::Read(ConfigsManager::CacheFile()).value_or(""); }

    // Runs on after the hand-over until every request has been answered, to catch a second one.
    std::optional<ConfigsData> Load(int expectedRequests) {
        std::vector<std::optional<ConfigsData>> handed;
        // Counts afresh for each call, so a test may load several times. Answers that look at
        // Requests rely on this too.
        Requests = 0;
        const Ref<Node> boot = Node::Create("Boot");
        boot->Add<ConfigLoader>()->LoadAll(
            Audit, {nullptr, [&](const std::optional<ConfigsData>& bundle) { handed.push_back(bundle); }});
        // The hand-over can come before the last requests, for instance when one sheet fails
        // early, so both are waited for.
        EXPECT_TRUE(RunUntil([&] { return !handed.empty() && Requests >= expectedRequests; }));
        RunFor(2);
        boot->Destroy();
        Step();
        EXPECT_EQ(Requests, expectedRequests);
        // Two failures, or a failure after a success, must not hand over twice.
        EXPECT_EQ(handed.size(), 1u);
        // at() throws when nothing was handed over, which ends the test here instead of reading
        // past an empty list.
        return handed.at(0);
    }

    // One request checks the version and eleven fetch the sheets. The version sheet is among those
    // eleven, so a full download reads it twice.
    static constexpr int FullDownload = 1 + 11;

    // Passes everything, unless a test wants the game's own.
    BundleAudit Audit = [](const ConfigsData&) { return std::vector<std::string>(); };
    // The tests count their versions from this one, so they hold when the shipped tables get a new
    // version.
    const int BuiltIn = MakeBundle().Version;
    // Atomic, because the server's threads count up while the test's thread reads.
    std::atomic<int> Requests = 0;

private:
    void Serve(const httplib::Request& request, httplib::Response& response) {
        const int id = std::stoi(request.get_param_value("gid"));
        // The request names a sheet by its gid, while the answers are kept by type.
        const ConfigType type = std::ranges::find(ConfigsProperties::Sheets, id, &ConfigsProperties::Sheet::Id)->Type;
        std::unique_lock lock(_mutex);
        // The answer is copied so that the lock can be let go before it runs. Held any longer, one
        // stalled sheet would block the other requests and Publish.
        const Answer answer = _answers.contains(type) ? _answers[type] : Text("remote " + ToString(type));
        lock.unlock();
        // Counted before the answer is given, so a stalled request counts as well, and an answer
        // sees 1 when it serves the first request of a Load.
        ++Requests;
        answer(response);
    }

    std::mutex _mutex;
    std::map<ConfigType, Answer> _answers;
    std::promise<void> _end;
    std::shared_future<void> _ended = _end.get_future();
    httplib::Server _server;
    // Declared last and so destroyed first: the thread is joined while the server, the lock and
    // the answers it uses still exist.
    std::jthread _thread;
};

TEST_F(PublishedTables, WithNoEndpointTheBuiltInBundleComesQuietly) {
    Settings::Set("Tables.Endpoint", "");
    // The expected 0 shows that not even the version is asked for.
    EXPECT_EQ(Load(0), MakeBundle());
    EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(PublishedTables, OnlyANewerCacheBeatsTheBuiltInBundle) {
    // With the version check failing, the choice is between the tables on this machine alone.
    Publish(ConfigType::Version, Status(500));
    Cache(BuiltIn);
    // A cache of the same version loses to the built-in bundle; it has to be newer to be used.
    EXPECT_EQ(Load(1), MakeBundle());
    Cache(BuiltIn + 2);
    EXPECT_EQ(Load(1)->Text(ConfigType::Hero), "cached");
}

TEST_F(PublishedTables, AVersionThatIsNotNewerDownloadsNothing) {
    const std::string cached = Cache(BuiltIn + 2);
    // The published version is in turn the same as the cached one, older than it, and not a
    // number. "9999abc" must not be read as 9999, which would start a download.
    for (const std::string& version : {std::to_string(BuiltIn + 2), std::to_string(BuiltIn), std::string("9999abc")}) {
        Publish(ConfigType::Version, Text(version));
        EXPECT_EQ(Load(1)->Version, BuiltIn + 2) << version;
        EXPECT_EQ(CacheBytes(), cached);
    }
}

TEST_F(PublishedTables, ANewerVersionIsDownloadedAndReplacesTheCache) {
    Cache(BuiltIn + 2);
    PublishVersion(BuiltIn + 3);
    // An empty sheet is a valid answer within a full download and does not make it fail.
    Publish(ConfigType::SystemMessages, Text(""));

    const ConfigsData bundle = Load(FullDownload).value();
    EXPECT_EQ(bundle.Version, BuiltIn + 3);
    EXPECT_EQ(bundle.Text(ConfigType::Hero), "remote Hero");
    EXPECT_EQ(bundle.Text(ConfigType::Power), "remote Power");
    // One request is enough now: the published version equals the one just cached.
    EXPECT_EQ(Load(1), bundle) << "the next start reads it from the cache";
    EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(PublishedTables, AFailingStalledOrTruncatedSheetLeavesTheCacheAlone) {
    const Answer cutShort = [](httplib::Response& response) {
        // Announces 100 bytes, sends two and then gives up, so the connection closes in the middle
        // of the body. Without a check of the length the piece "Id" could pass for a whole sheet.
        response.set_content_provider(100, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
            return offset == 0 && sink.write("Id", 2);
        });
    };
    const std::string cached = Cache(BuiltIn + 2);
    // A stalled sheet fails by this timeout and nothing else, so it is kept short for the test.
    ConfigsManager::Instance().TimeoutSeconds = 1.5f;
    PublishVersion(BuiltIn + 3);
    for (const Answer& answer : {Status(404), cutShort, Stall()}) {
        Publish(ConfigType::Level, answer);
        // One bad sheet discards the whole download, though the others arrived: tables of two
        // versions are not mixed.
        EXPECT_EQ(Load(FullDownload)->Version, BuiltIn + 2);
        EXPECT_THAT(TakeWarnings(), ElementsAre(StartsWith("Level download failed. ")));
        EXPECT_EQ(CacheBytes(), cached);
    }

    Publish(ConfigType::Version, Stall());
    EXPECT_EQ(Load(1)->Version, BuiltIn + 2) << "a version check that stalls is no update";
    // A failed version check is an ordinary start without a network, so it goes unreported, unlike
    // a failed sheet.
    EXPECT_THAT(TakeWarnings(), IsEmpty());
    EXPECT_EQ(CacheBytes(), cached);
}

TEST_F(PublishedTables, TwoFailuresHandOverOnce) {
    PublishVersion(BuiltIn + 1);
    Publish(ConfigType::Hero, Status(500));
    Publish(ConfigType::Quest, Status(500));
    EXPECT_EQ(Load(FullDownload), MakeBundle());
    // Both failures are reported, but Load has checked that there was a single hand-over.
    EXPECT_THAT(TakeWarnings(), UnorderedElementsAre(StartsWith("Hero"), StartsWith("Quest")));
    EXPECT_FALSE(std::filesystem::exists(ConfigsManager::CacheFile()));
}

TEST_F(PublishedTables, AVersionSheetSpoiltBetweenItsTwoFetchesDoesNotHangTheBoot) {
    Publish(ConfigType::Version, [this](httplib::Response& response) {
        // The check sees a newer version and starts the download, which then reads an error text
        // in the same sheet. The loader has to give up and hand over the built-in tables, since a
        // boot that waits for a valid version would not end.
        Text(Requests == 1 ? std::to_string(BuiltIn + 1) : "#REF!")(response);
    });
    EXPECT_EQ(Load(FullDownload), MakeBundle());
    EXPECT_FALSE(std::filesystem::exists(ConfigsManager::CacheFile()));
}

TEST_F(PublishedTables, AVersionThatNoBuildCouldFollowIsRefusedAndACorrectionAfterItIsTaken) {
    const std::string farAhead = std::to_string(INT_MAX);
    // The first two are numbers too far ahead: the limit is the built-in version plus VersionLead,
    // so one more is refused. The other four are not plain digits and count as no version at all.
    for (const std::string& version : {farAhead, std::to_string(BuiltIn + ConfigLoader::VersionLead + 1),
                                       std::string("+5"), std::string("5.0"), std::string("1e3"), std::string("-5")}) {
        Publish(ConfigType::Version, Text(version));
        EXPECT_EQ(Load(1), MakeBundle()) << version;
    }
    // Six versions were tried, yet there are two warnings: the four that do not read as a version
    // are passed over quietly.
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("their version 2147483647 is more than 1000 ahead"),
                                            HasSubstr("no later tables could follow it")));

    // The version sheet changes between the check and the download.
    Publish(ConfigType::Version, [&](httplib::Response& response) {
        // The first request passes the check; the download then brings 2147483647, so the limit
        // has to be tested again on the finished bundle before it is cached.
        Text(Requests == 1 ? std::to_string(BuiltIn + 1) : farAhead)(response);
    });
    EXPECT_EQ(Load(FullDownload), MakeBundle());
    EXPECT_THAT(TakeWarnings(), ElementsAre(StartsWith("The published tables of version 2147483647 are refused")));
    EXPECT_FALSE(std::filesystem::exists(ConfigsManager::CacheFile()));

    // What an earlier build cached is set aside, and the correction published after it comes in.
    const std::string cached = Cache(INT_MAX);
    // With the cache of version 2147483647 in force, no published version could be newer. Once it
    // is set aside, BuiltIn + 1 has just the built-in version to beat.
    PublishVersion(BuiltIn + 1);
    EXPECT_EQ(Load(FullDownload)->Version, BuiltIn + 1);
    EXPECT_THAT(TakeWarnings(), ElementsAre(StartsWith("The cached tables are refused")));
    // The refused cache is kept byte for byte under another name and not thrown away.
    EXPECT_EQ(Files::Read(ConfigLoader::RefusedCacheFile()), cached);
    EXPECT_EQ(Load(1)->Version, BuiltIn + 1) << "the next start reads it from the cache";
}

TEST_F(PublishedTables, ACorruptCacheIsIgnoredUntilADownloadReplacesIt) {
    const std::string whole = Cache(BuiltIn + 5);
    // The published version equals the built-in one, so no download can hide how the cache was
    // read.
    PublishVersion(BuiltIn);
    // Cut down to 32 bits this number would become BuiltIn + 5 and look like a newer cache. The
    // doubled braces are how fmt writes single ones.
    const std::string wrapsToNewer =
        fmt::format(R"({{"Version": {}, "Sheets": {{}}}})", (int64_t{1} << 32) + BuiltIn + 5);
    // Half a file, JSON that is no object, a sheet that is no text, and two versions that do not
    // fit an int: each has to count as having no cache.
    for (const std::string& corrupt : {whole.substr(0, whole.size() / 2), std::string("[]"),
                                       std::string(R"({"Version": 9999, "Sheets": {"Hero": 3}})"),
                                       std::string(R"({"Version": 1e99, "Sheets": {}})"), wrapsToNewer}) {
        ASSERT_TRUE(Files::Write(ConfigsManager::CacheFile(), corrupt));
        EXPECT_EQ(Load(1), MakeBundle());
    }
    PublishVersion(BuiltIn + 1);
    const ConfigsData downloaded = Load(FullDownload).value();
    // The new cache is read back and compared, to show that it replaced the corrupt file and is
    // whole.
    EXPECT_EQ(ConfigsData::FromJson(CacheBytes()), downloaded);
}

TEST_F(PublishedTables, ACacheThatCannotBeWrittenStillLetsTheDownloadThrough) {
    // A plain file stands where the cache folder belongs, so the cache cannot be written.
    ASSERT_TRUE(Files::Write(DataFolder / "Cache", "a file in the folder's place"));
    PublishVersion(BuiltIn + 1);
    EXPECT_EQ(Load(FullDownload)->Version, BuiltIn + 1);
}

TEST_F(PublishedTables, WithoutABuiltInBundleOnlyADownloadCounts) {
    Cache(9);
    // From here on there is no built-in bundle to fall back on.
    ConfigsManager::Instance().BuiltInPath = "Configs/missing";
    Publish(ConfigType::Version, Status(500));
    // The cache of version 9 is in place but is not used, so nothing is handed over when the check
    // fails.
    EXPECT_EQ(Load(1), std::nullopt);
    EXPECT_THAT(TakeWarnings(), ElementsAre("Built-in file not found", StartsWith("Major fail.")));
    PublishVersion(1);
    // Version 1 is older than the cached 9 and is downloaded all the same, since the cache takes
    // no part without a built-in bundle.
    EXPECT_EQ(Load(FullDownload)->Version, 1);
}

TEST_F(PublishedTables, AFolderOfSheetsReplacesTheBuiltInOnes) {
    Settings::Set(ConfigsManager::FolderSetting, (DataFolder / "tables").string());
    // The folder does not exist yet, which is reported as an error.
    ConfigLoader::LoadFromDisk(Audit);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot read the tables")));

    ASSERT_TRUE(Files::Write(DataFolder / "tables/Hero.tsv", "Id\nheroA\n"));
    ASSERT_TRUE(Files::Write(DataFolder / "tables/Heroes.tsv", "Id"));
    // Hero comes from the folder and the other sheets stay built in. Heroes.tsv matches no sheet:
    // it is reported, but does not spoil the file beside it.
    EXPECT_EQ(ConfigLoader::LoadFromDisk(Audit), MakeBundle({{ConfigType::Hero, "Id\nheroA\n"}}));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Heroes.tsv")));
}

TEST_F(PublishedTables, TheDownloaderGivesASheetOrAnErrorAndNothingForNoAddress) {
    Publish(ConfigType::Hero, Text("Id\nheroA"));
    Publish(ConfigType::Loot, Text(""));
    Publish(ConfigType::App, Status(404));
    std::vector<std::string> outcomes;
    // Four sheets are asked for and three outcomes come back: Chest has no address, so neither of
    // its callbacks is called. The empty Loot sheet arrives but is an error here.
    for (const ConfigType type : {ConfigType::Chest, ConfigType::Hero, ConfigType::Loot, ConfigType::App}) {
        FileDownloader::Instance().DownloadCSV(
            ConfigsProperties::GetUrl(type),
            {nullptr, [&](const CSVFile& sheet) { outcomes.push_back(sheet.Lines().at(0).GetValue("Id")); }},
            {nullptr, [&](const std::string& error) { outcomes.push_back(error); }});
    }
    // The outcomes come in the order in which the answers arrive, so they are compared without
    // regard to order.
    ASSERT_TRUE(RunUntil([&] { return outcomes.size() >= 3; }));
    EXPECT_THAT(outcomes, UnorderedElementsAre("heroA", "CSV file is downloaded but is invalid.", HasSubstr("404")));
}

// The shipped sheet with one cell changed; the row counts from 0 after the header.
std::string WithCell(ConfigType type, size_t row, const std::string& column, const std::string& cell) {
    std::vector<std::string> lines = Split(std::string(MakeBundle().Text(type)), '\n');
    const std::vector<std::string> columns = Split(lines.at(0), '\t');
    // Row 0 is the second line of the text, below the header.
    std::vector<std::string> cells = Split(lines.at(row + 1), '\t');
    // An unknown column gives the index just past the last header. In a row with no more cells
    // than the header, at() turns that into an exception, so a misspelt name does not go
    // unnoticed.
    cells.at(std::ranges::find(columns, column) - columns.begin()) = cell;
    lines[row + 1] = StringUtils::Join(cells, "\t");
    return StringUtils::Join(lines, "\n");
}

// The shipped sheet with every number in it made 0.
std::string AllNumbersZero(ConfigType type) {
    std::vector<std::string> lines = Split(std::string(MakeBundle().Text(type)), '\n');
    for (size_t row = 1; row < lines.size(); ++row) {
        std::vector<std::string> cells = Split(lines[row], '\t');
        for (std::string& cell : cells) {
            // Ids, words and empty cells do not parse as numbers and stay, so the rows can still
            // be told apart.
            if (ParseFloat(cell)) cell = "0";
        }
        lines[row] = StringUtils::Join(cells, "\t");
    }
    return StringUtils::Join(lines, "\n");
}

// The row that a key names: the id, the App sheet's key, or for a level "World/Level" (1/1 is w00L00). The row counts
// from 0 after the header.
size_t RowOf(ConfigType type, const std::string& key) {
    const std::vector<std::string> lines = Split(std::string(MakeBundle().Text(type)), '\n');
    for (size_t row = 1; row < lines.size(); ++row) {
        const std::vector<std::string> cells = Split(lines[row], '\t');
        // A level has no id column of its own; its first two cells together name it, as in "1/4".
        const std::string found = type == ConfigType::Level ? cells.at(0) + "/" + cells.at(1) : cells.at(0);
        if (found == key) return row - 1;
    }
    // A renamed id in the shipped tables shows up here, and not as a case that tests the wrong
    // row.
    throw std::invalid_argument("no row " + key);
}

// One cell of the shipped sheet changed.
Sheets Changed(ConfigType type, const std::string& key, const std::string& column, const std::string& value) {
    return {{type, WithCell(type, RowOf(type, key), column, value)}};
}

// What a sheet holds on the line that the audit names: the header is line 1.
std::string Line(ConfigType type, const std::string& key) {
    return fmt::format("{}, line {}", ToString(type), RowOf(type, key) + 2);
}

// One case for the audit. Kind labels it in a failure message, and Replaced holds the sheets that
// take the place of the shipped ones.
struct BadTables {
    std::string Kind;
    Sheets Replaced;
    // One of the problems that the warning lists.
    std::string Problem;
};

// The same id on two rows, in every sheet that has ids.
std::vector<BadTables> RepeatedIds() {
    const std::pair<ConfigType, std::pair<const char*, const char*>> repeats[] = {
        {ConfigType::Hero, {"heroLora", "heroTheobald"}},
        {ConfigType::Weapon, {"weaponHammer", "weaponSword"}},
        {ConfigType::Monster, {"woodlog", "mushroom"}},
        {ConfigType::Loot, {"lootRuby", "lootCoin"}},
        {ConfigType::Reward, {"rewardArcherHit1", "rewardSoldierHit1"}},
        {ConfigType::Quest, {"dailyWin", "dailyKill"}},
        {ConfigType::App, {"SpecialPowerComboRequirement", "HeroHPIncrement"}},
        {ConfigType::Power, {"powerCriticalMediumWeapon", "powerCriticalShortWeapon"}}};
    std::vector<BadTables> kinds;
    for (const auto& [type, ids] : repeats) {
        const auto& [second, first] = ids;
        // RowOf reads the shipped sheet, where the second id still stands, so its line can be
        // found although the replaced sheet no longer holds it.
        kinds.push_back(
            {"a repeated id in " + ToString(type), Changed(type, second, type == ConfigType::App ? "Key" : "Id", first),
             fmt::format("{}: {} is the id of line {} too", Line(type, second), first, RowOf(type, first) + 2)});
    }
    std::string levels(MakeBundle().Text(ConfigType::Level));
    // A level is named by two cells, so its first row is added again as a whole instead of
    // changing one cell.
    levels += "\n" + Split(levels, '\n').at(1);
    kinds.push_back({"a repeated level", {{ConfigType::Level, levels}}, "is the id of line 2 too"});
    return kinds;
}

std::vector<BadTables> KindsOfBadTables() {
    using enum ConfigType;
    // The world w00 needs its first stage, so each way of losing the Level rows leads to this one
    // reason.
    const std::string noFirstStage = R"(World, row w00: no Level is called "w00L00")";
    std::string heroes(MakeBundle().Text(Hero));
    // 17 is the length of the text that is searched for: the id, a tab and TRUE. This relies on
    // the flag standing right after the id; if it were moved, replace would throw.
    heroes.replace(heroes.find("heroTheobald\tTRUE"), 17, "heroTheobald\tFALSE");
    // With just World and Level left, the row 1/1 still makes the stage w00L00, so the complaint
    // moves on to its missing main quest. 1e39 is a fine number in text but lies beyond the
    // largest float, about 3.4e38.
    std::vector<BadTables> kinds = {
        {"a Level sheet with no rows", {{Level, "World\tLevel\tTurnCount"}}, noFirstStage},
        {"an empty Level sheet", {{Level, ""}}, noFirstStage},
        {"random bytes", {{Level, "\x8f\x01\xff\tq\n\x13\t\xc3(\n\n\x7f"}}, noFirstStage},
        {"a Level sheet without its columns", {{Level, "World\tLevel\n1\t1"}}, "Level, row w00L00: no main quest"},
        {"a formula", Changed(Level, "1/4", "TurnCount", "=1+1"),
         Line(Level, "1/4") + ": TurnCount holds a formula, not its value: =1+1"},
        {"a number beyond a float", Changed(Monster, "mushroom", "HP", "1e39"),
         "Monster, line 2: HP holds a number out of range: 1e39"},
        {"every number 0", {{Hero, AllNumbersZero(Hero)}}, "Hero, row heroTheobald: no Hp"},
        {"the default hero disabled",
         {{Hero, heroes}},
         R"(The ids that the game names: no Hero is called "heroTheobald")"},
    };
    // Sheet, row, column, cell, and the problem that names them.
    const std::tuple<ConfigType, std::string, std::string, std::string, std::string> cells[] = {
        {Weapon, "weaponSword", "Damage", "NaN", "Weapon, line 2: Damage holds a number out of range: NaN"},
        {Weapon, "weaponSword", "Damage", "nan", "Weapon, line 2: Damage holds a number out of range: nan"},
        {Weapon, "weaponSword", "Damage", "inf", "Weapon, line 2: Damage holds a number out of range: inf"},
        {Weapon, "weaponSword", "Damage", "-10", "Weapon, row weaponSword: no Damage"},
        {Weapon, "weaponSword", "CriticalChances", "5",
         "Weapon, row weaponSword: CriticalChances is not between 0 and 1"},
        {Weapon, "weaponSword", "WorldId", "w99", R"(Weapon, row weaponSword: no World is called "w99")"},
        {Level, "1/2", "MaxEasyMonster", "0", "Level, row w00L01: MaxEasyMonster is not above 0"},
        {Level, "1/2", "MaxHardMonster", "-1", "Level, row w00L01: MaxHardMonster is not above 0"},
        {Level, "1/2", "MainQuests", "mushroom/0", "Level, row w00L01: a target of 0 mushroom"},
        {Level, "1/2", "MainQuests", "mushroom/-10", "Level, row w00L01: a target of -10 mushroom"},
        {Level, "1/2", "MainQuests", "nobody/3", R"(Level, row w00L01: no Monster is called "nobody")"},
        {Level, "1/2", "SpawnLayerMin", "5", "Level, row w00L01: its spawning band is off the board"},
        {Monster, "mushroom", "DodgeRate", "2.5", "Monster, row mushroom: DodgeRate is not between 0 and 1"},
        {Monster, "mushroom", "MissRate", "-0.5", "Monster, row mushroom: MissRate is not between 0 and 1"},
        {Monster, "mushroom", "LifeDurationRoundCount", "-3",
         "Monster, row mushroom: a LifeDurationRoundCount below 0"},
        {Monster, "mushroom", "WeakAgainstWeaponIds", "weaponNone",
         R"(Monster, row mushroom: no Weapon is called "weaponNone")"},
        {Loot, "lootCoin", "MaxCapacity", "0", "Loot, row lootCoin: no MaxCapacity"},
        {Loot, "lootCoin", "MaxCapacity", "-1", "Loot, row lootCoin: no MaxCapacity"},
        {Reward, "rewardSoldierHit1", "Percentage", "-0.5",
         "Reward, row rewardSoldierHit1: Percentage is not between 0 and 1"},
        {Reward, "rewardSoldierHit1", "AmountMin", "20",
         "Reward, row rewardSoldierHit1: its amounts are the wrong way round"},
        {Reward, "rewardSoldierHit1", "RewardTypeId", "lootNone",
         R"(Reward, row rewardSoldierHit1: no Loot is called "lootNone")"},
        {Power, "powerCriticalShortWeapon", "Percent01", "-1",
         "Power, row powerCriticalShortWeapon: Percent01 is not between 0 and 1"},
        {Hero, "heroTheobald", "Name", std::string(61, 'n'),
         "Hero, row heroTheobald: Name is longer than 60 characters"},
        {Hero, "heroTheobald", "Name", std::string(10 << 20, 'n'),
         "Hero, line 2: Name holds more than 2000 characters"},
        {Quest, "dailyKill", "ObjectivesMax", "1", "Quest, row dailyKill: an objective above its maximum"},
    };
    for (const auto& [type, key, column, cell, problem] : cells) {
        // The label takes 20 characters at most, because one of the cells is a name of more than
        // ten million.
        kinds.push_back({fmt::format("{} of {} in {}", column, key, cell.substr(0, 20)),
                         Changed(type, key, column, cell), problem});
    }
    const std::vector<BadTables> repeated = RepeatedIds();
    kinds.insert(kinds.end(), repeated.begin(), repeated.end());
    return kinds;
}

// Each kind is refused with its reason, and the game goes on with the tables it had.
class RefusedTables : public PublishedTables {
protected:
    // Replaces the audit that passes everything. Load and the tests read Audit when they call the
    // loader, so setting it here is in time.
    RefusedTables() { Audit = TablesAudit::WhatStopsTheGame; }

    void ExpectRefused(const BadTables& bad, const std::string& source) {
        // The warning names the source, while the reasons follow as separate infos. Taking both
        // empties them for the next kind, so a reason cannot be counted for the wrong case.
        EXPECT_THAT(TakeWarnings(), Contains(StartsWith(source + " are refused"))) << bad.Kind;
        EXPECT_THAT(TakeInfos(), Contains(AllOf(StartsWith("Refused: "), HasSubstr(bad.Problem)))) << bad.Kind;
    }
};

TEST_F(RefusedTables, AFoldersSheetsThatTheGameCannotRunOnAreLeftOut) {
    const std::filesystem::path folder = DataFolder / "tables";
    Settings::Set(ConfigsManager::FolderSetting, folder.string());
    for (const BadTables& bad : KindsOfBadTables()) {
        // Sheets of the kind before would still be read if they stayed, and could be refused in
        // place of this one.
        std::filesystem::remove_all(folder);
        for (const auto& [type, text] : bad.Replaced)
            ASSERT_TRUE(Files::Write(folder / (ToString(type) + ".tsv"), text));
        // One bad sheet leaves out the whole folder, and the result equals the built-in tables.
        EXPECT_EQ(ConfigLoader::LoadFromDisk(Audit), MakeBundle()) << bad.Kind;
        ExpectRefused(bad, "The sheets of " + folder.string());
    }
}

TEST_F(RefusedTables, ACacheThatTheGameCannotRunOnIsSetAsideForTheBuiltInTables) {
    for (const BadTables& bad : KindsOfBadTables()) {
        ConfigsData cached = MakeBundle(bad.Replaced);
        // The cache has to be newer than the built-in tables. With the same version it would lose
        // without being audited, and the test would prove nothing.
        cached.Version = BuiltIn + 1;
        ConfigsManager::Instance().SaveToDiskCached(cached);
        // Read before loading, because a refusal takes the file away from this place.
        const std::string bytes = CacheBytes();
        EXPECT_EQ(ConfigLoader::LoadFromDisk(Audit), MakeBundle()) << bad.Kind;
        ExpectRefused(bad, "The cached tables");
        EXPECT_FALSE(std::filesystem::exists(ConfigsManager::CacheFile()));
        // Each refusal replaces the file that the one before it left here, so it holds the latest
        // bytes.
        EXPECT_EQ(Files::Read(ConfigLoader::RefusedCacheFile()), bytes) << bad.Kind;
    }
}

TEST_F(RefusedTables, APublishedBundleThatTheGameCannotRunOnIsNeverCached) {
    for (const BadTables& bad : KindsOfBadTables()) {
        PublishNewer(bad.Replaced);
        // All twelve requests are made before the refusal, since the audit judges the finished
        // bundle and not single sheets.
        EXPECT_EQ(Load(FullDownload), MakeBundle()) << bad.Kind;
        ExpectRefused(bad, fmt::format("The published tables of version {}", BuiltIn + 1));
        EXPECT_FALSE(std::filesystem::exists(ConfigsManager::CacheFile())) << bad.Kind;
    }
    // Shows that the refused tables left no trace: a start that cannot reach the address gets the
    // built-in ones.
    Publish(ConfigType::Version, Status(500));
    EXPECT_EQ(Load(1), MakeBundle()) << "the next start, offline";
}

// What the rules give a meaning to, which the game plays with that meaning.
std::vector<std::pair<std::string, Sheets>> KindsOfTablesWithAMeaning() {
    using enum ConfigType;
    // The header is taken from the shipped sheet, so the message fits its columns. Its text opens
    // with an equals sign, as a formula would, but is meant to be shown.
    const std::string systemMessages = Sheet({std::string(Split(MakeBundle().Text(SystemMessages), '\n').at(0)),
                                              "thanks|TRUE|Hello|=) Thanks for playing|OK"});
    // These look like mistakes but have to pass. "=SUM(A1:A3)" is accepted in the Idea column,
    // which is a note, whereas "=1+1" in TurnCount is refused.
    std::vector<std::pair<std::string, Sheets>> kinds = {
        {"a backward word that names no move", Changed(Monster, "mushroom", "MovePatternBackward", "Back,Backwards")},
        {"a move written as its number", Changed(Monster, "mushroom", "MovePatternForward", "2")},
        {"no wait for the idle rewards", Changed(App, "IdleRewardWaitTimeMinMinutes", "Value", "0")},
        {"a daily quest that is never met", Changed(Quest, "dailyKill", "QuestType", "UpgradeWeapon")},
        {"a third main quest", Changed(Level, "1/2", "MainQuests", "acorn/3,mushroom/5,woodlog/1")},
        {"a stage without easy waves", {{Level, WithCell(Level, RowOf(Level, "1/2"), "EasyWave1", "")}}},
        {"a message that opens with a smile", {{SystemMessages, systemMessages}}},
        {"a note that reads as a formula", Changed(Level, "1/2", "Idea", "=SUM(A1:A3)")},
    };
    // The shipped sheets as a spreadsheet exports them: every line ended, by a line feed or a carriage return and one.
    const ConfigsData shipped = MakeBundle();
    for (const char* end : {"\n", "\r\n"}) {
        Sheets ended;
        for (const auto& [type, text] : shipped.Data()) {
            // The version sheet is left out, as PublishNewer writes its own. The last line gets an
            // ending too, which the shipped text does without.
            if (type != Version) ended[type] = ReplaceAll(text, "\n", end) + end;
        }
        kinds.push_back({fmt::format("sheets whose lines end in {} bytes", std::strlen(end)), ended});
    }
    return kinds;
}

TEST_F(RefusedTables, WhatTheRulesGiveAMeaningIsTakenFromAFolderACacheAndAPublishedAddress) {
    const std::filesystem::path folder = DataFolder / "tables";
    for (const auto& [kind, replaced] : KindsOfTablesWithAMeaning()) {
        Settings::Set(ConfigsManager::FolderSetting, folder.string());
        std::filesystem::remove_all(folder);
        for (const auto& [type, text] : replaced) ASSERT_TRUE(Files::Write(folder / (ToString(type) + ".tsv"), text));
        EXPECT_EQ(ConfigLoader::LoadFromDisk(Audit), MakeBundle(replaced)) << kind;
        // The folder setting has to go before the next two sources are tried, or the sheets would
        // still come from the folder.
        Settings::Set(ConfigsManager::FolderSetting, "");

        ConfigsData cached = MakeBundle(replaced);
        cached.Version = BuiltIn + 1;
        ConfigsManager::Instance().SaveToDiskCached(cached);
        // The comparison is with the cached bundle, version included, so the built-in tables
        // cannot pass for it.
        EXPECT_EQ(ConfigLoader::LoadFromDisk(Audit), cached) << kind;
        // The published tables have this same version, BuiltIn + 1. With the cache in place they
        // would not be newer, and the download expected below would not start.
        std::filesystem::remove(ConfigsManager::CacheFile());

        const ConfigsData published = PublishNewer(replaced);
        EXPECT_EQ(Load(FullDownload), published) << kind;
        EXPECT_EQ(ConfigsData::FromJson(CacheBytes()), published) << kind;
        std::filesystem::remove(ConfigsManager::CacheFile());
        // Nothing may be refused or even remarked on, whichever source the tables came from.
        EXPECT_THAT(TakeWarnings(), IsEmpty()) << kind;
    }
}

TEST_F(RefusedTables, TablesThatPassKeepTheVersionRule) {
    // A changed Hp within the rules passes the audit, so from here on the version alone decides.
    const ConfigsData published = PublishNewer({{ConfigType::Hero, WithCell(ConfigType::Hero, 0, "Hp", "95")}});
    EXPECT_EQ(Load(FullDownload), published);
    // The same version is still published, so one request settles it and the cached copy has to
    // equal what was downloaded.
    EXPECT_EQ(Load(1), published) << "the next start reads it from the cache";
}

}  // namespace
}  // namespace pelrook
