// Keeps pictures in textures from their first use. Small ones share one sheet, so that they draw in one call, and big
// ones get textures of their own. Each mipmap level is stored as a picture by itself and chosen for a whole quad: no
// level can bleed into a neighbour, and a software rasteriser is spared the choice at every pixel. Only the levels
// that the screen needs are stored. The sheet starts small, and when it is full it first gives up what has not been
// drawn lately, moving the rest together on the device; only when most of it was drawn lately does it grow,
// one side at a time, so that each growth at most doubles what it takes, and frees first the big pictures that were not
// drawn in its frame. At its largest it keeps what was drawn last.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/textures/Bitmap.h"
#include "engine/resources/Assets.h"

namespace pelrook {

class PngRows;
using TextureId = unsigned;

// What the atlas needs of the graphics device.
class TextureStore {
public:
    virtual ~TextureStore() = default;

    virtual TextureId Create(int width, int height) = 0;
    virtual void Write(TextureId texture, int left, int top, const Bitmap& bitmap) = 0;

    // A block of texels, from its corner in one texture to a corner in another; rows count from the first.
    struct Move {
        glm::ivec2 From;
        glm::ivec2 To;
        glm::ivec2 Size;
    };

    // Copies blocks of one texture into another.
    virtual void Copy(TextureId from, TextureId to, std::span<const Move> moves) = 0;
    virtual void Free(TextureId texture) = 0;
};

class Atlas {
public:
    // The sheet grows to half this wide and this high.
    static constexpr int FirstSheetSide = 1024;
    static constexpr int LargestSheetSide = 4096;

    // A texture of its own is freed after this many frames without use, or sooner when all together pass the budget or
    // the sheet grows.
    static constexpr int IdleFrames = 900;
    static constexpr size_t BudgetBytes = size_t{112} << 20;

    // A full sheet keeps what was drawn in this many frames, and gives up the rest.
    static constexpr int KeptFrames = 300;

    // Where one level of a picture lies. Valid for the current frame.
    struct Region {
        TextureId Texture = 0;

        // The texture coordinates of its lower left and upper right corners.
        Rect Coordinates;

        // What may be drawn, in fractions of the picture: a little more than all of it where the edge fades out.
        Rect Reach{{0, 0}, {1, 1}};
    };

    // A sprite's picture, read and cut into the levels that a drawing of it needs, and not yet stored. Making one uses
    // nothing of an atlas, so that another thread can.
    struct Cut {
        float TexelArea = 0;
        size_t LevelCount = 0;
        size_t Sharpest = 0;
        Rect Reach;

        // From the sharpest on: each level, with a rim, and where in it the level lies.
        std::vector<std::pair<Bitmap, Rect>> Levels;
    };

    // Throws when the sprite's file cannot be read.
    static Cut CutSprite(const Sprite& sprite, float pixelArea, float pixelsPerTexel);

    // Makes a cut a slice at a time, so that a big picture's can be spread over frames where the frames and the
    // reading share a thread. Each level is made from the one above it, and kept only from the sharpest on.
    class Cutting {
    public:
        // Reads nothing yet: the file is read by the first slices.
        Cutting(const Sprite& sprite, float pixelArea, float pixelsPerTexel);
        Cutting(Bitmap bitmap, Bitmap::Margins margins, float pixelArea, float pixelsPerTexel);
        ~Cutting();
        Cutting(Cutting&&) noexcept;
        Cutting& operator=(Cutting&&) noexcept;

        // Does the next slice, of about this many texels, or of a file that cannot be read in rows the whole reading.
        // Whether the cut is whole. Throws when the sprite's file cannot be read.
        bool Advance(size_t texels);

        // Once whole.
        Cut Take() { return std::move(_cut); }

    private:
        void Begin(Bitmap framed);
        void EndLevel();
        // The level above the one being made.
        const Bitmap& Larger() const;

        const Sprite* _sprite = nullptr;
        std::unique_ptr<PngRows> _file;
        Bitmap::Margins _margins;
        float _pixelArea;
        float _pixelsPerTexel;
        Cut _cut;
        bool _isWhole = false;

        // The level being made, with its rim, and its next row to make. The one above it, which it halves, is the last
        // of those kept, or else held here.
        size_t _index = 0;
        Bitmap _level;
        int _row = 0;
        Bitmap _larger;
        Rect _texels;
    };

    explicit Atlas(TextureStore& store);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // The level that suits a picture which covers this many pixels of the screen. A sprite that cannot be read is
    // logged once and is transparent. One whose file has yet to arrive is not stored, and the frame is marked as
    // waiting for it.
    const Region& Find(const Sprite& sprite, float pixelArea);
    const Region& Find(uint64_t key, const std::function<Bitmap()>& make, float pixelArea);
    const Region& White() const { return _white; }

    // Takes room for the levels that a cut of the sprite for this many pixels would hold and that it has no room for
    // yet, from its file's size, ahead of the cut being made elsewhere. So where a picture lands depends only on what
    // is asked for and drawn, and in which order, never on when another thread finishes reading it. Whether it took
    // any, and so whether the sprite is to be read. A sprite whose file does not give its size is read where drawn.
    bool Reserve(const Sprite& sprite, float pixelArea);

    // Writes a cut's levels into the room that Reserve took for them. A level whose room was given up meanwhile is left
    // out, and read where it is drawn.
    void Place(const Sprite& sprite, Cut cut);

    // How many pixels of the screen a texel of the art covers when it is drawn at its own size. A picture is loaded
    // with no more detail than that needs, unless it is drawn bigger.
    void SetScreenDetail(float pixelsPerTexel) { _pixelsPerTexel = pixelsPerTexel; }

