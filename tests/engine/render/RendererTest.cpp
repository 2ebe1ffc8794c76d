/*
 * Draws small scenes, written as markup, and checks single pixels, draw calls and quads of the
 * result. Showing a scene also takes a picture; a test that changes the scene takes another before
 * it looks at pixels again. PixelAt counts canvas units from the centre, y up, and a world unit is
 * 150 of them, so a sprite of 16 pixels is 16 / 150 world units wide at scale 1. The last two
 * tests do without the scene: one uses the graphics device itself, the other has no context.
 */
#include <thread>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "support/PictureTest.h"

namespace pelrook {
namespace {

using RendererTest = PictureTest;

TEST_F(RendererTest, DrawsBySortingOrderThenDepthAndOnACanvasByTreeOrder) {
    ShowInWorld(R"(
        <SpriteRenderer name="High" Sprite="UI/Kit/square" Color="#f00" SortingOrder="2" scale="5" pos="0 0 9"/>
        <SpriteRenderer name="Near" Sprite="UI/Kit/square" Color="#0f0" scale="15" pos="0 0 -1"/>
        <SpriteRenderer name="Far" Sprite="UI/Kit/square" Color="#00f" scale="25"/>
        <Canvas name="Canvas" SortingOrder="1"><CanvasScaler/>
          <Image name="First" Color="#ff0" size="160 160"/>
          <Image name="Second" Color="#0ff" size="120 120"/>
        </Canvas>)");
    // Half widths from the top layer down are 40, 60, 80, 120 and 200, so each sample meets the
    // next layer. High wins by its order though it is the deepest, and Near covers Far though it
    // comes earlier in the tree.
    for (const auto& [x, color] : {std::pair{0, "#f00"}, {50, "#0ff"}, {70, "#ff0"}, {100, "#0f0"}, {160, "#00f"}}) {
        EXPECT_THAT(PixelAt(x, 0), Looks(color)) << x;
    }
    EXPECT_EQ(Drawing.Stats().DrawCalls, 1);
}

// The walk passes over what holds no live drawable, so each way that a sprite comes to show or stops showing counts:
// its own switch, its node's and a parent's, a move between parents, and its end.
TEST_F(RendererTest, ASpriteShowsWhenEverItComesAliveWhereverItIs) {
    const Ref<Node> root = ShowInWorld(R"(
        <Node name="Shown"/>
        <Node name="Hidden" active="false"><Node name="Holder"><SpriteRenderer name="Red" Sprite="UI/Kit/square"
          Color="#f00" scale="20" Lit="false"/></Node></Node>)");
    const Ref<Node> red = root->FindDescendant("Red");
    const auto shows = [&](const char* step) {
        Step();
        TakePicture();
        const bool isRed = PixelAt(0, 0) == Bitmap::Pixel{255, 0, 0, 255};
        // Quads are drawn just when the pixel is red: a hidden sprite must be left out, not drawn
        // without effect.
        EXPECT_EQ(Drawing.Stats().Quads > 0, isRed) << step;
        return isRed;
    };
    EXPECT_FALSE(shows("under an inactive node"));
    root->FindChild("Hidden")->SetActive(true);
    EXPECT_TRUE(shows("its parent's parent made active"));
    red->Get<SpriteRenderer>()->SetEnabled(false);
    EXPECT_FALSE(shows("disabled"));
    // Switched on again before the next switch goes off, so that a single cause hides the sprite
    // each time.
    red->Get<SpriteRenderer>()->SetEnabled(true);
    red->SetActive(false);
    EXPECT_FALSE(shows("its node made inactive"));
    red->SetActive(true);
    root->FindChild("Hidden")->SetActive(false);
    EXPECT_FALSE(shows("its holder's parent made inactive again"));
    root->FindDescendant("Holder")->SetParent(root->FindChild("Shown"));
    EXPECT_TRUE(shows("its holder moved under an active node"));
    red->Destroy();
    EXPECT_FALSE(shows("destroyed"));
}

// Indices of two bytes reach 16384 quads: a frame of more, after one of fewer, still draws what comes last.
TEST_F(RendererTest, AFrameOfMoreQuadsThanShortIndicesReachStillDrawsItsLast) {
    for (const int points : {100, 17000}) {
        const Ref<Node> root = ShowInWorld(R"(
            <LineRenderer name="Many" Width="0.02"/>
            <SpriteRenderer name="Last" Sprite="UI/Kit/square" Color="#f00" SortingOrder="1" scale="5"/>)");
        LineRenderer& line = *root->FindChild("Many")->Find<LineRenderer>();
        for (int i = 0; i < points; ++i) {
            const float angle = ToRadians(360.0f * static_cast<float>(i) / static_cast<float>(points));
            line.Points.emplace_back(std::sin(angle), std::cos(angle));
        }
        TakePicture();
        // An open line of n points has n - 1 quads, and the sprite adds one.
        EXPECT_EQ(Drawing.Stats().Quads, points);
        // Wrapped indices would take the corners of the ring's first quads, and the centre would
        // stay black.
        EXPECT_THAT(PixelAt(0, 0), Looks("#f00")) << points;
    }
}

TEST_F(RendererTest, TintsAndBlends) {
    // Half red over #000080 leaves half the blue, 0x40, while additive keeps it all. Grey takes
    // green's weight: 0.587 * 255 = 150, or 0x96. The gradient has its first colour at the bottom,
    // so a quarter of the way up it is 3/4 red and 1/4 cyan, and the yellow tint removes the blue:
    // #bf4000.
    const std::pair<std::string, std::string> cases[] = {
        {"<Image Color='#ff000080'/>", "#800040"},
        {"<Image Color='#f00'/><CanvasGroup Alpha='0.5'/>", "#800040"},
        {"<Image Color='#f00' Material='AdditiveMat'/>", "#ff0080"},
        {"<Image Color='#0f0' Material='GrayscaleMat'/>", "#969696"},
        {"<Image Color='#ff8000' Sprite='UI/Kit/circle'/>", "#ff8000"},
        {"<Image Color='#ff0' GradientColor1='#f00' GradientColor2='#0ff'/>", "#bf4000"},
        {"<Image GradientColor1='#f00' GradientEnabled='false'/>", "#fff"},
        {"<Image FillAmount='0.4' Sprite='UI/Kit/rounded'/>", "#000080"},
        {"<Image FillAmount='0.6' Sprite='UI/Kit/rounded'/>", "#fff"},
    };
    for (const auto& [xml, color] : cases) {
        ShowOnCanvas("<Image name='Back' Color='#000080' size='800 800'/><Node name='Top' size='800 800'>" + xml +
                     "</Node>");
        EXPECT_THAT(PixelAt(0, -200), Looks(color)) << xml;
    }
}

TEST_F(RendererTest, NestedMasksCutWithoutSquashingOrBreakingTheBatch) {
    ShowOnCanvas(R"(
        <Mask name="Wide" size="400 100"><Mask name="Tall" size="100 400">
          <Image name="Turned" size="800 800" rotation="45" GradientColor1="#000"/>
        </Mask></Mask>
        <Image name="After" Color="#f00" pos="300 0" size="50 50"/>)");
    // The masks share only the middle 100 by 100. The image's up axis points to the upper left, so
    // 47, 47 is on its middle line, at half grey, and -47, 47 is 66 further along its 800: 0.5 +
    // 66 / 800 = 0.583, or 0x95. A gradient fitted to the cut part would give other values.
    EXPECT_THAT(PixelAt(47, 47), Looks("#808080"));
    EXPECT_THAT(PixelAt(-47, 47), Looks("#959595"));
    EXPECT_THAT(PixelAt(53, 0), Looks("#000"));
    EXPECT_THAT(PixelAt(0, -53), Looks("#000"));
    EXPECT_THAT(PixelAt(300, 0), Looks("#f00"));
    EXPECT_EQ(Drawing.Stats().DrawCalls, 1);
}

TEST_F(RendererTest, SlicedCornersKeepTheirSizeAndShrinkOnlyWhenTheyMust) {
    ShowOnCanvas(R"(<Image name="Large" Sprite="UI/Kit/rounded" size="800 400" pivot="0 0" pos="-400 0"/>
                    <Image name="Small" Sprite="UI/Kit/rounded" size="200 20" pos="0 -300" Color="#ffffff80"/>)");
    // The lower left corner is at -400, 0: one unit in, the rounding cuts it off; 15 in, it is
    // filled.
    EXPECT_THAT(PixelAt(-399, 1), Looks("#000"));
    EXPECT_THAT(PixelAt(-385, 15), Looks("#fff"));
    EXPECT_THAT(PixelAt(385, 385), Looks("#fff"));

    // Borders that overlapped would show brighter.
    EXPECT_THAT(PixelAt(0, -300), Looks("#808080"));
    EXPECT_THAT(PixelAt(-93, -300), Looks("#808080"));
    // The small one's top is at -290: its corners shrink to its height of 20 rather than stand out
    // above it.
    EXPECT_THAT(PixelAt(0, -287), Looks("#000"));

    // The small one's corners meet, and it has no middle row: nine patches for the large, three for the small.
    EXPECT_EQ(Drawing.Stats().Quads, 12);
}

TEST_F(RendererTest, AnImageKeepsItsAspectTakesItsNativeSizeAndHidesAMissingSprite) {
    const Ref<Node> root = ShowOnCanvas(R"(
        <Image name="Fitted" Sprite="UI/Kit/square" size="600 200" PreserveAspect="true"/>
        <Image name="Native" Sprite="UI/Kit/square" pos="0 600"/>)");
    // Fitted into 600 by 200, the square is 200 wide and ends at 100 on either side.
    EXPECT_THAT(PixelAt(90, 90), Looks("#fff"));
    EXPECT_THAT(PixelAt(110, 0), Looks("#000"));

    const Ref<Node> native = root->FindDescendant("Native");
    // With no size given, the node takes its sprite's, and follows when the sprite changes.
    EXPECT_EQ(native->Size(), Vec2(16));
    native->Get<Image>()->SetSprite("UI/Kit/rounded");
    EXPECT_EQ(native->Size(), Vec2(72));

    // An image with no sprite named is a plain block, but one whose sprite is missing must draw
    // nothing.
    root->FindDescendant("Fitted")->Get<Image>()->SetSprite("UI/none");
    TakePicture();
    EXPECT_THAT(PixelAt(0, 0), Looks("#000"));
}

TEST_F(RendererTest, NeighboursOnTheSheetDoNotBleedAtAnyScale) {
    for (const char* size : {"8 8", "1000 1000"}) {
        ShowOnCanvas(fmt::format("<Image name='A' Sprite='UI/Kit/square' size='{}' pivot='0 0'/>", size));
        // The pivot puts the image's corner at the centre, so this point is just inside two edges,
        // where a neighbour's colour would mix in.
        EXPECT_THAT(PixelAt(1, 1), Looks("#fff")) << size;
    }
}

TEST_F(RendererTest, LightsFallOnLitSpritesOnly) {
    ShowInWorld(R"(
        <GlobalLight name="Night" Color="#404080"/>
        <PointLight name="Torch" Color="#800000" InnerRadius="0.6" OuterRadius="2" pos="0 3"/>
        <SpriteRenderer name="Ground" Sprite="UI/Kit/square" scale="200"/>
        <SpriteRenderer name="Unlit" Sprite="UI/Kit/square" scale="4" pos="2 0" Lit="false" SortingOrder="1"/>
        <Canvas name="Canvas" SortingOrder="1"><CanvasScaler/><Image name="A" size="50 50" pos="-300 0"/></Canvas>)");
    // The torch is 3 units from the centre and reaches 2, so only the global light counts here. At
    // its own place it adds in full: 0x40 + 0x80 = 0xc0. 195 canvas units are 1.3 units, midway
    // between the radii 0.6 and 2, so half is added: 0x40 + 0x40 = 0x80.
    EXPECT_THAT(PixelAt(0, 0), Looks("#404080"));
    EXPECT_THAT(PixelAt(0, 450), Looks("#c04080"));
    EXPECT_THAT(PixelAt(195, 450), Looks("#804080"));
    EXPECT_THAT(PixelAt(300, 0), Looks("#fff"));
    EXPECT_THAT(PixelAt(-300, 0), Looks("#fff"));

    // The ground is cut into cells only where the torch reaches, and the larger quads round them leave no gap.
    EXPECT_LT(Drawing.Stats().Quads, 120);
    EXPECT_EQ(
        std::ranges::count_if(Picture.Pixels, [](Bitmap::Pixel pixel) { return pixel.R + pixel.G + pixel.B == 0; }), 0);
}

TEST_F(RendererTest, AClosedLineIsJoinedAtEveryCornerWithoutOverlap) {
    // The repeated point makes a piece of no length, which must not spoil the join; the last point
    // closes the line on the first. Half-clear white shows any overlap, as 0x80 twice gives about
    // 0xc0.
    ShowInWorld("<LineRenderer name='A' Color='#ffffff80' Width='0.4' scale='2' Points='0 0,1 0,1 0,1 1,0 1,0 0'/>");
    // The node's scale moves the points but does not widen the line: 0.4 units are 60, 30 to each
    // side, so 25 is on it and 35 is off.
    for (const Vec2 on : {Vec2(150, 25), Vec2(-25, -25), Vec2(15, 15), Vec2(325, -25)}) {
        EXPECT_THAT(PixelAt(on.x, on.y), Looks("#808080")) << on.x;
    }
    EXPECT_THAT(PixelAt(150, 35), Looks("#000"));
}

// Across a level line through the middle of the screen, by rows of pixels from the centre, for a line 3 pixels wide
// and one of half a pixel. It reaches past the screen's sides, which cut it.
TEST_F(RendererTest, ALineFadesOutOverThePixelAtEitherSide) {
    // Coverage is half the width + 0.5 - the distance, in pixels, kept within 0 and 1. For 3
    // pixels, rows 0.5, 1.5 and 2.5 away get 1, 0.5 and 0; for half a pixel the nearest get 0.25 +
    // 0.5 - 0.5 = 0.25, or 0x40.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"0.04", {"#000", "#808080", "#fff", "#fff", "#808080", "#000"}},
        {"0.0066667", {"#000", "#000", "#404040", "#404040", "#000", "#000"}},
    };
    for (const auto& [width, rows] : cases) {
        ShowInWorld(fmt::format("<LineRenderer name='A' Width='{}' Points='-20 0,20 0'/>", width));
        for (size_t row = 0; row < rows.size(); ++row) {
            // Rows from the third above the centre down, at two canvas units a pixel.
            const float y = 5 - 2 * static_cast<float>(row);
            EXPECT_THAT(PixelAt(0, y), Looks(rows[row])) << width << " at " << y;
        }
    }
}

// In a window of another shape than the screen's, the frame keeps its pixels, and each bar takes on the colours of the
// frame's edge beside it all the way across: orange beside the top band, green beside the left one, blue elsewhere.
TEST_F(RendererTest, BarsCarryOnTheColoursAtTheFramesEdgesAndNoCameraShowsNothing) {
    const std::string screen = R"(<Image name="Back" anchor="stretch" Color="#08f"/>
        <Image name="Left" anchor="stretch-left" pivot="0 0.5" size="300 0" Color="#0f0"/>
        <Image name="Top" anchor="stretch-top" pivot="0.5 1" size="0 400" Color="#f80"/>)";
    Ref<Node> root;
    for (const Vec2 window : {Vec2(1600, 900), Vec2(2560, 1080), Vec2(540, 1600), Vec2(507, 900)}) {
        Screen::SetWindowSize(window);
        const Rect viewport = Screen::Viewport();
        // A window of just the viewport's size has no bars, and its picture is what the frame must
        // equal in the real window.
        Screen::SetWindowSize(viewport.Size());
        root = ShowOnCanvas(screen);
        const Bitmap frame = Picture;
        Screen::SetWindowSize(window);
        Step();
        TakePicture();

        // From the upper left corner, as the pictures are.
        const glm::ivec2 size(viewport.Size());
        // The viewport counts y from the bottom and the picture from the top, hence the height
        // less its upper end.
        const glm::ivec2 corner(viewport.Min.x, window.y - viewport.Max.y);
        const glm::ivec2 far = corner + size;
        int changed = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) changed += Picture.At(corner.x + x, corner.y + y) != frame.At(x, y);
        }
        EXPECT_EQ(changed, 0) << window.x;

        // Across each bar, at points along it.
        const bool isWide = size.x < window.x;
        std::vector<glm::ivec2> inBars;
        for (const float along : {0.08f, 0.5f, 0.9f}) {
            const glm::ivec2 at = corner + glm::ivec2(Vec2(size) * along);
            // The outer and inner pixel of the first bar, then the inner and outer one of the far
            // bar.
            const int across[] = {0, (isWide ? corner.x : corner.y) - 1, isWide ? far.x : far.y,
                                  (isWide ? Picture.Width : Picture.Height) - 1};
            for (const int pixel : across) inBars.push_back(isWide ? glm::ivec2(pixel, at.y) : glm::ivec2(at.x, pixel));
        }
        for (const glm::ivec2 pixel : inBars) {
            // A bar of no width.
            if (glm::any(glm::lessThan(pixel, glm::ivec2(0)))) continue;
            // The frame's nearest pixel: 3 to the left of it is -3, which becomes column 0 of the
            // same row.
            const glm::ivec2 beside = glm::clamp(pixel - corner, glm::ivec2(0), size - 1);
            const Bitmap::Pixel edge = frame.At(beside.x, beside.y);
            EXPECT_THAT(Picture.At(pixel.x, pixel.y), Looks(fmt::format("#{:02x}{:02x}{:02x}", edge.R, edge.G, edge.B)))
                << window.x << "x" << window.y << " at " << pixel.x << ", " << pixel.y;
        }
    }

    // Without a camera the bars must go black too, not keep the last frame's colours.
    root->Get<Camera>()->SetEnabled(false);
    TakePicture();
    for (const int x : {0, Picture.Width / 2}) EXPECT_THAT(Picture.At(x, 0), Looks("#000")) << x;
}

