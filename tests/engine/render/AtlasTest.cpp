#include "engine/render/textures/Atlas.h"

#include <random>

#include "engine/render/textures/CutsAhead.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

// Keeps the texels that are written and copied, so that a test can see what a picture's place holds.
class CountingStore : public TextureStore {
public:
    TextureId Create(int width, int height) override {
        _textures[++_lastId] = Bitmap::Blank(width, height);
        _peakBytes = std::max(_peakBytes, Bytes());
        return _lastId;
    }
    void Write(TextureId texture, int left, int top, const Bitmap& bitmap) override {
        Bitmap& target = _textures.at(texture);
        for (int y = 0; y < bitmap.Height; ++y) {
            std::ranges::copy_n(&bitmap.At(0, y), bitmap.Width, &target.At(left, top + y));
        }
        _written[texture] += static_cast<size_t>(bitmap.Width) * bitmap.Height;
    }
    void Copy(TextureId from, TextureId to, std::span<const Move> moves) override {
        EXPECT_NE(from, to) << "A texture cannot be read and written by one copy";
        const Bitmap& source = _textures.at(from);
        Bitmap& target = _textures.at(to);
        const auto within = [](const Bitmap& bitmap, glm::ivec2 corner, glm::ivec2 size) {
            return glm::all(glm::greaterThanEqual(corner, glm::ivec2(0))) && corner.x + size.x <= bitmap.Width &&
                   corner.y + size.y <= bitmap.Height;
        };
        for (const Move& move : moves) {
            ASSERT_TRUE(within(source, move.From, move.Size) && within(target, move.To, move.Size));
            for (int y = 0; y < move.Size.y; ++y) {
                std::ranges::copy_n(&source.At(move.From.x, move.From.y + y), move.Size.x,
                                    &target.At(move.To.x, move.To.y + y));
            }
            _copied += static_cast<size_t>(move.Size.x) * move.Size.y;
        }
    }
    void Free(TextureId texture) override { EXPECT_EQ(_textures.erase(texture), 1u); }

    // Texels.
    size_t Copied() const { return _copied; }
    size_t WrittenTo(TextureId texture) const { return _written.contains(texture) ? _written.at(texture) : 0; }

    // The texel under texture coordinates.
    Bitmap::Pixel At(const Atlas::Region& region, Vec2 fraction) const {
        const Bitmap& texture = _textures.at(region.Texture);
        const Vec2 texel = region.Coordinates.At(fraction) * Vec2(texture.Width, texture.Height);
        return texture.At(static_cast<int>(texel.x), static_cast<int>(texel.y));
    }

    const std::map<TextureId, Bitmap>& Textures() const { return _textures; }

    size_t Bytes() const {
        size_t sum = 0;
        for (const auto& [texture, bitmap] : _textures) sum += sizeof(Bitmap::Pixel) * bitmap.Pixels.size();
        return sum;
    }
    // The most held as a texture was made, since the last reset.
    size_t PeakBytes() const { return _peakBytes; }
    void ResetPeak() { _peakBytes = 0; }

private:
    std::map<TextureId, Bitmap> _textures;
    std::map<TextureId, size_t> _written;
    size_t _copied = 0;
    size_t _peakBytes = 0;
    TextureId _lastId = 0;
};

class AtlasTest : public EngineTest {
protected:
    static constexpr int Side = Atlas::FirstSheetSide;
    const glm::ivec2 Largest{Atlas::LargestSheetSide / 2, Atlas::LargestSheetSide};

    Atlas::Region Use(uint64_t key, int side, float scale = 1) {
        const auto make = [&] {
            ++Loads;
            Bitmap bitmap = Bitmap::Blank(side, side);
            std::ranges::fill(bitmap.Pixels, ColorOf(key));
            return bitmap;
        };
        return Pictures.Find(key, make, static_cast<float>(side) * scale * static_cast<float>(side) * scale);
    }

