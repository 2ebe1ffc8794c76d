// The fixture for tests that look at what is drawn.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace pelrook {

// Takes a colour as templates write it, and allows for rounding.
MATCHER_P(Looks, text, "") {
    const Color color = Color::Parse(text).value();
    *result_listener << fmt::format("which is #{:02x}{:02x}{:02x}", arg.R, arg.G, arg.B);
    return glm::distance(Vec3(arg.R, arg.G, arg.B), Vec3(color.R, color.G, color.B) * 255.0f) < 6;
}

// The window is 540 x 960 until the test changes it.
class PictureTest : public EngineTest {
protected:
    PictureTest() { Screen::SetWindowSize({540, 960}); }
    ~PictureTest() override { Screen::SetWindowSize(_formerSize); }

    // Puts these elements into the world, or onto a full-screen canvas, before a camera with a black background.
    Ref<Node> ShowInWorld(const std::string& xml) {
        if (_shown) _shown->Destroy();
        Resources::AddTemplate("Tests/Picture", "<Camera>" + xml + "</Camera>");
        _shown = Instantiate("Tests/Picture");
        Step();
        TakePicture();
        return _shown;
    }

    Ref<Node> ShowOnCanvas(const std::string& xml) {
        return ShowInWorld("<Canvas name='Canvas'><CanvasScaler/>" + xml + "</Canvas>");
    }

    void TakePicture() { Picture = Drawing.Capture(); }

    // In the last picture, in canvas units from its centre.
    Bitmap::Pixel PixelAt(float x, float y) const {
        const float width = static_cast<float>(Picture.Width);
        const float height = static_cast<float>(Picture.Height);
        const float scale = height / 1920.0f;
        return Picture.At(FloorToInt(width / 2.0f + x * scale), FloorToInt(height / 2.0f - y * scale));
    }

private:
    const Vec2 _formerSize = Screen::WindowSize();
    OffscreenContext _context;
    Ref<Node> _shown;

protected:
    Renderer Drawing;
    Bitmap Picture;
};

}  // namespace pelrook
