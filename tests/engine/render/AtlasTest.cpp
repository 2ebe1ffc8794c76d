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
    void Write(TextureId texture, int, int, const Bitmap&) override { EXPECT_TRUE(_bytes.contains(texture)); }
    void Free(TextureId texture) override { EXPECT_EQ(_bytes.erase(texture), 1u); }

    size_t Bytes() const {
        size_t sum = 0;
        for (const auto& [texture, bytes] : _bytes) sum += bytes;
        return sum;
    }

private:
    std::map<TextureId, size_t> _bytes;
    TextureId _lastId = 0;
};

class AtlasTest : public EngineTest {
protected:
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
    for (const auto& [scale, texels] : {std::pair{3.0f, 256}, {0.5f, 256}, {0.375f, 128}, {0.2f, 64}, {0.0f, 16}}) {
        EXPECT_NEAR(Use(1, 256, scale).Coordinates.Width() * Atlas::SheetSide, texels, 0.01f) << scale;
    }
    EXPECT_EQ(Loads, 1);
}

TEST_F(AtlasTest, BigPicturesStayWithinTheBudgetAndGoWhenIdle) {
    const size_t empty = Store.Bytes();
    for (int scene = 1; scene <= 8; ++scene) {
        Use(0, 700);
        Use(scene, 1500);
        Pictures.EndFrame();
        ASSERT_LE(Store.Bytes(), Atlas::BudgetBytes);
    }
    EXPECT_EQ(Loads, 9) << "The picture in constant use was loaded again";

    EndFrames(Atlas::IdleFrames);
    EXPECT_EQ(Store.Bytes(), empty);
    EXPECT_EQ(Pictures.TextureBytes(), empty);
    EXPECT_NE(Use(1, 1500).Texture, 0u);
}

TEST_F(AtlasTest, AFullSheetOverflowsForTheFrameAndThenStartsAfresh) {
    const size_t empty = Store.Bytes();
    const TextureId sheet = Pictures.White().Texture;
    EndFrames(200);
    uint64_t key = 0;
    while (Use(key, 500).Texture == sheet) ++key;
    EXPECT_GT(key, 35u);

    Pictures.EndFrame();
    Loads = 0;
    EXPECT_EQ(Use(key, 500).Texture, sheet);
    EXPECT_EQ(Use(0, 500).Texture, sheet);
    EXPECT_EQ(Loads, 2);
    EXPECT_EQ(Store.Bytes(), empty);
}

TEST_F(AtlasTest, AnUnreadableSpriteIsReportedOnce) {
    const Sprite sprite{.Path = "UI/lost", .File = DataFolder / "lost.png"};
    Pictures.Find(sprite, 1);
    Pictures.Find(sprite, 1);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("lost.png")));
}

}  // namespace
}  // namespace pelrook