    static Bitmap::Pixel ColorOf(uint64_t key) {
        return {static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8), 7, 255};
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
    EXPECT_LT(Store.PeakBytes(), 2 * empty) << "The sheet was held twice";
    EXPECT_GT(Store.Copied(), 0u);
    Loads = 0;
    const Atlas::Region moved = Use(0, 200);
    EXPECT_EQ(Loads, 0) << "A picture drawn lately was read again";
    EXPECT_EQ(moved.Texture, Pictures.White().Texture);
    EXPECT_NEAR(moved.Coordinates.Width(), drawn.Width(), 1e-6f);
    EXPECT_NEAR(moved.Coordinates.Height(), drawn.Height(), 1e-6f);
    for (const uint64_t each : {uint64_t{0}, uint64_t{100}, key - 1}) {
        const Atlas::Region region = Use(each, 200);
        for (const Vec2 fraction : {Vec2(0.01f), Vec2(0.5f), Vec2(0.99f)}) {
            EXPECT_EQ(Store.At(region, fraction), ColorOf(each)) << "Picture " << each << " at " << fraction.x;
        }
    }
    EXPECT_EQ(Store.At(Pictures.White(), Vec2(0.5f)), (Bitmap::Pixel{255, 255, 255, 255}));
    EXPECT_EQ(Use(key, 200).Texture, moved.Texture) << "The picture that overflowed is not on the sheet";
    EXPECT_EQ(Loads, 1);
    Use(1, 200);
    EXPECT_EQ(Loads, 2) << "A picture not drawn lately was kept";
}

// Letters are grey pictures, and making one with an outline costs far more than storing it again.
TEST_F(AtlasTest, AGreyPictureThatTheSheetGaveUpIsStoredAgainWithoutBeingMadeAgain) {
    const auto grey = [](uint8_t value) { return Bitmap::Pixel{value, value, value, value}; };
    int made = 0;
    const auto use = [&](uint8_t value) {
        const auto make = [&] {
            ++made;
            Bitmap bitmap = Bitmap::Blank(200, 200);
            std::ranges::fill(bitmap.Pixels, grey(value));
            return bitmap;
        };
        return Pictures.Find(value, make, 200 * 200);
    };
    use(40);
    use(90);
    EndFrames(Atlas::KeptFrames);
    const TextureId sheet = Pictures.White().Texture;
    for (uint64_t key = 100; Use(key, 200).Texture == sheet; ++key) {
    }
    Pictures.EndFrame();

    const size_t written = Store.WrittenTo(sheet);
    const Atlas::Region again = use(40);
    EXPECT_GT(Store.WrittenTo(sheet), written) << "The sheet kept the picture";
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Store.At(again, Vec2(0.5f)), grey(40));
}

