#include "engine/render/textures/Atlas.h"

#include "support/EngineTest.h"

namespace pelrook {
namespace {

class CountingStore : public TextureStore {
public:
    TextureId Create(int width, int height) override {
        _bytes[++_lastId] = sizeof(Bitmap::Pixel) * width * height;
        return _lastId;
    }
    void Write(TextureId texture, int, int, const Bitmap& bitmap) override {
        EXPECT_TRUE(_bytes.contains(texture));
        _written[texture] += static_cast<size_t>(bitmap.Width) * bitmap.Height;
    }
    void Copy(TextureId from, TextureId to, std::span<const Move> moves) override {
        EXPECT_GE(_bytes.at(to), _bytes.at(from));
        size_t texels = 0;
        for (const Move& move : moves) texels += static_cast<size_t>(move.Size.x) * move.Size.y;
        EXPECT_LE(sizeof(Bitmap::Pixel) * texels, _bytes.at(from));
        _copied += texels;
    }
    void Free(TextureId texture) override { EXPECT_EQ(_bytes.erase(texture), 1u); }

    // Texels.
    size_t Copied() const { return _copied; }
    size_t WrittenTo(TextureId texture) const { return _written.contains(texture) ? _written.at(texture) : 0; }

    size_t Bytes() const {
        size_t sum = 0;
        for (const auto& [texture, bytes] : _bytes) sum += bytes;
        return sum;
    }

private:
    std::map<TextureId, size_t> _bytes;
    std::map<TextureId, size_t> _written;
    size_t _copied = 0;
    TextureId _lastId = 0;
};

class AtlasTest : public EngineTest {
protected:
    static constexpr int Side = Atlas::FirstSheetSide;
    const glm::ivec2 Largest{Atlas::LargestSheetSide / 2, Atlas::LargestSheetSide};

    Atlas::Region Use(uint64_t key, int side, float scale = 1) {
        const auto make = [&] {
            ++Loads;
            return Bitmap::Blank(side, side);
        };
        return Pictures.Find(key, make, static_cast<float>(side) * scale * static_cast<float>(side) * scale);
    }

    void EndFrames(int count) {
        for (int i = 0; i < count; ++i) Pictures.EndFrame();
    }

