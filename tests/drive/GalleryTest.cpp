#include <gmock/gmock.h>

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "drive/Verb.h"

namespace pelrook {
namespace {

bool IsPng(const std::filesystem::path& file) {
    constexpr char Signature[] = "\x89PNG\r\n\x1a\n";
    char start[8] = {};
    std::ifstream(file, std::ios::binary).read(start, sizeof start);
    return std::equal(start, start + 8, Signature);
}

// The smallest screen draws the same pages as playing size does, only much faster.
TEST(GalleryTest, SavesAsManyPicturesAsItCountsAndAllArePngs) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("pelrook-gallery-{}", getpid());
    std::filesystem::remove_all(folder);
    std::string arguments[] = {"pelrook-drive", "--size", "90x160", "gallery", folder.string()};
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
    for (const char* expected :
         {"screen-sample.png", "characters-01.png", "weapons-01.png", "icons-01.png", "effects-01-50ms.png",
          "effects-01-600ms.png", "world-w04-battle-9x21.png", "world-w00-map-9x16.png"}) {
        EXPECT_THAT(names, testing::Contains(expected));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pelrook