// The old sheet and the new one are held together for the copy, and the big pictures that the frame did not draw are
// not held beside them.
TEST_F(AtlasTest, AGrowingSheetFreesTheBigPicturesThatItsFrameDidNotDraw) {
    const size_t empty = Store.Bytes();
    Use(1, 1500);
    const size_t idlePicture = Store.Bytes() - empty;
    Pictures.EndFrame();
    const TextureId first = Pictures.White().Texture;
    const Atlas::Region drawn = Use(2, 1500);
    uint64_t key = 10;
    while (Use(key, 500).Texture == first) ++key;
    const size_t before = Store.Bytes();
    Store.ResetPeak();
    Pictures.EndFrame();

    EXPECT_EQ(Pictures.SheetSize(), glm::ivec2(Side, 2 * Side));
    EXPECT_LE(Store.PeakBytes(), before - idlePicture + 2 * sizeof(Bitmap::Pixel) * Side * Side);
    Loads = 0;
    EXPECT_EQ(Use(2, 1500).Texture, drawn.Texture);
    EXPECT_EQ(Loads, 0) << "The big picture that the frame drew was read again";
    Use(1, 1500);
    EXPECT_EQ(Loads, 1);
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

// A cut made the plain way, a whole level at a time: the picture padded, each level halved from the one above with odd
// sizes rounding up, and each kept level copied with a rim that repeats its edge.
std::vector<Bitmap> PlainLevels(const Bitmap& picture, Bitmap::Margins margins, size_t count, size_t sharpest) {
    Bitmap level = picture.Padded(margins);
    std::vector<Bitmap> levels;
    for (size_t index = 0; index < count; ++index) {
        const auto at = [&](int x, int y) {
            return level.At(std::clamp(x, 0, level.Width - 1), std::clamp(y, 0, level.Height - 1));
        };
        if (index >= sharpest) {
            Bitmap& rimmed = levels.emplace_back(Bitmap::Blank(level.Width + 2, level.Height + 2));
            for (int y = 0; y < rimmed.Height; ++y) {
                for (int x = 0; x < rimmed.Width; ++x) rimmed.At(x, y) = at(x - 1, y - 1);
            }
        }
        Bitmap half = Bitmap::Blank((level.Width + 1) / 2, (level.Height + 1) / 2);
        for (int y = 0; y < half.Height; ++y) {
            for (int x = 0; x < half.Width; ++x) {
                for (const auto channel :
                     {&Bitmap::Pixel::R, &Bitmap::Pixel::G, &Bitmap::Pixel::B, &Bitmap::Pixel::A}) {
                    const int sum = at(2 * x, 2 * y).*channel + at(2 * x + 1, 2 * y).*channel +
                                    at(2 * x, 2 * y + 1).*channel + at(2 * x + 1, 2 * y + 1).*channel;
                    half.At(x, y).*channel = static_cast<uint8_t>((sum + 2) / 4);
                }
            }
        }
        level = std::move(half);
    }
    return levels;
}

// Made in slices of any size, from a picture in memory or from a file, a cut holds the levels of the plain way, with
// transparent margins where the sprite was trimmed; some sizes are odd, and some levels are only a step to smaller
// ones.
TEST_F(AtlasTest, ACutMadeASliceAtATimeHoldsTheLevelsOfTheWholePicture) {
    std::mt19937 random(7);
    const auto picture = [&](int width, int height) {
        Bitmap bitmap = Bitmap::Blank(width, height);
        for (Bitmap::Pixel& pixel : bitmap.Pixels)
            pixel = std::bit_cast<Bitmap::Pixel>(static_cast<uint32_t>(random()));
        return bitmap;
    };
    const Sprite trimmed{.Path = "UI/trimmed",
                         .File = DataFolder / "trimmed.png",
                         .Bounds = {{0, 0}, {40, 33}},
                         .Content = {{3, 0}, {40, 29}}};
    Bitmap straight = picture(37, 29);
    straight.Save(trimmed.File);
    const Bitmap loaded = Bitmap::Load(trimmed.File);

    struct Case {
        Bitmap Picture;
        Bitmap::Margins Margins;
        float PixelArea;
        float PixelsPerTexel;
        size_t Sharpest;
    };
    const std::vector<Case> cases{
        {picture(1, 1), {2, 2, 2, 2}, 1, 1, 0},
        {picture(33, 17), {}, 33 * 17, 1, 0},
        {picture(130, 9), {2, 0, 0, 2}, 130 * 9, 1, 0},
        {picture(64, 64), {}, 64 * 64 / 16, 0.25f, 2},
        {picture(99, 101), {2, 2, 2, 2}, 99 * 101 / 4, 0.5f, 1},
        {loaded, {2, 0, 0, 2}, 37 * 29 / 4, 0.5f, 1},
    };
    for (const size_t slice : {size_t{1}, size_t{37}, SIZE_MAX}) {
        for (size_t index = 0; index < cases.size(); ++index) {
            const Case& sample = cases[index];
            const bool isFile = index + 1 == cases.size();
            SCOPED_TRACE(testing::Message() << "case " << index << ", slices of " << slice);
            std::optional<Atlas::Cutting> cutting;
            if (isFile) {
                cutting.emplace(trimmed, sample.PixelArea, sample.PixelsPerTexel);
            } else {
                cutting.emplace(sample.Picture, sample.Margins, sample.PixelArea, sample.PixelsPerTexel);
            }
            int slices = 1;
            for (; !cutting->Advance(slice); ++slices) ASSERT_LT(slices, 100000);
            if (slice == 1 && sample.Picture.Width > 1) {
                EXPECT_GT(slices, 10) << "It was not cut in slices";
            }
            const Atlas::Cut cut = cutting->Take();

            EXPECT_EQ(cut.Sharpest, sample.Sharpest);
            std::vector<Bitmap> expected = PlainLevels(sample.Picture, sample.Margins, cut.LevelCount, cut.Sharpest);
            ASSERT_EQ(cut.Levels.size(), expected.size());
            for (size_t level = 0; level < expected.size(); ++level) {
                EXPECT_EQ(cut.Levels[level].first.Width, expected[level].Width);
                EXPECT_TRUE(cut.Levels[level].first.Pixels == expected[level].Pixels) << "level " << level;
            }
        }
    }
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

    EXPECT_TRUE(Pictures.Reserve(red, 32 * 32));
    EXPECT_FALSE(Pictures.Reserve(red, 32 * 32)) << "A picture on its way was asked for again";
    EXPECT_FALSE(Pictures.Reserve(lost, 1)) << "A file that gives no size was left to the reader";
    EXPECT_EQ(Pictures.Find(red, 32 * 32).Texture, Pictures.White().Texture) << "A room was drawn before its texels";
    EndFrames(1);
    Pictures.Place(red, Atlas::CutSprite(red, 32 * 32, 1));
    EXPECT_GT(Pictures.Find(red, 32 * 32).Coordinates.Width(), 0);
    Pictures.Find(lost, 1);
    EXPECT_FALSE(Pictures.IsLacking());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("lost.png")));
}

