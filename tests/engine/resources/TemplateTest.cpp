/*
 * Registers small XML templates under a path, instantiates them and checks either the nodes and
 * fields that result or the complaints that were collected. A few tests use the shipped assets
 * instead, for looking up paths, for the sprites that a scene shows and for loading each template.
 * Sign is the component that the small templates fill in.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

class Sign : public Component {
public:
    std::string Words;
    int Size = 0;
    // Filled from the child node called Post. A Sign without such a child is refused, as the
    // broken templates below show.
    Ref<Node> Post;

protected:
    void Describe(Fields& fields) override {
        // These names are the attributes that a template may set, so renaming one breaks the
        // templates that use it; Sise, which is not described, is reported as an unknown field.
        fields("Words", Words);
        fields("Size", Size);
        fields.Child(Post, "Post");
    }
};

// Makes the type known to templates as an element; without it <Sign> would be refused just as
// <Sing> is below.
PELROOK_COMPONENT(Sign);

using TemplateTest = EngineTest;

// Label fills its placeholder, {0} stays as written because nothing gives it a value, and {Mark=!}
// falls back to its default, which makes "Hello {0}!". The Words of the element win over those of
// the style, while Size comes from the style. The name and position on the Use replace those of
// the piece, so it sits at 3 4 and not 1 1, and Nail takes the place of the Slot.
TEST_F(TemplateTest, PiecesTakeParametersStylesAndContent) {
    Resources::AddTemplate("Styles/Big", R"(<Style Size="9" Words="from the style" scale="2"/>)");
    Resources::AddTemplate("Piece", R"(
        <Sign style="Big" Words="{Label} {0}{Mark=!}" pos="1 1"><Node name="Post"><Slot/></Node></Sign>)");
    Resources::AddTemplate("Screen", R"(
        <Node><Use template="Piece" name="Mine" Label="Hello" pos="3 4"><Node name="Nail"/></Use></Node>)");

    const Ref<Sign> sign = Instantiate("Screen")->FindChild("Mine")->Get<Sign>();
    EXPECT_EQ(sign->Words, "Hello {0}!");
    EXPECT_EQ(sign->Size, 9);
    EXPECT_EQ(sign->GetNode().LocalPosition(), Vec3(3, 4, 0));
    EXPECT_TRUE(sign->Post->FindChild("Nail"));
}

TEST_F(TemplateTest, ABrokenTemplateIsNamedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Node>\n<Node>\n</Nod>", "Broken:3: "},
        {"<Node>\n<Sing name='a'/></Node>", "Broken:2: there is no component <Sing>"},
        {"<Node>\n\n<Sign/></Node>", "Broken:3: <Sign> needs a Node named \"Post\""},
        {"<Sign Size='big'><Node name='Post'/></Sign>", "Broken:1: Size=\"big\""},
        {"<Sign Sise='1'><Node name='Post'/></Sign>", "Broken:1: <Sign> has no field Sise"},
        {"<Node>\n<Sign pos='1 1'/></Node>", "Broken:2: <Sign> needs a name to take pos"},
        {"<Node>\n<Use template='Broken'/></Node>", "Broken:2: a piece uses itself"},
        {"<Node style='Nowhere'/>", "Broken:1: style=\"Nowhere\""},
    };
    for (const auto& [xml, complaint] : cases) {
        // The same name is registered anew each time, so a case sees only its own text. That name
        // also lets the seventh case use itself, which must end in a complaint and not in endless
        // nesting.
        Resources::AddTemplate("Broken", xml);
        EXPECT_FALSE(Instantiate("Broken")) << xml;
        // Exactly one complaint for each case: a second one that follows from the first would fail
        // here too.
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(complaint)));
    }
}

TEST_F(TemplateTest, PathsIgnoreCaseAndNeverReachTheFileSystem) {
    EXPECT_TRUE(Resources::Load<Sprite>("characters/MUSHROOM/idle"));
    for (const char* path : {"", "index.json", "../assets/index.json", "/etc/passwd", "UI/../Fonts/Lato-Bold"}) {
        EXPECT_FALSE(Resources::Load<DataFile>(path)) << path;
    }
}

// The first scene's pictures, as its template and those it uses name them, without those of what starts switched off.
TEST_F(TemplateTest, TheSpritesThatATemplateShowsAreFoundInItsFilesAlone) {
    std::vector<std::string> found;
    for (const Sprite* sprite : Resources::SpritesShownBy("Scenes/Boot")) found.push_back(sprite->Path);
    EXPECT_THAT(found, testing::IsSupersetOf({"UI/logo", "UI/Kit/glow", "Characters/heroTheobald/Run1",
                                              "Characters/heroTheobald/Run2", "UI/Kit/barTrack"}));
    // The simple loading's logo, the winner and the dialogs' pictures start switched off.
    for (const char* hidden : {"Characters/heroTheobald/Win", "UI/Icons/warning", "UI/Icons/cloud"}) {
        EXPECT_THAT(found, testing::Not(testing::Contains(hidden)));
    }
    // The parentheses matter: with braces the set would hold the two iterators instead of the
    // strings between them.
    EXPECT_EQ(std::set(found.begin(), found.end()).size(), found.size()) << "A sprite was found twice";
    EXPECT_THAT(Resources::SpritesShownBy("Scenes/Nowhere"), testing::IsEmpty());
}

TEST_F(TemplateTest, EveryShippedTemplateLoads) {
    // Without this check the next one would also pass when nothing was loaded at all.
    EXPECT_FALSE(Resources::LoadAll<Node>("").empty());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace pelrook
