// Draws the scene into the current OpenGL ES 3.0 context, which has to outlive it. It may outlive an Engine.
#pragma once

#include <deque>
#include <filesystem>

#include "engine/render/DrawOrder.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/textures/PictureReader.h"
#include "engine/text/LetterMaker.h"
#include "engine/text/TextLayout.h"

namespace pelrook {

struct RenderStats {
    int DrawCalls = 0;
    int Quads = 0;

    // Ordering the scene and making its vertices, with the loading of any picture that shows for the first time.
    float BatchMilliseconds = 0;
    size_t TextureBytes = 0;

    // Held by letters made ahead until they first show.
    size_t LetterBytes = 0;
};

class Renderer {
public:
    // Throws GraphicsError.
    Renderer();
    ~Renderer();

    // Fills Screen::Viewport, and the bars beside it. A frame that would miss a picture whose file has yet to arrive
    // draws nothing, and leaves the last one on the screen.
    void Render();

    // Whether the last frame drew nothing for want of a picture that has yet to arrive.
    bool IsWaiting() const { return _isWaiting; }

    // For a page, whose frames and pictures share one thread: a picture that shows for the first time is read over the
    // next frames rather than in the frame that shows it, and until all of a frame's pictures are stored, Render draws
    // nothing and IsReading says so, so that the last frame stays on the screen and the game waits. Those frames are
    // given more time to read, as they have nothing else to do.
    void SetReadingAhead(bool isReadingAhead) { _atlas.SetReadingAhead(isReadingAhead); }
    bool IsReading() const { return _isReading; }

    // Between the frames that are held so, reads and stores a little more of what they lack, and says whether any of
    // it is left: the page's thread is otherwise idle until the next frame.
    bool ReadMore();

    // Waits until the device has drawn everything, for timing.
    void Finish() { _device.Finish(); }

    // These draw the scene anew at the window's size, and leave the window alone. They throw when they fail.
    Bitmap Capture();
    void SaveScreenshot(const std::filesystem::path& png) { Capture().Save(png); }

    // Of the last frame drawn.
    const RenderStats& Stats() const { return _stats; }

    // Has the sprite read on another thread and stored during the next frames, so that its first showing does not
    // stall one. Does nothing for none, or while nothing draws.
    static void Preload(const Sprite* sprite);

    // Has the outlined letters of these characters, lettered in the style at its size in the world times each scale
    // from the smallest to the largest, made on another thread before a text shows them, so that the frame which
    // first shows one only stores it. For the texts that a scene makes as it goes, such as the numbers that rise from
    // a hit.
    static void PreloadLetters(const TextStyle& style, std::string_view characters, float smallestScale,
                               float largestScale);

    // Preloads asked for and not yet stored.
    size_t PendingPreloads() const { return _reader.Pending() + _read.size() + _letters.Pending(); }

private:
    void BuildBatch(const Rect& view, float pixelsPerWorldUnit);
    void LoadAhead(float pixelsPerWorldUnit);
    void AskForUnread(float pixelsPerTexel);
    void Place(float milliseconds);
    void AskForLetters(float pixelsPerWorldUnit);

    GlDevice _device;
    Atlas _atlas{_device};
    DrawOrder _order;
    Batch _batch;
    std::vector<const Sprite*> _preloads;

    struct LetterPreload {
        TextStyle Style;
        std::u32string Codes;
        float SmallestScale;
        float LargestScale;
    };
    std::vector<LetterPreload> _letterPreloads;
    LetterMaker _letters;
    std::deque<PictureReader::Read> _read;
    RenderStats _stats;
    bool _isWaiting = false;
    bool _isReading = false;
    PictureReader _reader;
};

}  // namespace pelrook
