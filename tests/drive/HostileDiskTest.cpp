#include <gmock/gmock.h>

#include <unistd.h>

#include <memory>

#include "app/App.h"
#include "drive/Campaign.h"
#include "drive/Driver.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "player/PlayerManager.h"
#include "support/HostileDisk.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A folder that refuses to be written, while what it returns lives; null when this machine cannot make one.
struct Hostility {
    const char* Name;
    std::shared_ptr<void> (*Make)(const std::filesystem::path& folder);
};

void PrintTo(const Hostility& hostility, std::ostream* out) {
    *out << hostility.Name;
}

const Hostility Hostilities[] = {
    {"ReadOnly",
     [](const std::filesystem::path& folder) -> std::shared_ptr<void> {
         auto readOnly = std::make_shared<ReadOnlyFolder>(folder);
         return readOnly->IsReadOnly() ? readOnly : nullptr;
     }},
    // Room for the small files of the boot, not for a save's journal.
    {"Full", [](const std::filesystem::path&) -> std::shared_ptr<void> { return std::make_shared<FullDisk>(2000); }},
};

class HostileDiskTest : public testing::TestWithParam<Hostility> {
protected:
    HostileDiskTest() { std::filesystem::create_directories(Folder); }
    ~HostileDiskTest() override { std::filesystem::remove_all(Folder); }

    // Fights, and goes home after each.
    static void Fight(Driver& driver, int fights) {
        testing::internal::CaptureStdout();
        PlayCampaign(driver, {.CompareAtRandom = false, .MostFights = fights});
        testing::internal::GetCapturedStdout();
    }

    static std::string StoredProfile() { return Preferences::GetString(App::ProfileVersion); }

    const std::filesystem::path Folder =
        std::filesystem::temp_directory_path() / fmt::format("pelrook-hostile-{}-{}", GetParam().Name, getpid());
};

// The player is told once that the game cannot be saved, plays on, and saves all of it once the disk lets it.
TEST_P(HostileDiskTest, ThePlayerIsToldAndPlaysOnAndTheLastSaveIsKept) {
    {
        Driver first({.DataFolder = Folder});
        Fight(first, 1);
        first.Quit();
    }
    const std::optional<std::string> store = Files::Read(Folder / "preferences.db");
    ASSERT_TRUE(store);

    Driver second({.DataFolder = Folder});
    const std::string before = StoredProfile();
    {
        const std::shared_ptr<void> hostile = GetParam().Make(Folder);
        if (!hostile) GTEST_SKIP() << "This machine cannot make a folder read-only";
        Fight(second, 3);
        second.Pause();
        second.Resume();
        EXPECT_EQ(Files::Read(Folder / "preferences.db"), store);
    }
    EXPECT_THAT(Device::Requests().Messages,
                ElementsAre(AllOf(HasSubstr("cannot be saved"), HasSubstr("The last save is unharmed"))));
    EXPECT_NE(StoredProfile(), before);
    second.Pause();
    const std::string saved = StoredProfile();
    second.Kill();
    EXPECT_EQ(App::Instance().GetPlayerManager().ProfileText(), saved);
}

INSTANTIATE_TEST_SUITE_P(Disks, HostileDiskTest, testing::ValuesIn(Hostilities),
                         [](const testing::TestParamInfo<Hostility>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace pelrook
