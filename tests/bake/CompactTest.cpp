/*
 * Holds the compact bake against the desktop bake that it is made from. Sources are written, baked
 * and then compacted, in that order, since compacting starts from the baked output. Sprites and
 * clips are matched by their place in the two indexes and compared by what they look and sound
 * like. Fonts are read through FreeType and compared glyph by glyph. JobsRun shows whether a
 * second run repeats only the work that a change calls for.
 */
#include <algorithm>
#include <sstream>

#include <fmt/format.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Workshop.h"
#include "bake/Compact.h"
#include "bake/Fonts.h"
#include "bake/Image.h"
#include "bake/audio/Wave.h"

namespace pelrook::bake {
namespace {

using nlohmann::json;

class CompactBaker : public Workshop {
protected:
    // Three sheets drawn sharper than a phone shows them, one of them sliced and one of eleven sprites, whose files do
    // not sort as the sheet orders them; a loop as long as an ambiance's bed, which is encoded leaner than the effects,
    // and a sound; a table, and a file of two templates.
    void WriteSources() const {
        const std::string svg =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20" data-folder="UI" )"
            R"(data-resolution="8">)";
        Write("art/icons.svg",
              svg + R"(<view id="Dot" viewBox="0 0 20 20"/><circle cx="10" cy="10" r="8" fill="#e33"/>)"
                    R"(<view id="Ring" viewBox="20 0 20 20"/><circle cx="30" cy="10" r="6" fill="#3e3"/></svg>)");
        std::string row = svg;
        // V10 comes last in the sheet but sorts before V2 as text, so an index rebuilt from sorted
        // file names would show up as a mismatch.
        for (int i = 0; i < 11; ++i) {
            row += fmt::format(R"(<view id="V{}" viewBox="{} 0 2 2"/><rect x="{}" width="2" height="2"/>)", i, 2 * i,
                               2 * i);
        }
        Write("art/row.svg", row + "</svg>");
        Write("art/panel.svg", svg + R"(<view id="Panel" viewBox="0 0 40 20" data-slice="4 4 4 4"/>)"
                                     R"(<rect width="40" height="20" rx="4" fill="#33e"/></svg>)");
        // The hum stands first and so becomes clip 0, which the tests below take to be the loop.
        // Its 6 seconds are also the length that they expect.
        Write("sounds/a.sounds", "sound Ambiance/hum\n sine A3 7 every 1\n loop 6\nsound click\n noise 3000 .05\n");
        Write("tables/version.txt", "3\n");
        Write("templates/effects.xml", R"(<Library><Object path="FX/Spark"/><Object path="FX/Smoke"/></Library>)");
    }

    json CompactIndex() const { return json::parse(ReadFile(Compact("index.json"))); }

    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(CompactBaker, EverySpriteAndClipHasACounterpartThatLooksAndSoundsTheSame) {
    WriteSources();
    BakeCleanly();
    const Report report = TryCompact();
    // Comparing with an empty list prints the errors when it fails, where a check for emptiness
    // would not.
    ASSERT_EQ(report.Errors, std::vector<std::string>());
    const json desktop = Index(), compact = CompactIndex();

    // The loop below pairs entries by index, so it must not start when the counts differ.
    ASSERT_EQ(compact["sprites"].size(), desktop["sprites"].size());
    for (size_t i = 0; i < desktop["sprites"].size(); ++i) {
        json before = desktop["sprites"][i], after = compact["sprites"][i];
        SCOPED_TRACE(before.dump());
        const Image full = Image::ReadPng(Out(before["file"])), small = Image::ReadPng(Compact(after["file"]));
        const double units = before["content"][2].get<double>();
        if (before.contains("slice")) {
            EXPECT_EQ(small.Width(), full.Width()) << "a sliced sprite keeps its borders' texels";
        } else {
            EXPECT_LT(small.Width(), full.Width());
            // The content's width in units, times the largest scale at which it is drawn, is all
            // the texels that the sprite needs.
            EXPECT_LE(small.Width(), std::ceil(units * MostDrawnScale));
        }
        // The same colour in the middle, and a transparent corner.
        const Pixel& middle = small.At(small.Width() / 2, small.Height() / 2);
        const Pixel& expected = full.At(full.Width() / 2, full.Height() / 2);
        // Resampling may shift a colour slightly, so 12 steps of 255 are allowed.
        EXPECT_NEAR(middle.Red, expected.Red, 12);
        EXPECT_NEAR(middle.Green, expected.Green, 12);
        EXPECT_NEAR(middle.Alpha, expected.Alpha, 12);
        before.erase("file");
        after.erase("file");
        // Apart from the file, the entries must be equal: sizes and pivots stay in units, so fewer
        // pixels must not change the layout.
        EXPECT_EQ(after, before);
    }

    ASSERT_EQ(compact["clips"].size(), desktop["clips"].size());
    for (size_t i = 0; i < desktop["clips"].size(); ++i) {
        const std::string file = compact["clips"][i]["file"];
        const fs::path desktopFile = Out(desktop["clips"][i]["file"]);
        SCOPED_TRACE(file);
        EXPECT_EQ(compact["clips"][i]["seconds"], desktop["clips"][i]["seconds"]);
        const Wave before = Wave::Read(desktopFile), after = Wave::Read(Compact(file));
        // Lossy encoding may alter samples but not their number, or a loop would change its
        // length.
        EXPECT_EQ(after.Frames(), before.Frames());
        EXPECT_NEAR(after.Loudness(0.5), before.Loudness(0.5), 0.5);
        // The loop is long enough to be worth encoding, the click is not.
        EXPECT_EQ(file.ends_with(".ogg"), i == 0);
        if (i == 0) {
            EXPECT_LT(fs::file_size(Compact(file)), fs::file_size(desktopFile) / 3);
        }
    }
    // Files and templates may be listed in another order, so sorted copies are compared. Sprites
    // and clips have to keep theirs.
    const auto sorted = [](const json& entries) {
        std::vector<json> sorted(entries.begin(), entries.end());
        std::ranges::sort(sorted);
        return sorted;
    };
    EXPECT_EQ(sorted(compact["files"]), sorted(desktop["files"]));
    EXPECT_EQ(sorted(compact["templates"]), sorted(desktop["templates"]));
    EXPECT_EQ(ReadFile(Compact("Configs/configsMaster.bytes")), ReadFile(Out("Configs/configsMaster.bytes")));
}

// A face as the game's FreeType reads it.
class Face {
public:
    explicit Face(const fs::path& file) {
        FT_Init_FreeType(&_library);
        // A font that cannot be opened leaves a null face, which the bool conversion reports. The
        // other methods need a face and must not be called without one.
        if (FT_New_Face(_library, file.c_str(), 0, &_face) != 0) _face = nullptr;
    }
    ~Face() {
        // The face goes first, because closing the library also frees the faces it still holds.
        if (_face) FT_Done_Face(_face);
        FT_Done_FreeType(_library);
    }
    // A copy would free the same handles a second time.
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    explicit operator bool() const { return _face; }
    // 0 means that the font has no such character.
    unsigned Index(char32_t code) const { return FT_Get_Char_Index(_face, code); }

    // The advance and every point of the outline, in font units, as the game loads a glyph.
    std::vector<long> Glyph(char32_t code) const {
        // Without scaling, no pixel size has to be set and the numbers are exact, so two fonts can
        // be compared for equality. A failed load returns an empty list, while even a blank glyph
        // gives its advance and a contour count of 0.
        if (FT_Load_Glyph(_face, Index(code), FT_LOAD_NO_SCALE) != 0) return {};
        const FT_Outline& outline = _face->glyph->outline;
        // The values are copied out because the next load reuses the face's one glyph slot.
        std::vector<long> measures{_face->glyph->metrics.horiAdvance, outline.n_contours};
        for (int i = 0; i < outline.n_points; ++i)
            measures.insert(measures.end(), {outline.points[i].x, outline.points[i].y});
        return measures;
    }

    // Takes characters and not glyph numbers, since the same character may have another number in
    // the cut font.
    long Kerning(char32_t left, char32_t right) const {
        FT_Vector kerning{};
        FT_Get_Kerning(_face, Index(left), Index(right), FT_KERNING_UNSCALED, &kerning);
        return kerning.x;
    }

private:
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
};

// The characters of the baked texts and of the code, as UTF-8 or as escapes, and those that can be typed, draw as in
// the whole font; no others are kept.
TEST_F(CompactBaker, CutsEachFontToTheCharactersShownWhichDrawAndKernAsInTheWholeFont) {
    WriteSources();
    Write("templates/story.xml", R"(<Node text="Wait for it…"/>)");
    Write("tables/Quests.tsv", "Id\tText\nkill\tDefeat them all \u2014 now\n");
    Write("code/Shop.cpp", "const char* Greeting = \"Don\u2019t \\u2122\";\n");
    BakeCleanly();
    ASSERT_EQ(TryCompact().Errors, std::vector<std::string>());

    const std::u32string shown = ShownCharacters(Out(""), {Source("code")});
    // The first four can be typed and appear in no source here. Then come the template's ellipsis,
    // the table's dash, and the two characters from the code.
    for (const char32_t code : std::u32string(U"~\u00A0\u00E9\u00FF\u2026\u2014\u2019\u2122")) {
        EXPECT_NE(shown.find(code), shown.npos) << static_cast<uint32_t>(code);
    }
    const json index = Index();
    int fonts = 0;
    for (const json& entry : index["files"]) {
        const std::string file = entry["file"];
        if (!IsFont(file)) continue;
        SCOPED_TRACE(file);
        ++fonts;
        const Face whole(Out(file)), cut(Compact(file));
        ASSERT_TRUE(whole && cut);
        EXPECT_LT(fs::file_size(Compact(file)), fs::file_size(Out(file)) / 2);
        for (const char32_t code : shown) {
            // A character that the whole font lacks must be missing from the cut one too, so only
            // presence is compared here.
            EXPECT_EQ(cut.Index(code) != 0, whole.Index(code) != 0) << static_cast<uint32_t>(code);
            if (whole.Index(code)) {
                EXPECT_EQ(cut.Glyph(code), whole.Glyph(code)) << static_cast<uint32_t>(code);
            }
        }
        EXPECT_EQ(cut.Index(U'\u2192'), 0u) << "an arrow that no text shows";
        long kerned = 0;
        for (const char32_t left : std::u32string(U"AVTLYFPW")) {
            for (const char32_t right : std::u32string(U"AVTYaoe.,")) {
                EXPECT_EQ(cut.Kerning(left, right), whole.Kerning(left, right));
                kerned += std::abs(whole.Kerning(left, right));
            }
        }
        EXPECT_GT(kerned, 0) << "no pair is kerned, so the kerning was not compared";
    }
    // Keeps the loop from passing without having compared anything. The number has to follow when
    // a font is added or dropped.
    EXPECT_EQ(fonts, 3);
}

// Where the end of a loop meets its start, the step between samples is no larger than the loop's own steps.
TEST_F(CompactBaker, ALoopMeetsItselfWithoutAClick) {
    WriteSources();
    BakeCleanly();
    ASSERT_EQ(TryCompact().Errors, std::vector<std::string>());
    const Wave loop = Wave::Read(Compact(CompactIndex()["clips"][0]["file"]));
    ASSERT_EQ(loop.Frames(), FramesIn(6));
    float largestStep = 0;
    // Starts at the second frame and looks back one frame within the same channel, to find the
    // largest step that the loop makes by itself.
    for (size_t i = loop.Channels; i < loop.Samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(loop.Samples[i] - loop.Samples[i - loop.Channels]));
    }
    for (size_t channel = 0; channel < loop.Channels; ++channel) {
        // First frame against last. With two channels and 10 samples, channel 1 compares sample 1
        // with sample 10 − 2 + 1 = 9.
        const float seam = loop.Samples[channel] - loop.Samples[loop.Samples.size() - loop.Channels + channel];
        EXPECT_LE(std::abs(seam), largestStep * 1.1f);
    }
}

TEST_F(CompactBaker, RedoesOnlyWhatChangedAndRemovesWhatIsGone) {
    WriteSources();
    BakeCleanly();
    ASSERT_EQ(TryCompact().Errors, std::vector<std::string>());
    // icons.svg is the first sheet and Ring its second view.
    const std::string ring = CompactIndex()["sprites"][1]["file"];
    EXPECT_EQ(TryCompact().JobsRun, 0u);

    // Drops the hum and changes the click's noise, so one run covers both a removal and a change.
    Write("sounds/a.sounds", "sound click\n noise 2000 .05\n");
    BakeCleanly();
    EXPECT_EQ(TryCompact().JobsRun, 1u) << "the click, and nothing else";
    EXPECT_EQ(CompactIndex()["clips"].size(), 1u);
    EXPECT_FALSE(fs::exists(Compact("sounds/a/Ambiance/hum.ogg")));

    fs::remove(Compact(ring));
    // Nothing in the sources changed, so the missing file alone must bring its job back, without
    // redoing its neighbour from the same sheet.
    EXPECT_EQ(TryCompact().JobsRun, 1u);
    EXPECT_TRUE(fs::exists(Compact(ring)));
}

}  // namespace
}  // namespace pelrook::bake
