/*
 * Bakes small drawings, templates and tables, then checks the index, the files written and the
 * faults reported. The number that BakeCleanly returns tells how much was redone, which is how a
 * test knows a skipped job from a repeated one. Faults are expected at a given line, so the layout
 * of the source strings matters.
 */
#include "Workshop.h"
#include "bake/Image.h"

namespace pelrook::bake {
namespace {

using nlohmann::json;
using Baker = Workshop;

std::string Svg(const std::string& body, const std::string& attributes = "") {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20" )" + attributes +
           ">\n" + body + "</svg>";
}

TEST_F(Baker, CutsAndTrimsViewsAndTurnsTheirMeasuresYUp) {
    Write("art/sheet.svg", Svg(R"(
        <view id="Panel" viewBox="0 0 20 20" data-slice="1 2 3 4" data-scale="1"/>
        <view id="Idle" viewBox="20 0 20 20" data-also="Rest UI/face" data-pivot="10 18" data-mark-hand="14 8 30"
              data-polygons="blade"/>
        <defs><polygon id="blade" points="0,0 4,-2 0,-6"/></defs>
        <rect x="22" y="4" width="6" height="10" fill="#f00" opacity=".5"/>)",
                               R"(data-folder="Hero" data-scale="2" data-resolution="3")"));
    BakeCleanly();

    json sprites = Index()["sprites"];
    const Image idle = Image::ReadPng(Out(sprites[1]["file"]));
    // The view is trimmed to its rectangle: 6 by 10 units at resolution 3 is 18 by 30 pixels.
    EXPECT_EQ(idle.Width(), 18);
    EXPECT_EQ(idle.Height(), 30);
    EXPECT_EQ(idle.At(0, 0).Red, 255) << "alpha is straight";
    EXPECT_NEAR(idle.At(17, 29).Alpha, 128, 1);

    // The names of the baked files are left out, so the comparison holds only the measures.
    for (json& sprite : sprites) sprite.erase("file");
    // Idle's view is 20 units high at scale 2, and y is turned over. Its pivot 10,18 becomes 10 ×
    // 2 = 20 and (20 − 18) × 2 = 4. The hand at 14,8 lies at 28,24, which is 8,20 from the pivot,
    // and its angle changes sign. Polygon points are scaled and turned but not moved by the view.
    // Panel sets its own scale of 1, and its slice 1 2 3 4 swaps top and bottom to give 1 4 3 2;
    // being sliced, it keeps its whole view as content.
    EXPECT_EQ(sprites, json::parse(R"([
        {"paths": ["Hero/Panel"], "size": [20, 20], "pivot": [10, 10], "content": [0, 0, 20, 20],
         "slice": [1, 4, 3, 2]},
        {"paths": ["Hero/Idle", "Hero/Rest", "UI/face"], "size": [40, 40], "pivot": [20, 4], "content": [4, 12, 12, 20],
         "marks": {"hand": [8, 20, -30]}, "polygons": [[[0, 0], [8, 4], [0, 12]]]}])"));
}

TEST_F(Baker, RedoesOnlyWhatChangedAndRemovesWhatIsGone) {
    Write("art/UI/_parts.svg", Svg(R"(<rect id="dot" width="4" height="4"/>)"));
    Write("art/UI/dot.svg", Svg(R"(<use href="_parts.svg#dot"/>)"));
    Write("art/UI/empty.svg", Svg(""));
    BakeCleanly();
    // Three drawings give two sprites: the one whose name starts with an underscore only lends its
    // parts, while an empty drawing still counts.
    ASSERT_EQ(Index()["sprites"].size(), 2u);
    EXPECT_EQ(Index()["sprites"][0]["paths"][0], "UI/dot");
    const fs::path dot = Out(Index()["sprites"][0]["file"]);

    const auto written = fs::last_write_time(Out("index.json"));
    EXPECT_EQ(BakeCleanly(), 0u);
    EXPECT_EQ(fs::last_write_time(Out("index.json")), written);

    Write("art/UI/_parts.svg", Svg(R"(<rect id="dot" width="9" height="4"/>)"));
    // dot.svg itself is unchanged, so the job has to follow the reference into _parts.svg.
    EXPECT_EQ(BakeCleanly(), 1u);
    EXPECT_EQ(Image::ReadPng(dot).Width(), 9);

    fs::remove(dot);
    // A missing output is redone even though its source is the same.
    EXPECT_EQ(BakeCleanly(), 1u);

    fs::remove(Source("art/UI/dot.svg"));
    BakeCleanly();
    EXPECT_FALSE(fs::exists(dot));
    EXPECT_EQ(Index()["sprites"].size(), 1u);
}

TEST_F(Baker, IndexesTemplatesAndPacksTables) {
    Write("templates/UI/Home.xml", "<Object/>");
    Write("templates/effects.xml", R"(<Library><Style name="a"/><Object path="FX/Spark"/></Library>)");
    Write("templates/styles.xml", "<Library><Style/></Library>");
    Write("tables/version.txt", "7\n");
    Write("tables/Heroes.tsv", "id\thp\nfox\t3\n\n");
    BakeCleanly();

    // A library is indexed by the paths of its objects. One that holds only styles gets no entry,
    // though its file is still copied.
    EXPECT_EQ(Index()["templates"], json::parse(R"([{"path": "UI/Home", "file": "templates/UI/Home.xml"},
                                                    {"path": "FX/Spark", "file": "templates/effects.xml"}])"));
    EXPECT_TRUE(fs::exists(Out("templates/styles.xml")));
    EXPECT_EQ(json::parse(ReadFile(Out("Configs/configsMaster.bytes"))),
              json::parse(R"({"Version": 7, "Sheets": {"Heroes": "id\thp\nfox\t3\n"}})"));
}

TEST_F(Baker, NamesTheLineOfAFault) {
    Write("art/a.svg", Svg(""));
    ExpectFault("art/b.svg", Svg("<g>\n</h>"), 3, "mismatch");
    ExpectFault("art/b.svg", Svg(R"(<view id="v" viewBox="30 0 20 20"/>)"), 2, "outside");
    ExpectFault("art/b.svg", Svg(R"(<view id="v" viewBox="0 0 9 9" data-pivot="1 x"/>)"), 2, "data-pivot");
    ExpectFault("art/b.svg", Svg(R"(<use href="_none.svg#eye"/>)"), 2, "refers to nothing");
    // The view's name A differs only in case from the sprite of a.svg, and that is already a
    // clash. The message names the other place too.
    ExpectFault("art/b.svg", Svg(R"(<view id="A" viewBox="0 0 9 9"/>)"), 2, "art/a.svg:1");
    ExpectFault("templates/t.xml", "<A>\n<B x='1' x='2'/></A>", 2, "twice");
    ExpectFault("settings.json", "{\n\"a\": 1,\n}", 3, "syntax error");
    ExpectFault("tables/version.txt", "one", 1, "whole number");
}

TEST_F(Baker, KeepsFailingUntilTheFaultIsMended) {
    Write("templates/t.xml", "<A/>");
    BakeCleanly();
    Write("templates/t.xml", "<A>");
    EXPECT_EQ(TryBake().Errors.size(), 1u);
    // The source has not changed since the last attempt, but a failed job must not be remembered
    // as done.
    EXPECT_EQ(TryBake().Errors.size(), 1u);
    Write("templates/t.xml", "<A/>");
    BakeCleanly();
}

}  // namespace
}  // namespace pelrook::bake