TEST_F(RendererTest, AScreenshotIsThePictureOrAnError) {
    ShowOnCanvas("<Image name='A' Color='#f80' size='200 200' pos='0 500'/>");
    Drawing.SaveScreenshot(DataFolder / "shot.png");
    EXPECT_TRUE(Bitmap::Load(DataFolder / "shot.png").Pixels == Picture.Pixels);
    EXPECT_THROW(Drawing.SaveScreenshot(DataFolder / "missing/shot.png"), std::runtime_error);
}

TEST_F(RendererTest, PreloadsASpriteThatDoesNotShowYet) {
    TakePicture();
    const size_t before = Drawing.Stats().TextureBytes;
    Renderer::Preload(Resources::Load<Sprite>("World/w00/map"));
    TakePicture();
    // At most 500 waits of 10 ms, so a load that never ends fails the test rather than hangs it.
    for (int frame = 0; frame < 500 && Drawing.PendingPreloads() > 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        TakePicture();
    }
    EXPECT_GT(Drawing.Stats().TextureBytes, before);
}

// As a page draws: the frame that first shows a picture draws nothing and says so, and the picture is read meanwhile.
TEST_F(RendererTest, ReadingAheadDrawsNoFrameUntilItsNewPicturesAreIn) {
    Drawing.SetReadingAhead(true);
    ShowOnCanvas("<Image name='Circle' Color='#ff8000' Sprite='UI/Kit/circle' size='600 600'/>");
    EXPECT_TRUE(Drawing.IsReading());
    for (int frame = 0; frame < 500 && Drawing.IsReading(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        TakePicture();
    }
    EXPECT_FALSE(Drawing.IsReading());
    EXPECT_THAT(PixelAt(0, 0), Looks("#ff8000"));
}

TEST_F(RendererTest, SpriteBoundsHoldTheNodeAndItsShowingSprites) {
    const Rect box = SpriteBounds(*ShowInWorld(R"(
        <SpriteRenderer name="Shown" Sprite="UI/Kit/square" scale="18.75" pos="2 3"/>
        <SpriteRenderer name="Hidden" Sprite="UI/Kit/square" pos="-5 0" active="false"/>
        <SpriteRenderer name="Empty" pos="9 9"/>)"));
    // The node itself counts, so the box starts at 0 though the sprite, 18.75 * 16 / 150 = 2 units
    // wide, covers only 1 to 3 by 2 to 4. Hidden and Empty must add nothing.
    EXPECT_EQ(box.Min, Vec2(0));
    EXPECT_LT(glm::distance(box.Max, {3, 4}), 1e-4f);
}

// As the atlas's sheet is when it grows, at the end of a frame that may be drawn into a capture's framebuffer.
TEST_F(RendererTest, ACopiedTextureKeepsItsTexelsAndTheCaptureItsFramebuffer) {
    GlDevice device;
    const Bitmap source{2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}};
    const TextureId small = device.Create(2, 2);
    device.Write(small, 0, 0, source);
    const TextureId large = device.Create(4, 4);
    device.Write(large, 0, 0, Bitmap::Blank(4, 4));

    const Rect view{{0, 0}, {2, 2}};
    Batch batch;
    // Texture coordinates run from 0.5 to 1, the quarter of the large texture that is blank until
    // the copy fills it.
    const auto corner = [](float x, float y) { return Batch::Vertex{{x, y}, (Vec2(x, y) + 2.0f) / 4.0f, Vec4(1), 0}; };
    batch.Add({corner(0, 0), corner(2, 0), corner(2, 2), corner(0, 2)}, large, view);
    const Bitmap shot = device.Capture(2, 2, [&] {
        const TextureStore::Move move{{0, 0}, {2, 2}, {2, 2}};
        // Copied inside the capture, before drawing: if the copy left another framebuffer bound,
        // the quad could land there and be missing from the shot.
        device.Copy(small, large, std::span(&move, 1));
        device.BeginFrame(view, Vec2(2), Color::Black);
        device.Draw(batch, view);
        device.EndFrame();
    });
    device.Free(small);
    device.Free(large);
    for (int y = 0; y < 2; ++y) {
        // The source's row 0 is drawn at the bottom, which is the last row of the shot.
        for (int x = 0; x < 2; ++x) EXPECT_EQ(shot.At(x, 1 - y), source.At(x, y)) << x << ", " << y;
    }
}

// Uses no fixture, so no graphics context is there, and the constructor itself must throw.
TEST(RendererWithoutContextTest, SaysSo) {
    EXPECT_THROW(Renderer(), GraphicsError);
}

}  // namespace
}  // namespace pelrook