// Pictures read on another thread come in whatever order and at whatever moment it finishes them, between frames that
// draw pictures of their own. Where each lands, and so what its filtered edges meet, depends only on what was asked
// for and drawn, in which order: on the shared sheet and in textures of their own, whether a picture's cut comes before
// it is drawn, after it was read where drawn, or not at all.
TEST_F(AtlasTest, PicturesLandWhereTheyWereAskedForWhenEverTheirCutsCome) {
    std::mt19937 random(11);
    std::vector<Sprite> sprites;
    const std::vector<glm::ivec2> sizes{{60, 40}, {33, 91}, {128, 20}, {17, 17}, {700, 700}};
    for (size_t index = 0; index < sizes.size(); ++index) {
        Bitmap bitmap = Bitmap::Blank(sizes[index].x, sizes[index].y);
        for (Bitmap::Pixel& pixel : bitmap.Pixels) pixel = {static_cast<uint8_t>(random()), 90, 30, 255};
        const std::filesystem::path file = DataFolder / fmt::format("picture{}.png", index);
        bitmap.Save(file);
        const Vec2 size(sizes[index]);
        // Some were trimmed on one side or two, which gives their levels soft edges there.
        const Rect bounds{{index % 2 ? -3.0f : 0.0f, 0}, {size.x, size.y + static_cast<float>(index)}};
        sprites.push_back({.Path = fmt::format("UI/picture{}", index),
                           .File = file,
                           .Bounds = bounds,
                           .Content = {{0, 0}, size},
                           .Index = static_cast<int>(index)});
    }
    const auto areaOf = [](const Sprite& sprite) { return sprite.Content.Width() * sprite.Content.Height(); };
    std::vector<Atlas::Cut> cuts;
    for (const Sprite& sprite : sprites) cuts.push_back(Atlas::CutSprite(sprite, areaOf(sprite), 1));
    // The one drawn in the first frame is read there where its cut is late. The others' files keep only the start that
    // gives their size, so that one read where drawn is reported.
    constexpr size_t DrawnFirst = 3;
    for (size_t index = 0; index < sprites.size(); ++index) {
        if (index != DrawnFirst) std::filesystem::resize_file(sprites[index].File, 40);
    }

    // When each cut comes: before the first frame, after it, or after the last.
    struct Reader {
        const char* Name;
        std::vector<int> Moments;
    };
    const auto pack = [&](const Reader& reader, CountingStore& store) {
        Atlas atlas(store);
        std::vector<Atlas::Region> regions;
        const auto finish = [&](int moment, bool isBackwards) {
            for (size_t each = 0; each < sprites.size(); ++each) {
                const size_t index = isBackwards ? sprites.size() - 1 - each : each;
                if (reader.Moments[index] == moment) atlas.Place(sprites[index], cuts[index]);
            }
        };
        const auto draw = [&](uint64_t key, int side) {
            regions.push_back(atlas.Find(
                key, [&] { return Bitmap::Blank(side, side); }, 400));
        };
        for (const Sprite& sprite : sprites) EXPECT_TRUE(atlas.Reserve(sprite, areaOf(sprite)));
        finish(0, false);
        draw(1, 23);
        regions.push_back(atlas.Find(sprites[DrawnFirst], areaOf(sprites[DrawnFirst])));
        atlas.EndFrame();
        finish(1, true);
        draw(2, 50);
        atlas.EndFrame();
        for (const Sprite& sprite : sprites) regions.push_back(atlas.Find(sprite, areaOf(sprite)));
        finish(2, false);
        return regions;
    };

    const Reader inOrder{"in order, at once", {0, 0, 0, 0, 0}};
    CountingStore expectedStore;
    const std::vector<Atlas::Region> expected = pack(inOrder, expectedStore);
    for (const Reader& reader : {Reader{"backwards, after a frame", {1, 1, 1, 1, 1}},
                                 Reader{"mixed, one only after it was read where drawn", {1, 0, 1, 2, 0}}}) {
        SCOPED_TRACE(reader.Name);
        CountingStore store;
        const std::vector<Atlas::Region> regions = pack(reader, store);
        ASSERT_EQ(regions.size(), expected.size());
        for (size_t index = 0; index < regions.size(); ++index) {
            EXPECT_EQ(regions[index].Texture, expected[index].Texture) << index;
            EXPECT_EQ(regions[index].Coordinates.Min, expected[index].Coordinates.Min) << index;
            EXPECT_EQ(regions[index].Coordinates.Max, expected[index].Coordinates.Max) << index;
        }
        ASSERT_EQ(store.Textures().size(), expectedStore.Textures().size());
        for (const auto& [texture, bitmap] : expectedStore.Textures()) {
            EXPECT_TRUE(store.Textures().at(texture).Pixels == bitmap.Pixels) << "texture " << texture;
        }
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "A picture whose cut came was read where drawn";
}

// A frame's new pictures, cut side by side once it is built, land where they would have landed read one by one as
// they were drawn, and each region that the frame was built with holds its picture before the frame is drawn. One
// that cannot be read keeps the room taken for it, transparent in that frame, and is reported once. So it is too for
// pictures cut whole before the frame: the frame writes from each the levels that it drew, no others.
TEST_F(AtlasTest, NewPicturesCutSideBySideLandAsIfReadWhereDrawn) {
    std::mt19937 random(5);
    std::vector<Sprite> sprites;
    for (const auto& [width, height, isTrimmed] : std::vector<std::tuple<int, int, bool>>{
             {90, 70, true}, {31, 45, false}, {700, 700, false}, {12, 130, true}, {40, 40, false}}) {
        Bitmap bitmap = Bitmap::Blank(width, height);
        for (Bitmap::Pixel& pixel : bitmap.Pixels) pixel = {static_cast<uint8_t>(random()), 50, 200, 255};
        const auto index = static_cast<int>(sprites.size());
        const std::filesystem::path file = DataFolder / fmt::format("new{}.png", index);
        bitmap.Save(file);
        const Rect content{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
        sprites.push_back({.Path = fmt::format("UI/new{}", index),
                           .File = file,
                           .Bounds = isTrimmed ? Rect{{-4, -4}, content.Max + 4.0f} : content,
                           .Content = content,
                           .Index = index});
    }
    // Its header stays whole, so that its room is taken, and its pixels are lost.
    std::filesystem::resize_file(sprites.back().File, 60);
    // Drawn at their own size, smaller, and the first again, larger; the one that cannot be read last.
    const std::vector<std::pair<size_t, float>> draws{{0, 1}, {1, 0.4f}, {2, 0.3f}, {3, 1}, {0, 2}, {4, 1}};
    const auto build = [&](Atlas& atlas) {
        std::vector<Atlas::Region> regions;
        atlas.Find(
            7, [] { return Bitmap::Blank(20, 20); }, 400);
        for (const auto& [index, scale] : draws) {
            const Vec2 size = sprites[index].Content.Size() * scale;
            regions.push_back(atlas.Find(sprites[index], size.x * size.y));
        }
        return regions;
    };

    CountingStore oneByOneStore;
    Atlas oneByOne(oneByOneStore);
    const std::vector<Atlas::Region> expected = build(oneByOne);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("new4.png")));

    // The second is not found ahead, and the last cannot be cut ahead either.
    size_t writtenInTheFrame = 0;
    for (const bool isCutAhead : {false, true}) {
        SCOPED_TRACE(isCutAhead ? "cut ahead" : "cut in the frame");
        if (isCutAhead) {
            CutsAhead::Begin([&] {
                return std::vector<const Sprite*>{&sprites[4], &sprites[0], &sprites[2], &sprites[3]};
            });
        }
        CountingStore store;
        Atlas sideBySide(store);
        sideBySide.SetCuttingSideBySide(true);
        const std::vector<Atlas::Region> regions = build(sideBySide);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "A picture was read where drawn";
        sideBySide.CutNewPictures();
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("new4.png")));
        for (size_t draw = 0; draw + 1 < draws.size(); ++draw) {
            SCOPED_TRACE(testing::Message() << "draw " << draw);
            EXPECT_EQ(regions[draw].Texture, expected[draw].Texture);
            EXPECT_EQ(regions[draw].Coordinates.Min, expected[draw].Coordinates.Min);
            EXPECT_EQ(regions[draw].Coordinates.Max, expected[draw].Coordinates.Max);
            EXPECT_EQ(regions[draw].Reach.Min, expected[draw].Reach.Min);
            for (const Vec2 fraction : {Vec2(0.02f), Vec2(0.5f, 0.3f), Vec2(0.97f)}) {
                EXPECT_EQ(store.At(regions[draw], fraction), oneByOneStore.At(expected[draw], fraction)) << fraction.x;
            }
        }
        EXPECT_EQ(store.At(regions.back(), Vec2(0.5f)), (Bitmap::Pixel{0, 0, 0, 0}));
        // Of a cut made ahead, only the levels drawn were written.
        if (!isCutAhead) writtenInTheFrame = store.WrittenTo(regions[0].Texture);
        EXPECT_EQ(store.WrittenTo(regions[0].Texture), writtenInTheFrame);

        sideBySide.EndFrame();
        build(sideBySide);
        sideBySide.CutNewPictures();
        EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "A picture that cannot be read was reported again";
        CutsAhead::Forget();
    }
}

}  // namespace
}  // namespace pelrook