    CountingStore Store;
    Atlas Pictures{Store};
    int Loads = 0;
};

TEST_F(AtlasTest, ChoosesTheLevelWithOneToTwoTexelsAPixel) {
    for (const auto& [scale, texels] :
         {std::pair{3.0f, 256}, {0.52f, 256}, {0.5f, 128}, {0.375f, 128}, {0.2f, 64}, {0.0f, 16}}) {
        EXPECT_NEAR(Use(1, 256, scale).Coordinates.Width() * static_cast<float>(Pictures.SheetSize().x), texels, 0.01f)
            << scale;
    }
    EXPECT_EQ(Loads, 1);
}

TEST_F(AtlasTest, LoadsNoMoreDetailThanTheScreenNeedsUntilAPictureIsDrawnBigger) {
    Pictures.SetScreenDetail(0.5f);
    const size_t empty = Store.Bytes();
    const auto texels = [&](float scale) {
        return Use(1, 1024, scale).Coordinates.Width() * static_cast<float>(Pictures.SheetSize().x);
    };
    EXPECT_NEAR(texels(0), 64, 0.01f);
    EXPECT_LT(Store.Bytes() - empty, size_t{1024} * 1024 * sizeof(Bitmap::Pixel)) << "The whole picture was stored";
    EXPECT_NEAR(texels(0.5f), 512, 0.01f);
    EXPECT_EQ(Loads, 1) << "A picture growing to its size on this screen was read again";

    EXPECT_GT(Use(1, 1024, 1).Coordinates.Width(), 0.99f) << "The whole picture is in a texture of its own";
    EXPECT_EQ(Loads, 2);
}

TEST_F(AtlasTest, PicturesOfMixedSizesFillMostOfTheSheetBeforeItOverflows) {
    const TextureId sheet = Pictures.White().Texture;
    uint64_t key = 0;
    while (Use(key, 16 + static_cast<int>(key * 37 % 180)).Texture == sheet) ++key;
    const glm::dvec2 size = Pictures.SheetSize();
    EXPECT_GT(static_cast<double>(Store.WrittenTo(sheet)) / (size.x * size.y), 0.75) << key << " pictures";
}

TEST_F(AtlasTest, AFullSheetGrowsAndKeepsWhatItHolds) {
    const size_t empty = Store.Bytes();
    const TextureId first = Pictures.White().Texture;
    const Rect kept = Use(0, 500).Coordinates;
    uint64_t key = 1;
    while (Use(key, 500).Texture == first) ++key;
    EXPECT_GE(key, 2u);

    Pictures.EndFrame();
    EXPECT_EQ(Pictures.SheetSize(), glm::ivec2(Side, 2 * Side));
    Loads = 0;
    const Atlas::Region moved = Use(0, 500);
    EXPECT_EQ(Loads, 0) << "A picture on the sheet was read again";
    EXPECT_EQ(moved.Texture, Pictures.White().Texture);
    EXPECT_NEAR(moved.Coordinates.Max.x, kept.Max.x, 1e-6f);
    EXPECT_NEAR(moved.Coordinates.Max.y, kept.Max.y / 2, 1e-6f);
    EXPECT_EQ(Use(key, 500).Texture, moved.Texture) << "The picture that overflowed stayed on its own";
    EXPECT_EQ(Loads, 1);
    EXPECT_EQ(Store.Bytes() - empty, sizeof(Bitmap::Pixel) * Side * Side);
}

TEST_F(AtlasTest, AFullSheetGivesUpWhatWasNotDrawnLatelyAndKeepsTheRestWhereItLooks) {
    const TextureId first = Pictures.White().Texture;
    const size_t empty = Store.Bytes();
    for (uint64_t key = 1; key <= 12; ++key) Use(key, 200);
    EndFrames(Atlas::KeptFrames);
    const Rect drawn = Use(0, 200).Coordinates;
    uint64_t key = 100;
    while (Use(key, 200).Texture == first) ++key;
    Pictures.EndFrame();

    EXPECT_EQ(Pictures.SheetSize(), glm::ivec2(Atlas::FirstSheetSide)) << "The sheet grew";
    EXPECT_EQ(Store.Bytes(), empty);
    EXPECT_NE(Pictures.White().Texture, first);
    EXPECT_GT(Store.Copied(), 0u);
    Loads = 0;
    const Atlas::Region moved = Use(0, 200);
    EXPECT_EQ(Loads, 0) << "A picture drawn lately was read again";
    EXPECT_EQ(moved.Texture, Pictures.White().Texture);
    EXPECT_NEAR(moved.Coordinates.Width(), drawn.Width(), 1e-6f);
    EXPECT_NEAR(moved.Coordinates.Height(), drawn.Height(), 1e-6f);
    EXPECT_EQ(Use(key, 200).Texture, moved.Texture) << "The picture that overflowed is not on the sheet";
    EXPECT_EQ(Loads, 1);
    Use(1, 200);
    EXPECT_EQ(Loads, 2) << "A picture not drawn lately was kept";
}

// Growing both sides at once would take four times the room each time, most of it never used.
TEST_F(AtlasTest, TheSheetGrowsOneSideAtATime) {
    const std::vector<glm::ivec2> expected{{Side, Side}, {Side, 2 * Side}, {2 * Side, 2 * Side}, {2 * Side, 4 * Side}};
    const Rect kept = Use(0, 500).Coordinates;
    std::vector<glm::ivec2> sizes;
    for (uint64_t key = 1; Pictures.SheetSize() != Largest; ++key) {
        Use(key, 500);
        Pictures.EndFrame();
        if (sizes.empty() || sizes.back() != Pictures.SheetSize()) sizes.push_back(Pictures.SheetSize());
    }
    EXPECT_EQ(sizes, expected);
    Loads = 0;
    const Rect moved = Use(0, 500).Coordinates;
    EXPECT_EQ(Loads, 0);
    EXPECT_NEAR(moved.Min.x, kept.Min.x / 2, 1e-6f);
    EXPECT_NEAR(moved.Max.y, kept.Max.y / 4, 1e-6f);
    EXPECT_EQ(Pictures.TextureBytes(), Store.Bytes());
}

TEST_F(AtlasTest, BigPicturesStayWithinTheBudgetAndGoWhenIdle) {
    for (int scene = 1; scene <= 8; ++scene) {
        Use(0, 700);
        Use(scene, 1500);
        Pictures.EndFrame();
        ASSERT_LE(Store.Bytes(), Atlas::BudgetBytes);
    }
    EXPECT_EQ(Loads, 9) << "The picture in constant use was loaded again";

    EndFrames(Atlas::IdleFrames);
    const size_t sheet = sizeof(Bitmap::Pixel) * Pictures.SheetSize().x * Pictures.SheetSize().y;
    EXPECT_EQ(Store.Bytes(), sheet);
    EXPECT_EQ(Pictures.TextureBytes(), sheet);
    EXPECT_NE(Use(1, 1500).Texture, 0u);
}

TEST_F(AtlasTest, AFullSheetOfTheLargestSizeOverflowsForTheFrameAndThenKeepsWhatWasDrawnLast) {
    uint64_t key = 0;
    while (Pictures.SheetSize() != Largest) {
        Use(key++, 500);
        Pictures.EndFrame();
    }
    const size_t empty = Store.Bytes();
    const TextureId sheet = Pictures.White().Texture;
    // All of it drawn lately, and the last growth's half in the last frame.
    EndFrames(200);
    const uint64_t latest = key;
    while (Use(key, 500).Texture == sheet) ++key;
    EXPECT_EQ(Use(0, 500).Texture, sheet);

    Pictures.EndFrame();
    EXPECT_EQ(Pictures.SheetSize(), Largest);
    Loads = 0;
    for (uint64_t each = latest; each < key; ++each) EXPECT_EQ(Use(each, 500).Texture, Pictures.White().Texture);
    EXPECT_EQ(Loads, 0) << "A picture drawn last was read again";
    EXPECT_EQ(Use(key, 500).Texture, Pictures.White().Texture);
    EXPECT_EQ(Use(1, 500).Texture, Pictures.White().Texture);
    EXPECT_EQ(Loads, 2);
    EXPECT_EQ(Store.Bytes(), empty);
}

TEST_F(AtlasTest, AnUnreadableSpriteIsReportedOnce) {
    const Sprite sprite{.Path = "UI/lost", .File = DataFolder / "lost.png"};
    Pictures.Find(sprite, 1);
    Pictures.Find(sprite, 1);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("lost.png")));
}

