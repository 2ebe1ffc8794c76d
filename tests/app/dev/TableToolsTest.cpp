/*
 * Round-trips configuration pages, digests and the local save through the code that writes and
 * reads them. A parsed page goes to disk as text files or as one bundled master, then comes back
 * through the matching read and is compared cell by cell. The bundle's manifest has to agree with
 * both the version and the bytes on disk. SaveFile is a singleton, so its test separates one state
 * from the next with a restart, Destroy or Reset.
 */
#include "app/dev/ConfigFileIO.h"
#include "app/dev/Hashing.h"
#include "app/dev/SaveFile.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;

class TableTools : public EngineTest {
protected:
    const ConfigFileIO Pages{DataFolder / "Configs"};
    // Mixes both line endings and both kinds of column cell. The JSON cell's DataType 4 reads back
    // as Int, while the plain cells Id and 7 become String columns.
    const UIPageData Heroes =
        ConfigFileIO::ParseConfigFile("hero\r\nId\t{\"Title\":\"Hp\",\"DataType\":4}\t7\r\nId\tHp\nheroA\t20");
};

TEST_F(TableTools, TheDigestsMatchPublishedOnes) {
    EXPECT_EQ(Hashing::ComputeHash("a", "bc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Hashing::HmacSha1("Jefe", "what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

TEST_F(TableTools, PagesSurviveTheirFiles) {
    ASSERT_TRUE(Pages.WriteTxt({Heroes, ConfigFileIO::ParseConfigFile("App")}));
    const std::vector<UIPageData> pages = Pages.ReadTxt();
    ASSERT_EQ(pages.size(), 2u);
    // App was written second but is read first, so pages do not come back in the order given. A
    // page with nothing but a name has neither columns nor rows.
    EXPECT_TRUE(pages[0].ColumnsData.empty() && pages[0].RowsData.empty());
    EXPECT_THAT(pages[1].ColumnsData, ElementsAre(testing::FieldsAre("Id", FieldDataType::String, ""),
                                                  testing::FieldsAre("Hp", FieldDataType::Int, ""),
                                                  testing::FieldsAre("7", FieldDataType::String, "")));
    ASSERT_EQ(pages[1].RowsData.size(), 2u);
    EXPECT_THAT(pages[1].RowsData[1].values, ElementsAre("heroA", "20"));
}

TEST_F(TableTools, APageNamedLikeAPathIsRefused) {
    for (const std::string& name : {std::string("../escaped"), (DataFolder / "escaped").string()}) {
        EXPECT_FALSE(Pages.WriteTxt({ConfigFileIO::ParseConfigFile(name), Heroes}));
        EXPECT_FALSE(std::filesystem::exists(DataFolder / "escaped.txt"));
    }
    // The refusal fails the call but does not end it: Heroes, which follows the bad page, is still
    // written.
    EXPECT_EQ(Pages.ReadTxt().size(), 1u);
}

TEST_F(TableTools, TheMasterBecomesABundleAndItsManifestNoticesChanges) {
    const std::string longCell(5000, 'x');
    ASSERT_TRUE(Pages.WriteMaster({Heroes, ConfigFileIO::ParseConfigFile("Notes\nText\n" + longCell)}, "3"));
    EXPECT_TRUE(Pages.ManifestValidation("3"));
    EXPECT_FALSE(Pages.ManifestValidation("4"));

    const ConfigMaster master = Pages.ReadMasterFromDisk().value();
    EXPECT_THAT(master.Pages.at(1).RowsData.at(0).values, ElementsAre(longCell));
    EXPECT_THAT(FromMasterConfig(master).Data(), ElementsAre(testing::Pair(ConfigType::Hero, "Id\tHp\nheroA\t20")));

    const std::string bytes = Files::Read(Pages.MasterFile()).value();
    // The version is still 3, so only the missing last byte can make the checks fail.
    ASSERT_TRUE(Files::Write(Pages.MasterFile(), bytes.substr(0, bytes.size() - 1)));
    EXPECT_FALSE(Pages.ManifestValidation("3"));
    EXPECT_FALSE(Pages.ReadMasterFromDisk());
}

using OldSaves = EngineTest;

TEST_F(OldSaves, OutliveARestartUnlessTamperedWith) {
    SaveFile::Instance().SetData("name", "Lora");
    SaveFile::Instance().SaveOnDisk();
    RestartEngine();
    EXPECT_EQ(SaveFile::Instance().GetData("name", "nobody"), "Lora");

    SaveFile::Instance().Destroy();
    Preferences::SetString("data", R"({"name":"Nash"})");
    EXPECT_EQ(SaveFile::Instance().GetData("name", "nobody"), "nobody");

    SaveFile::Instance().SetData("name", "Rosie");
    SaveFile::Instance().Reset();
    EXPECT_EQ(SaveFile::Instance().GetData("name", "nobody"), "nobody");
}

}  // namespace
}  // namespace pelrook
