#include <gmock/gmock.h>

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bake/Fonts.h"
#include "drive/Verb.h"

namespace pelrook {
namespace {

bool IsPng(const std::filesystem::path& file) {
    constexpr char Signature[] = "\x89PNG\r\n\x1a\n";
    char start[8] = {};
    std::ifstream(file, std::ios::binary).read(start, sizeof start);
    return std::equal(start, start + 8, Signature);
}

// A part of the gallery, by its filter, and pictures that it must hold.
struct Part {
    const char* Name;
    const char* Filter;
    std::vector<const char*> Expected;
};

void PrintTo(const Part& part, std::ostream* out) {
    *out << part.Name;
}

// The baked set with its fonts cut as the compact set's are, which the game then plays on: a screen whose text needs
// a character that they lack fails the gallery.
void PlayOnCompactFonts(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path baked = fs::absolute(PELROOK_ASSET_DIR);
    fs::create_directories(folder / "Fonts");
    for (const fs::directory_entry& entry : fs::directory_iterator(baked)) {
        if (entry.path().filename() != "Fonts") fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    const std::u32string shown = bake::ShownCharacters(baked, {PELROOK_SOURCE_DIR});
    for (const fs::directory_entry& font : fs::directory_iterator(baked / "Fonts")) {
        bake::CutFont(font.path(), folder / "Fonts" / font.path().filename(), shown);
    }
    setenv("PELROOK_ASSETS", folder.c_str(), 1);
}

class GalleryTest : public testing::TestWithParam<Part> {};

// The smallest screen draws the same pages as playing size does, only much faster. The parts run side by side, and
// together they cover every screen and sheet, with the compact set's fonts.
TEST_P(GalleryTest, SavesAsManyPicturesAsItCountsAndAllArePngs) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("pelrook-gallery-{}-{}", GetParam().Name, getpid());
    std::filesystem::remove_all(folder);
    const std::filesystem::path assets = folder.string() + "-assets";
    PlayOnCompactFonts(assets);
    std::string arguments[] = {"pelrook-drive", "--size", "90x160",         "gallery",
                               folder.string(), "--only", GetParam().Filter};
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());

    testing::internal::CaptureStdout();
    const int status = Verb::Main(static_cast<int>(pointers.size()), pointers.data());
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, 0) << output;

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_TRUE(IsPng(entry.path())) << entry.path();
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(output, fmt::format("{{\"pictures\": {}}}\n", names.size()));
    EXPECT_EQ(nlohmann::json::parse(output).at("pictures"), names.size());
    for (const char* expected : GetParam().Expected) EXPECT_THAT(names, testing::Contains(expected));
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(assets);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, GalleryTest,
    testing::Values(
        Part{"Sheets",
             "^(sample|sheets)$",
             {"screen-sample-9x16.png", "screen-sample-9x21.png", "characters-01.png", "weapons-01.png", "icons-01.png",
              "effects-01-50ms.png", "effects-01-600ms.png", "world-w04-battle-9x21.png", "world-w00-map-9x16.png"}},
        Part{"Late", "^late-", {"screen-late-shop-9x21.png", "screen-late-results-9x16.png"}},
        Part{"Dialogs",
             "^(privacy|update|announcement|reveal|video|purchase)",
             {"screen-update-9x21.png", "screen-reveal-hero-9x16.png"}},
        Part{"Tutorials", "^(tutorial|story)", {"screen-tutorial-weapons-9x16.png", "screen-story-game-over-9x21.png"}},
        Part{"Meta", "^(hero|weapons|shop|quests|settings)", {"screen-hero-heal-9x21.png", "screen-settings-9x16.png"}},
        Part{"Others",
             "^(?!(late-|privacy|update|announcement|reveal|video|purchase|tutorial|story|hero|weapons|shop|quests|"
             "settings|sample$|sheets$))",
             {"screen-home-9x16.png", "screen-not-enough-loot-9x21.png"}}),
    [](const testing::TestParamInfo<Part>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace pelrook
