// The floors of the code, from the engine up to the boot: a file includes only its own floor and those below it. And
// what a world does differently sits in its record under data/, so no other folder names a world by its id.
#include <filesystem>
#include <fstream>
#include <regex>

#include <fmt/format.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelrook {
namespace {

namespace fs = std::filesystem;

constexpr int Top = 9;

// The first prefix that a path starts with gives its floor. The characters and the effects use each other, and so
// share one.
int FloorOf(const std::string& path) {
    static const std::pair<std::string_view, int> Floors[] = {
        {"engine/", 0},     {"app/boot/", Top}, {"app/dev/", Top}, {"app/App.", Top}, {"app/Universe.", Top},
        {"common/", 1},     {"data/", 2},       {"player/", 3},    {"services/", 4},  {"board/", 5},
        {"characters/", 6}, {"effects/", 6},    {"battle/", 7},    {"ui/", 8},
    };
    for (const auto& [prefix, floor] : Floors) {
        if (path.starts_with(prefix)) return floor;
    }
    return Top;
}

// The screens still reach the application's root and the persistent root, which only forward-declare what they hold.
// No other file includes a floor above its own.
bool MayIncludeAbove(const std::string& path, const std::string& include) {
    return path.starts_with("ui/") && (include == "app/App.h" || include == "app/Universe.h");
}

std::vector<std::string> ListIncludes(const fs::path& file, const std::regex& pattern) {
    std::ifstream stream(file);
    std::vector<std::string> includes;
    std::smatch match;
    for (std::string line; std::getline(stream, line);) {
        if (std::regex_search(line, match, pattern)) includes.push_back(match[1]);
    }
    return includes;
}

TEST(Includes, PointDownTheFloorsAndOnlyTheEngineReachesTheLibrariesBelowIt) {
    const fs::path sources = PELROOK_SOURCE_DIR;
    const std::regex quoted(R"(^\s*#include\s+"([^"]+)\")");
    const std::regex platform(R"(^\s*#include\s+<((SDL2?|GL|GLES\d?|EGL|AL|KHR)[/_.][^>]*)>)");
    std::vector<std::string> wrong;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = fs::relative(entry.path(), sources).generic_string();
        const int floor = FloorOf(path);
        ++files;
        for (const std::string& include : ListIncludes(entry.path(), quoted)) {
            if (FloorOf(include) > floor && !MayIncludeAbove(path, include)) {
                wrong.push_back(path + " includes " + include);
            }
        }
        if (floor == 0) continue;
        for (const std::string& include : ListIncludes(entry.path(), platform)) {
            wrong.push_back(path + " includes <" + include + ">");
        }
    }
    EXPECT_GT(files, 500);
    EXPECT_THAT(wrong, testing::IsEmpty());
}

TEST(Includes, OnlyTheDataNamesAWorldByItsId) {
    const fs::path sources = PELROOK_SOURCE_DIR;
    const std::regex worldId(R"re("(w\d\d|worldVillage)")re");
    std::vector<std::string> naming;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string path = fs::relative(entry.path(), sources).generic_string();
        if (!entry.is_regular_file() || path.starts_with("data/")) continue;
        std::ifstream stream(entry.path());
        int number = 0;
        for (std::string line; std::getline(stream, line);) {
            ++number;
            if (std::regex_search(line, worldId)) naming.push_back(fmt::format("{}:{}: {}", path, number, line));
        }
    }
    EXPECT_THAT(naming, testing::IsEmpty());
}

}  // namespace
}  // namespace pelrook
