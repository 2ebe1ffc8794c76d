#include "engine/text/LetterMaker.h"

#include <set>
#include <thread>

#include "support/EngineTest.h"

namespace pelrook {
namespace {

using LetterMakerTest = EngineTest;

// The sizes between two are those of the pictures that a text shown at any size between them takes, in fine steps: a
// text tweened through them finds each made, and none is made for nothing.
TEST_F(LetterMakerTest, TheSizesBetweenTwoAreThoseOfThePicturesShownBetweenThem) {
    const Glyph glyph = Font::Find(nullptr, 'W');
    for (const auto& [least, most] : {std::pair{1.0f, 1.0f}, {8.0f, 97.0f}, {31.7f, 45.0f}, {64.0f, 900.0f}}) {
        std::set<uint64_t> given;
        for (const float size : GlyphPicture::SizesBetween(least, most)) {
            given.insert(GlyphPicture::OfSize(glyph, size, 0.1f).Key());
        }
        std::set<uint64_t> shown;
        for (float pixels = least;; pixels = std::min(pixels * 1.01f, most)) {
            shown.insert(GlyphPicture(glyph, pixels, 0.1f).Key());
            if (pixels >= most) break;
        }
        EXPECT_EQ(given, shown) << least << " to " << most;
    }
}

// The picture is what the frame would have made itself, is handed over once, and a picture asked for again is not made
// again. One that the frame needs before its turn leaves the queue, for the frame to make.
TEST_F(LetterMakerTest, MakesEachPictureOnceAndHandsItOverOnce) {
    const GlyphPicture eight(Font::Find(nullptr, '8'), 60, 0.11f);
    const GlyphPicture nine(Font::Find(nullptr, '9'), 60, 0.11f);
    LetterMaker letters;
    letters.Ask(eight);
    for (int wait = 0; wait < 500 && letters.Pending() > 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(letters.MadeBytes(), 0u);
    letters.Ask(eight);
    EXPECT_EQ(letters.Pending(), 0u) << "A picture was asked for twice";

    const std::optional<Bitmap> made = letters.Take(eight.Key());
    ASSERT_TRUE(made);
    const Bitmap own = eight.Render();
    EXPECT_EQ(made->Width, own.Width);
    EXPECT_TRUE(made->Pixels == own.Pixels);
    EXPECT_EQ(letters.MadeBytes(), 0u);
    EXPECT_FALSE(letters.Take(eight.Key())) << "A picture was handed over twice";
    EXPECT_FALSE(letters.Take(nine.Key())) << "A picture that nobody asked for";
}

}  // namespace
}  // namespace pelrook