    // Whether a picture of this frame was one whose file has yet to arrive, and so is missing from it.
    bool IsWaiting() const { return _isWaiting; }

    // Where pictures are read on the one thread that also runs the frames, a frame that shows one for the first time
    // does not read it: it is left out, the frame is marked as lacking it, and Unread lists it with the area that it
    // covers, for a reader to read over the next frames. One that the reader could not read is read where it is
    // drawn, which reports it.
    void SetReadingAhead(bool isReadingAhead) { _isReadingAhead = isReadingAhead; }
    bool IsLacking() const { return !_unread.empty(); }
    const std::vector<std::pair<const Sprite*, float>>& Unread() const { return _unread; }
    void ReadWhereDrawn(const Sprite& sprite) { _readWhereDrawn.insert(&sprite); }

    // Where there are threads, a frame that shows new pictures takes their rooms as it meets them, and CutNewPictures
    // then cuts them side by side and writes them, before anything is drawn: a screen's first frame waits for its
    // largest picture rather than for all of them in turn, and each lands where it would have, read where drawn.
    void SetCuttingSideBySide(bool isCuttingSideBySide) { _isCuttingSideBySide = isCuttingSideBySide; }
    void CutNewPictures();

    // Frees what has not been used lately.
    void EndFrame();

    size_t TextureBytes() const { return _bytes; }
    // Its width and its height, in texels.
    glm::ivec2 SheetSize() const { return _size; }

private:
    struct Level {
        Region Place;
        size_t OwnBytes = 0;
        int LastUse = 0;

        // The room that it takes, on the sheet or as a texture of its own, and where the level lies within that room.
        glm::ivec2 Corner{0};
        glm::ivec2 Size{0};
        Rect Texels;

        // Its room is taken and its texels have yet to be written. It counts only while the level has a place.
        bool IsPending = false;
    };

    struct Picture {
        float TexelArea = 0;
        std::vector<Level> Levels;
    };

    // Columns of the sheet, from its left, each taken from its first row down to Top.
    struct Span {
        int Left;
        int Top;
        int Width;
    };

    // Grey pictures made lately, such as letters, a byte a texel, so that one that the sheet gave up and that shows
    // again is only written again: making a letter with an outline takes many times longer than storing it. The oldest
    // go first.
    class MadeLately {
    public:
        static constexpr size_t BudgetBytes = size_t{2} << 20;

        std::optional<Bitmap> Find(uint64_t key) const;
        void Keep(uint64_t key, const Bitmap& bitmap);

    private:
        struct Grey {
            uint64_t Key;
            int Width;
            std::vector<uint8_t> Values;
        };

        std::deque<Grey> _pictures;
        size_t _bytes = 0;
    };

    static Cut CutLevels(Bitmap bitmap, Bitmap::Margins margins, float pixelArea, float pixelsPerTexel);

    // Where a level of a new picture will be once this frame's pictures are cut, or none.
    const Region* CutLater(const Sprite& sprite, Picture& picture, float pixelArea);
    // What could not be read is stored as a transparent texel, and so reported once.
    void PutAsideUnreadable();

    Level* Resident(Picture& picture, float pixelArea);
    const Region& Store(Picture& picture, Bitmap bitmap, Bitmap::Margins margins, float pixelArea);
    // Fills the levels that wait for the cut and, where it may take room, stores those that the picture lacks.
    void Place(Picture& picture, Cut cut, bool mayTakeRoom);
    void Upload(Level& level, const Bitmap& bitmap, const Rect& texels);
    // Gives the level room of this size, on the sheet or else in a texture of its own, for its texels to come.
    void Allot(Level& level, glm::ivec2 size, const Rect& texels);
    void Write(Level& level, const Bitmap& bitmap);
    void GiveUp(Level& level);
    // Gives up all that a picture holds or waits for.
    void Forget(Picture& picture);
    std::optional<glm::ivec2> TakeRoom(int width, int height);
    bool CompactSheet(bool keepsTheLatestOnly);
    void GrowSheet();
    void PlaceWhite();
    void ForgetUnplacedPictures();
    void ClearSheet();
    void FreeOverflow();
    void ForEachLevel(const std::function<void(Level&)>& visit);
    // Those idle too long, or while all together pass the budget; any that is idle at all when making room.
    void FreeOwnTextures(bool isMakingRoom);
    void Free(Level& level);

    TextureStore& _store;
    TextureId _sheet;
    glm::ivec2 _size{FirstSheetSide};
    Region _white;
    std::vector<Span> _skyline;
    bool _isSheetFull = false;
    bool _isWaiting = false;
    bool _isReadingAhead = false;
    bool _isCuttingSideBySide = false;
    std::vector<std::pair<const Sprite*, float>> _unread;
    // This frame's new pictures, with the most pixels that it draws each of, and those of them that could not be read,
    // which are put aside once the frame is drawn.
    std::vector<std::pair<const Sprite*, float>> _toCut;
    std::vector<const Sprite*> _unreadable;
    std::unordered_set<const Sprite*> _readWhereDrawn;

    // Moving a picture leaves its levels in place, which the list of those with own textures relies on.
    std::vector<Picture> _sprites;
    std::unordered_map<uint64_t, Picture> _generated;
    MadeLately _madeLately;
    std::vector<Level*> _ownTextures;

    size_t _bytes = 0;
    float _pixelsPerTexel = 1;
    int _frame = 0;
    int _sheetClearedAt = 0;
};

}  // namespace pelrook