// Where the frames and the reading share a thread, a new picture is read by another's hand between frames: the frame
// that lacks it says so and lists it, and it shows once its cut is placed. One that the reader could not read is read
// where it is drawn, which reports it.
TEST_F(AtlasTest, ReadingAheadLeavesANewPictureToTheReaderAndShowsItOncePlaced) {
    Bitmap opaque = Bitmap::Blank(32, 32);
    for (Bitmap::Pixel& pixel : opaque.Pixels) pixel = {200, 40, 10, 255};
    opaque.Save(DataFolder / "red.png");
    const Sprite red{.Path = "UI/red", .File = DataFolder / "red.png", .Index = 1};
    const Sprite lost{.Path = "UI/lost", .File = DataFolder / "lost.png", .Index = 2};
    Pictures.SetReadingAhead(true);
    const size_t written = Store.WrittenTo(Pictures.White().Texture);

    EXPECT_EQ(Pictures.Find(red, 32 * 32).Texture, Pictures.White().Texture);
    EXPECT_EQ(Pictures.Find(lost, 1).Texture, Pictures.White().Texture);
    EXPECT_TRUE(Pictures.IsLacking());
    EXPECT_THAT(Pictures.Unread(), testing::ElementsAre(std::pair<const Sprite*, float>(&red, 32 * 32),
                                                        std::pair<const Sprite*, float>(&lost, 1)));
    EXPECT_EQ(Store.WrittenTo(Pictures.White().Texture), written) << "The frame read a picture itself";
    EXPECT_FALSE(Pictures.IsWaiting()) << "A picture that is there is not one that has yet to arrive";
    EndFrames(1);
    EXPECT_FALSE(Pictures.IsLacking());

    Pictures.Place(red, Atlas::CutSprite(red, 32 * 32, 1));
    Pictures.ReadWhereDrawn(lost);
    EXPECT_GT(Pictures.Find(red, 32 * 32).Coordinates.Width(), 0);
    Pictures.Find(lost, 1);
    EXPECT_FALSE(Pictures.IsLacking());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("lost.png")));
}

}  // namespace
}  // namespace pelrook
