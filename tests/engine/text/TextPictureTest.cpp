#include "support/PictureTest.h"

namespace pelrook {
namespace {

using TextPictureTest = PictureTest;

constexpr Bitmap::Pixel Gold{0xff, 0xc5, 0x3d, 0xff};
constexpr Bitmap::Pixel Ink{0x33, 0x20, 0x3f, 0xff};

TEST_F(TextPictureTest, NoOutlineCoversANeighboursFace) {
    const auto facePixels = [&](const char* material) {
        ShowOnCanvas(fmt::format("<Text name='T' Font='Fonts &amp; Materials/{}' Size='200' Color='gold' Text='HMH'/>",
                                 material));
        EXPECT_EQ(Drawing.Stats().DrawCalls, 1);
        return std::ranges::count(Picture.Pixels, Gold);
    };
    const auto plain = facePixels("Plain");
    EXPECT_GT(plain, 3000);
    EXPECT_NEAR(facePixels("Title"), plain, static_cast<double>(plain) / 50);
    EXPECT_GT(std::ranges::count(Picture.Pixels, Ink), 3000);
}

TEST_F(TextPictureTest, AnInlinePictureFadesButTakesNoTint) {
    const auto middle = [&](const char* color) {
        ShowOnCanvas(fmt::format("<Text name='T' Size='200' Color='{}' Text='&lt;sprite=1>'/>", color));
        return PixelAt(0, 0);
    };
    const Bitmap::Pixel plain = middle("white");
    EXPECT_GT(plain.R, 100);
    EXPECT_EQ(middle("#00f"), plain);
    EXPECT_NEAR(middle("#0000ff80").R, plain.R * 0x80 / 255.0, 2);
}

}  // namespace
}  // namespace pelrook
