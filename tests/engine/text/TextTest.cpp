/*
 * Checks text from its markup to its layout. The markup tests call the parser directly, while the
 * layout tests build a label from a template through Make and measure its text rectangle or shown
 * font size. The last test looks at the pixels of a single rendered glyph.
 */
#include "engine/text/Text.h"

#include "engine/core/Random.h"
#include "engine/render/textures/Bitmap.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

TEST(MarkupTest, StripsTagsAndKeepsEverythingElse) {
    // Closing tags are stripped even with nothing open, and in either case of letter. Unknown
    // tags, bad values and an unclosed tag stay as text. In the last case the four stray bytes
    // become one replacement character each, also the two that a removed tag had kept apart.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#F9C544>HIT<size=+30><color=#EB5B33>×3", "HIT×3"},
        {"<B><u>a</b></U></size></color>+1<sprite=11>", "a+1"},
        {"1 < 2 <h> <size=big> <color=#12> <sprite=> <b", "1 < 2 <h> <size=big> <color=#12> <sprite=> <b"},
        {"<<b>>", "<>"},
        {"😀\xC0\x80\xE2<b>\x82", "😀����"},
    };
    for (const auto& [text, plain] : cases) EXPECT_EQ(StripMarkup(text), plain);
}

TEST(MarkupTest, ClosingATagGoesBackToTheOneAroundIt) {
    // From a base of 40, a gets 40 + 10 = 50 and b gets 50% of the base, 20, not of the 50 around
    // it. Closing the size takes c back to 50 but leaves its colour blue, as the two kinds of tag
    // close independently.
    const auto text = ParseMarkup("<size=+10><color=red>a<size=50%><color=#00f>b</size>c</color></size>d", 40);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_THAT((std::vector{text[0].Size, text[1].Size, text[2].Size, text[3].Size}),
                testing::ElementsAre(50, 20, 50, 40));
    EXPECT_EQ(text[2].OwnColor, Color::Parse("#00f"));
    EXPECT_EQ(text[3].OwnColor, Color::Parse("red"));
}

class TextTest : public EngineTest {
protected:
    static Ref<Text> Make(const std::string& words, Vec2 size = Vec2(0)) {
        Resources::AddTemplate("Label", R"(<Text style="Heading"/>)");
        Ref<Text> text = Instantiate<Text>("Label");
        text->GetNode().SetSize(size);
        text->SetText(words);
        return text;
    }

    static Vec2 SizeOf(const std::string& words) { return Make(words)->TextRect().Size(); }
};

TEST_F(TextTest, FitsTheSizeItAsksFor) {
    const Ref<Text> text = Make("Stun monsters <size=130%>ready</size> to launch\nan attack <sprite=1>");
    for (const float width : {0.0f, 333.3f, 500.0f, 5000.0f}) {
        const Vec2 size = text->PreferredSize(width);
        text->GetNode().SetSize(size);
        EXPECT_EQ(text->ShownFontSize(), text->FontSize()) << width;
        EXPECT_NEAR(text->TextRect().Height(), size.y, 0.01f) << width;
    }
}

TEST_F(TextTest, WrapsAtBlanksAndShrinksRatherThanSplitAWord) {
    const Vec2 twoLines = SizeOf("Main\nquest");
    // The box is 10 wider than the longer line, so the text must break, and the two blanks at the
    // break add no width.
    EXPECT_EQ(Make("Main  quest", {twoLines.x + 10, 0})->TextRect().Size(), twoLines);

    const Ref<Text> word = Make("Achievements", {200, 500});
    EXPECT_NEAR(word->TextRect().Width(), 198, 2.2f);
    // Lower than one full-size line, so the word shrank and stayed in one piece.
    EXPECT_LT(word->TextRect().Height(), SizeOf("A").y);

    // No size fits here, so shrinking stops at the style's minimum.
    word->GetNode().SetSize({1, 1});
    EXPECT_FLOAT_EQ(word->ShownFontSize(), word->Style().MinSize);
}

TEST_F(TextTest, APointLabelIsAlignedOnItsNode) {
    const Ref<Text> text = Make("120");
    EXPECT_NEAR(glm::length(text->TextRect().Center()), 0, 0.01f);

    TextStyle style = text->Style();
    style.Align = TextAlign::Right;
    style.VerticalAlign = TextVerticalAlign::Top;
    text->SetStyle(style);
    EXPECT_NEAR(glm::length(text->TextRect().Max), 0, 0.01f);
}

TEST_F(TextTest, KernsAndFallsBackBetweenFaces) {
    // Both words have the same letters, so only the pairs that meet can make one narrower.
    EXPECT_LT(SizeOf("AVAV").x, SizeOf("AAVV").x - 1);
    EXPECT_TRUE(Make("")->HasGlyph(U'Ж'));
    EXPECT_FALSE(Make("")->HasGlyph(U'円'));
}

TEST_F(TextTest, LaysOutAnyBytes) {
    // Cut-off tags, huge numbers and the first two bytes of a four-byte character, joined at
    // random.
    const char* pieces[] = {"<size=", "<sprite=", "-", "9999", "1", "%", ">", "\n", " ", "\xF0", "\x9F", "\r", "W"};
    const Ref<Text> text = Make("", {90, 90});
    for (int round = 0; round < 300; ++round) {
        std::string words;
        for (int i = 0; i < 40; ++i) words += pieces[Random::Range(0, static_cast<int>(std::size(pieces)))];
        text->SetText(words);
        EXPECT_TRUE(std::isfinite(glm::length(text->TextRect().Size()))) << words;
    }
}

TEST_F(TextTest, AnOutlineFillsNarrowCountersAndStaysInsideItsPicture) {
    const Glyph glyph = Font::Find(nullptr, '8');
    const Bitmap bitmap = GlyphPicture(glyph, 60, FontMaterial::WidestOutline).Render();
    EXPECT_EQ(bitmap.At(bitmap.Width / 2, 0).A, 0);
    // The middle column crosses both holes of the 8, which the widest outline must close.
    for (int y = 5; y < bitmap.Height - 5; ++y) EXPECT_EQ(bitmap.At(bitmap.Width / 2, y).A, 255) << y;
}

}  // namespace
}  // namespace pelrook
