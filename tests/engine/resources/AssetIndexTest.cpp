/*
 * Checks that an asset index read a piece at a time equals the one that AssetIndex reads whole.
 * The tests point both at the shipped folder or at an index.json written into the test's data
 * folder, then compare the two results entry by entry. Damaged texts go the other way: the reader
 * must throw on a first and a second attempt, and the whole read must refuse them too.
 */
#include "engine/resources/AssetIndex.h"

#include <gmock/gmock.h>

#include <fstream>

#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

using testing::HasSubstr;

class AssetIndexTest : public EngineTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a reader opens it. Each call replaces the file that the last one wrote.
    std::filesystem::path WriteIndex(const std::string& text) const {
        std::ofstream(DataFolder / "index.json") << text;
        return DataFolder;
    }

    // Read a piece at a time, with a deadline that has always passed: one entry a call.
    static std::unique_ptr<AssetIndex> ReadInPieces(const std::filesystem::path& folder, int& calls) {
        AssetIndexReader reader(folder);
        // The count starts at one so that it includes the last call, the one that returns true and
        // runs no increment.
        for (calls = 1; !reader.ReadUntil({}); ++calls) {
        }
        return reader.Take();
    }

    static void ExpectSame(const AssetIndex& read, const AssetIndex& whole) {
        EXPECT_EQ(read.Paths, whole.Paths);
        // A differing size ends this helper here, as the loop below indexes both stores by the
        // same number.
        ASSERT_EQ(read.SpriteStore.size(), whole.SpriteStore.size());
        for (size_t i = 0; i < read.SpriteStore.size(); ++i) {
            const Sprite& one = read.SpriteStore[i];
            const Sprite& other = whole.SpriteStore[i];
            EXPECT_EQ(std::tie(one.Path, one.File, one.Index), std::tie(other.Path, other.File, other.Index));
            EXPECT_EQ(std::tie(one.Bounds.Min, one.Bounds.Max, one.Content.Min, one.Content.Max, one.Slice),
                      std::tie(other.Bounds.Min, other.Bounds.Max, other.Content.Min, other.Content.Max, other.Slice));
            // Only the number of marks is compared; a mark's rotation is checked by the test that
            // writes one.
            EXPECT_EQ(one.Marks.size(), other.Marks.size());
            EXPECT_EQ(one.Polygons, other.Polygons);
        }
        // These loops walk the whole index, and at() throws for a path that the other lacks. Paths
        // that only the read one has would pass them, which is why the sizes are compared
        // afterwards. Sprites are matched by their index, since each AssetIndex points into its
        // own store.
        for (const auto& [path, sprite] : whole.Sprites) EXPECT_EQ(read.Sprites.at(path)->Index, sprite->Index);
        for (const auto& [path, clip] : whole.Clips) EXPECT_EQ(read.Clips.at(path).Seconds, clip.Seconds);
        for (const auto& [path, file] : whole.Files) EXPECT_EQ(read.Files.at(path).File, file.File);
        for (const auto& [path, file] : whole.Templates) EXPECT_EQ(read.Templates.at(path).File, file.File);
        EXPECT_EQ(read.Sprites.size(), whole.Sprites.size());
        EXPECT_EQ(read.Clips.size(), whole.Clips.size());
        EXPECT_EQ(read.Files.size(), whole.Files.size());
        EXPECT_EQ(read.Templates.size(), whole.Templates.size());
    }
};

TEST_F(AssetIndexTest, ReadInPiecesTheBakedIndexIsTheWholeOne) {
    int calls = 0;
    const std::unique_ptr<AssetIndex> read = ReadInPieces(Resources::Folder(), calls);
    const AssetIndex whole(Resources::Folder());
    ExpectSame(*read, whole);
    // A reader that took several entries in a call would still give the right index, so the count
    // of calls is what proves the pieces small.
    EXPECT_GT(calls, static_cast<int>(whole.SpriteStore.size() + whole.Templates.size()));
}

// Brackets, braces, commas and escaped quotes inside strings, lists that the game does not know, and space anywhere.
TEST_F(AssetIndexTest, TheWalkLeavesWhatStringsHoldToTheParser) {
    const std::filesystem::path folder = WriteIndex(R"( {
        "version" : 3, "notes": {"a": [1, "]"]},
        "sprites": [ {"paths": ["UI/a]b", "UI/c{d\"e,"], "file": "art/a.png", "pivot": [1, 2], "size": [4, 4],
                      "content": [0, 0, 4, 4], "marks": {"hand": [1, 1, 90]}, "polygons": [[[0, 0], [1, 0], [1, 1]]]},
                     {"paths": ["UI/plain"], "file": "art/b.png", "pivot": [0, 0], "size": [1, 1],
                      "content": [0, 0, 1, 1], "slice": [1, 1, 1, 1]} ],
        "unknown": [{"x": "]"}, 5],
        "clips": [{"path": "Music/song", "file": "music/song.ogg", "seconds": 1.5}],
        "files": [],
        "templates" :[{"path": "Scenes/Boot", "file": "templates/Scenes/Boot.xml"}]
    } )");
    int calls = 0;
    const std::unique_ptr<AssetIndex> read = ReadInPieces(folder, calls);
    ExpectSame(*read, AssetIndex(folder));
    // Both paths of the first entry lead to its one sprite. The keys are lower case whatever the
    // index wrote, the escaped quote is a plain one by now, and File has the folder put in front.
    EXPECT_EQ(read->Sprites.at("ui/c{d\"e,")->File, (folder / "art/a.png").string());
    EXPECT_EQ(read->Sprites.at("ui/a]b")->Marks.at(0).Rotation, 90);
    EXPECT_TRUE(read->Sprites.at("ui/plain")->IsSliced());
    EXPECT_EQ(read->Clips.at("music/song").Seconds, 1.5f);
}

TEST_F(AssetIndexTest, ADamagedIndexFailsAtEachCallAndNamesItsFolder) {
    // In turn: nothing at all, a list at the top, an end inside a list, a missing list, a second
    // object after the first, a bracket closed by a brace, a clip without seconds, a missing comma
    // and a string without its end.
    const char* texts[] = {
        "",
        "[]",
        R"({"sprites": [)",
        R"({"sprites": [], "clips": [], "files": []})",
        R"({"sprites": [], "clips": [], "files": [], "templates": []} {})",
        R"({"sprites": [{"paths": ["a"}], "clips": [], "files": [], "templates": []})",
        R"({"sprites": [], "clips": [{"path": "a", "file": "b"}], "files": [], "templates": []})",
        R"({"sprites": [] "clips": [], "files": [], "templates": []})",
        R"({"sprites": ["unended], "clips": [], "files": [], "templates": []})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The reader is made outside the try, so the failure has to come from reading and not from
        // construction.
        AssetIndexReader reader(WriteIndex(text));
        const auto readAll = [&] {
            while (!reader.ReadUntil({})) {
            }
        };
        // The second round uses the same reader, which must fail again rather than report a
        // finished index after its first error.
        for (int call = 0; call < 2; ++call) {
            try {
                readAll();
                ADD_FAILURE() << "read whole";
            } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), HasSubstr(DataFolder.string() + " are missing or damaged: "));
            }
        }
        EXPECT_THROW(AssetIndex{DataFolder}, std::runtime_error);
    }
}

}  // namespace
}  // namespace pelrook
