// Lays pictures out in rows at playing size, on pages of 1080 x 1920 canvas units, each under a label, and saves a
// picture of each page. The gallery makes its sheets with it. A picture too large for a page is shrunk, and its label
// says so.
#pragma once

#include "drive/Driver.h"
#include "engine/core/Color.h"
#include "engine/resources/Assets.h"

namespace pelrook {

class ContactSheet {
public:
    static constexpr Vec2 PageSize{1080, 1920};

    // The pages are saved as NAME-01.png, NAME-02.png and so on, this many pixels wide: 1080 for playing size.
    ContactSheet(std::filesystem::path folder, std::string name, Color background, float pictureWidth);

    // Starts a new row under a title.
    void Heading(std::string title);

    // The extent is the room around the pivot in canvas units, y up; giving every picture of a group the same one
    // puts their pivots in the same place of each cell.
    void Add(const Sprite& sprite, std::string label, const Rect& extent);
    void Add(const Sprite& sprite, std::string label) { Add(sprite, std::move(label), sprite.Content); }

    // A copy of the template, made when its page is shown, with its root in the middle of a cell of this size.
    void AddCopy(const Node& original, std::string label, Vec2 cellSize);

    // Shows each page and saves it at each of these moments, in seconds after it appears. Returns the pictures saved.
    int Shoot(Driver& driver, const std::vector<float>& moments = {0});

private:
    struct Entry {
        const Sprite* Picture = nullptr;
        const Node* Original = nullptr;
        std::string Label;
        float Scale = 1;

        // In pixels of the page from its top left corner.
        Vec2 Pivot{0};
        Vec2 LabelCenter{0};
        float LabelWidth = 0;
        float CellHeight = 0;
        bool IsHeading = false;
    };

    // Where a cell of this size goes, past the end of the row or the page if it must.
    Vec2 Place(Vec2 size);
    void BreakRow();
    void NewPage();
    void ShowPage(const std::vector<Entry>& page, const Ref<Node>& root) const;

    std::filesystem::path _folder;
    std::string _name;
    Color _background;
    float _pictureWidth;
    std::vector<std::vector<Entry>> _pages{1};
    Vec2 _cursor;
    float _rowHeight = 0;

    // The first entry of the last page's row in the making.
    size_t _rowStart = 0;
};

}  // namespace pelrook
