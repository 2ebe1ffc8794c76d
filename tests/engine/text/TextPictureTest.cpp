/*
 * Draws texts into real pictures and judges them by their pixels: how many have exactly the face
 * or outline colour, or what colour the middle one has. The last test also reads the renderer's
 * letter statistics, to tell letters made ahead from letters made by a frame.
 */
#include <thread>

#include "engine/text/Text.h"
#include "support/PictureTest.h"

namespace pelrook {
namespace {

using TextPictureTest = PictureTest;

constexpr Bitmap::Pixel Gold{0xff, 0xc5, 0x3d, 0xff};
constexpr Bitmap::Pixel Ink{0x33, 0x20, 0x3f, 0xff};

TEST_F(TextPictureTest, NoOutlineCoversANeighboursFace) {
    // Counts only exact matches, so blended edge pixels drop out. Picture keeps the latest
    // drawing, which is why the ink count further down is that of Title.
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
    // Alpha 0x80 leaves 128/255, about half, of the plain red.
    EXPECT_NEAR(middle("#0000ff80").R, plain.R * 0x80 / 255.0, 2);
}

// Letters made ahead on another thread, at each size that the text passes through, look as those that a frame makes.
TEST_F(TextPictureTest, LettersMadeAheadLookAsThoseMadeWhereDrawn) {
    const Ref<Text> text = ShowInWorld("<Text name='T' Font='Fonts &amp; Materials/Title' Size='1.5' Color='gold'/>")
                               ->GetInChildren<Text>();
    // The bounds 0.5 and 2 enclose the scales drawn below.
    Renderer::PreloadLetters(text->Style(), "HMH", 0.5f, 2);
    TakePicture();
    // Gives up after about a second of sleeping, so a stuck preload cannot hang the test.
    for (int frame = 0; frame < 500 && Drawing.PendingPreloads() > 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    TakePicture();
    // Read while the text is still empty, so these bytes come from the preload alone.
    const size_t madeAhead = Drawing.Stats().LetterBytes;
    EXPECT_GT(madeAhead, 0u);
    text->SetText("HMH");
    constexpr float Scales[] = {0.6f, 1.0f, 1.9f};
    std::vector<Bitmap> ahead;
    for (const float scale : Scales) {
        text->GetNode().SetLocalScale(scale);
        TakePicture();
        EXPECT_GT(std::ranges::count(Picture.Pixels, Gold), 100) << scale;
        ahead.push_back(Picture);
    }
    EXPECT_LT(Drawing.Stats().LetterBytes, madeAhead) << "The frames made their letters themselves";

    // A renderer of its own leaves the context to nobody else after it.
    Renderer drawnAlone;
    for (size_t i = 0; i < std::size(Scales); ++i) {
        text->GetNode().SetLocalScale(Scales[i]);
        EXPECT_TRUE(drawnAlone.Capture().Pixels == ahead[i].Pixels) << Scales[i];
    }
}

}  // namespace
}  // namespace pelrook
