#include <gmock/gmock.h>

#include <sys/wait.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "drive/Kills.h"
#include "engine/platform/Files.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {
namespace {

using testing::HasSubstr;

const SavedState First{1, 10};
const SavedState Second{2, 20};
const SavedState Third{3, 30};

std::string Saved(const SavedState& state) {
    return SavingLine(state, 100) + StoredLine();
}

// A child's report, then what the next start read and played.
struct Case {
    const char* Name;
    std::string Report;
    SavedState Found;
    uint64_t Playing;
    bool IsSound;
    int NewStatesFound;
};

TEST(KillLedgerTest, AcceptsOnlyTheLastCompleteSaveOrTheOneBeingWritten) {
    const std::string cutShort = SavingLine(Third, 100).substr(0, 12);
    const Case cases[] = {
        {"the last complete save", Saved(First) + Saved(Second), Second, 20, true, 0},
        {"an older save", Saved(First) + Saved(Second), First, 10, false, 0},
        {"a mix of two", Saved(First) + Saved(Second), {1, 20}, 20, false, 0},
        {"killed while writing, the new", Saved(Second) + SavingLine(Third, 100), Third, 30, true, 1},
        {"killed while writing, the old", Saved(Second) + SavingLine(Third, 100), Second, 20, true, 0},
        {"killed while writing, an older one", Saved(Second) + SavingLine(Third, 100), First, 10, false, 0},
        {"killed as the line was written", Saved(Second) + cutShort, Second, 20, true, 0},
        {"a failed save", Saved(Second) + SavingLine(Third, 100) + FailedLine(), Second, 20, true, 0},
        {"a failed save found", Saved(Second) + SavingLine(Third, 100) + FailedLine(), Third, 30, false, 0},
        {"the cloud's profile played", Saved(Second), Second, 30, false, 0},
    };
    for (const Case& each : cases) {
        KillLedger ledger({0, 0});
        const KillReport killed = ReadKillReport(FoundLine({0, 0}) + each.Report);
        EXPECT_EQ(ledger.Check(killed), std::nullopt) << each.Name;
        ledger.AfterKill(killed);
        const KillReport next = ReadKillReport(FoundLine(each.Found) + PlayingLine(each.Playing));
        EXPECT_EQ(!ledger.Check(next), each.IsSound) << each.Name;
        EXPECT_EQ(ledger.NewStatesFound(), each.NewStatesFound) << each.Name;
    }
}

TEST(KillLedgerTest, AStartKilledBeforeItReadAnythingLeavesTheLedgerAsItWas) {
    KillLedger ledger(First);
    ledger.AfterKill(ReadKillReport(Saved(Second) + SavingLine(Third, 100)));
    ledger.AfterKill(ReadKillReport(""));
    EXPECT_EQ(ledger.Check(ReadKillReport(FoundLine(Third))), std::nullopt);
    EXPECT_EQ(ledger.KillsDuringSave(), 1);
    EXPECT_EQ(ledger.SavesStored(), 1);
}

// Each world as frontier and selected stage.
PlayerProfile Progress(const std::vector<std::tuple<std::string, int, int>>& worlds) {
    PlayerProfile profile;
    for (const auto& [id, frontier, selected] : worlds) {
        profile.Worlds.Worlds.push_back(std::make_shared<WorldProfile>(
            WorldProfile{.Id = id, .LastUnlockedLevelIndex = frontier, .LastSelectedLevelIndex = selected}));
    }
    return profile;
}

// Each start, once it has delivered what the store owed, must have delivered every purchase bought before it, once.
TEST(PurchaseLedgerTest, ADeliveryTwiceOrNoneIsNamed) {
    PurchaseLedger ledger;
    ledger.AfterKill(ReadKillReport(FoundLine(First) + PaidLine(0) + LoadedLine() + OwedLine(2) + OwedLine(5)));
    EXPECT_EQ(ledger.Bought(), 7);
    EXPECT_EQ(ledger.Check(ReadKillReport(FoundLine(First) + PaidLine(7))), std::nullopt);
    EXPECT_THAT(ledger.Check(ReadKillReport(PaidLine(9))), testing::Optional(HasSubstr("delivered twice")));
    EXPECT_THAT(ledger.Check(ReadKillReport(PaidLine(5))), testing::Optional(HasSubstr("one was lost")));
    // Killed before it had delivered them, or as the line was written.
    EXPECT_EQ(ledger.Check(ReadKillReport(FoundLine(First) + "paid 3")), std::nullopt);
}

TEST(UnsavedProgressTest, NamesEachWorldWhoseFrontierOrStageTheSaveLacks) {
    const PlayerProfile saved = Progress({{"w00", 5, 4}, {"w01", 0, 0}});
    EXPECT_EQ(UnsavedProgress(saved, Progress({{"w00", 5, 4}, {"w01", 0, 0}})), std::nullopt);
    // A world that the save has not met yet stands at its start.
    EXPECT_EQ(UnsavedProgress(saved, Progress({{"w00", 5, 4}, {"w01", 0, 0}, {"w02", 0, 0}})), std::nullopt);
    EXPECT_EQ(UnsavedProgress(saved, Progress({{"w00", 5, 5}, {"w01", 0, 0}})),
              "w00 shows the frontier 5 and the stage 5, where the save holds 5 and 4");
    const auto both = UnsavedProgress(saved, Progress({{"w00", 6, 4}, {"w01", 0, 0}, {"w02", 1, 1}}));
    ASSERT_TRUE(both);
    EXPECT_THAT(*both, HasSubstr("w00 shows the frontier 6"));
    EXPECT_THAT(*both, HasSubstr("; w02 shows the frontier 1 and the stage 1, where the save holds 0 and 0"));
}

// The game itself, killed ten times, some of them during its saves.
TEST(KillsTest, EachStartFindsTheLastCompleteSave) {
    const auto drive = std::filesystem::read_symlink("/proc/self/exe").replace_filename("pelrook-drive");
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("pelrook-kills-test-{}", getpid());
    const std::string line = fmt::format("'{}' --data-dir '{}' kills --count 10 > '{}/summary' 2>&1", drive.string(),
                                         folder.string(), folder.string());
    std::filesystem::create_directories(folder);
    const int status = std::system(line.c_str());
    const std::string output = Files::Read(folder / "summary").value_or("");
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;
    const nlohmann::json summary = nlohmann::json::parse(output.substr(output.rfind('{')));
    EXPECT_EQ(summary.at("kills"), 10);
    // The kills fall within the first moments of each start, so a slow build (the sanitizers') gets fewer saves in;
    // some always are, and some starts get as far as the profile.
    EXPECT_GT(summary.at("saves_stored"), 0) << output;
    EXPECT_GT(summary.at("loaded"), 0) << output;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pelrook
