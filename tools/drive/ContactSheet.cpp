/*
 * Gathers labelled cells into pages, then builds each page as a scene and photographs it. Add and
 * AddCopy get a corner from Place, which advances a shared cursor and turns to a new row or page
 * when the cell does not fit. BreakRow settles a finished row, so it has to run before the cursor
 * leaves that row or its page. Shoot closes the last row, then shows, saves and destroys one page
 * after another. Entries keep plain pointers to sprites and nodes, which must therefore live until
 * Shoot is done.
 */
#include "drive/ContactSheet.h"

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"

namespace pelrook {
namespace {

constexpr float Margin = 24;
constexpr float Gap = 18;
constexpr float LabelHeight = 56;
constexpr float HeadingHeight = 80;

// Narrower cells would squeeze their labels below a readable size.
constexpr float MinCellWidth = 150;

// A heading with less room than this under it goes to the next page.
constexpr float HeadingRoom = 300;

constexpr const char* LabelTemplate = "Gallery/Label";
constexpr const char* HeadingTemplate = "Gallery/Heading";

// The labels are sized in canvas units, like any text in the world.
void AddTextTemplates() {
    Resources::AddTemplate(
        LabelTemplate,
        R"(<Text style="Number" Size="28" Wrap="true" MinSize="16" LineSpacing="-.15" scale=".00667" SortingOrder="50"/>)");
    Resources::AddTemplate(HeadingTemplate,
                           R"(<Text style="Heading" Size="48" Align="Left" scale=".00667" SortingOrder="50"/>)");
}

// Page points count down from the top left corner, while the world has its origin in the middle of
// the page and y up: (540, 960) becomes (0, 0), and (0, 0) becomes (-540, 960) before the
// division.
Vec2 ToWorld(Vec2 pagePoint) {
    return Vec2(pagePoint.x - ContactSheet::PageSize.x / 2, ContactSheet::PageSize.y / 2 - pagePoint.y) /
           CanvasUnitsPerWorldUnit;
}

void AddText(const char* path, const std::string& text, Vec2 center, float width, float height, const Ref<Node>& root) {
    const Ref<Text> label = Instantiate<Text>(path, root);
    label->SetText(text);
    label->GetNode().SetLocalPosition(ToWorld(center));
    // Only the position is converted to world units; the size stays in canvas units because the
    // template's own scale shrinks the node.
    label->GetNode().SetSize({width, height});
}

}  // namespace

ContactSheet::ContactSheet(std::filesystem::path folder, std::string name, Color background, float pictureWidth)
    : _folder(std::move(folder)),
      _name(std::move(name)),
      _background(background),
      _pictureWidth(pictureWidth),
      _cursor(Margin) {}

void ContactSheet::Heading(std::string title) {
    BreakRow();
    // A heading needs 80 + 300 free above the bottom margin, so it moves to a new page once the
    // cursor is below 1920 - 24 - 380 = 1516.
    if (_cursor.y + HeadingHeight + HeadingRoom > PageSize.y - Margin) NewPage();
    const float width = PageSize.x - 2 * Margin;
    _pages.back().push_back({.Label = std::move(title),
                             .LabelCenter = _cursor + Vec2(width, HeadingHeight) / 2.0f,
                             .LabelWidth = width,
                             .IsHeading = true});
    // The row starts after the heading, or BreakRow would push the heading down along with the
    // cells under it.
    _rowStart = _pages.back().size();
    _cursor.y += HeadingHeight;
}

void ContactSheet::Add(const Sprite& sprite, std::string label, const Rect& extent) {
    // The room is 1032 x 1736: the page without its margins, a label and a heading, so that even
    // the tallest picture fits below a heading. An extent of 2064 x 1000 gets the scale 0.5 and "
    // (50 %)" after its label.
    const Vec2 room = PageSize - 2 * Margin - Vec2(0, LabelHeight + HeadingHeight);
    const float scale = std::min({1.0f, room.x / extent.Width(), room.y / extent.Height()});
    if (scale < 1) label += fmt::format(" ({:.0f} %)", scale * 100);
    const Vec2 size = extent.Size() * scale;
    // Place may open a new page, so it has to run before _pages.back() is asked for below.
    const Vec2 corner = Place(size);
    const float width = std::max(size.x, MinCellWidth);
    // The pivot is set so that the extent, not the pivot, is centered in the cell. An extent from
    // (-50, -20) to (50, 80) at full scale is 100 wide in a cell of 150, which puts the pivot 25 +
    // 50 = 75 right of the corner and 80 below it.
    _pages.back().push_back({.Picture = &sprite,
                             .Label = std::move(label),
                             .Scale = scale,
                             .Pivot = corner + Vec2((width - size.x) / 2 - extent.Min.x * scale, extent.Max.y * scale),
                             .LabelCenter = corner + Vec2(width / 2, size.y + LabelHeight / 2),
                             .LabelWidth = width,
                             .CellHeight = size.y + LabelHeight});
}

// Unlike a sprite, a copy is never shrunk: the cell size is taken as given, and the node's root
// goes to its middle.
void ContactSheet::AddCopy(const Node& original, std::string label, Vec2 cellSize) {
    const Vec2 corner = Place(cellSize);
    _pages.back().push_back({.Original = &original,
                             .Label = std::move(label),
                             .Pivot = corner + cellSize / 2.0f,
                             .LabelCenter = corner + Vec2(cellSize.x / 2, cellSize.y + LabelHeight / 2),
                             .LabelWidth = cellSize.x,
                             .CellHeight = cellSize.y + LabelHeight});
}

Vec2 ContactSheet::Place(Vec2 size) {
    const Vec2 cell(std::max(size.x, MinCellWidth), size.y + LabelHeight);
    // The width is checked first, because a new row moves the cursor down and the height check has
    // to see that. Cells 180 wide start at 24, 222, 420, 618 and 816; a sixth would end at 1194,
    // past 1056, and starts a new row.
    if (_cursor.x + cell.x > PageSize.x - Margin) BreakRow();
    if (_cursor.y + cell.y > PageSize.y - Margin) {
        // The cells already placed are aligned while their page is still the last one. This also
        // clears the row height, which NewPage leaves alone.
        BreakRow();
        NewPage();
    }
    const Vec2 corner = _cursor;
    _cursor.x += cell.x + Gap;
    _rowHeight = std::max(_rowHeight, cell.y);
    return corner;
}

// The cells of a row stand on its bottom, so that their labels line up.
void ContactSheet::BreakRow() {
    std::vector<Entry>& page = _pages.back();
    for (size_t i = _rowStart; i < page.size(); ++i) {
        // In a row 300 high, a cell of 200 moves down by 100, its picture and label together.
        const float drop = _rowHeight - page[i].CellHeight;
        page[i].Pivot.y += drop;
        page[i].LabelCenter.y += drop;
    }
    _rowStart = page.size();
    // A row without cells leaves the cursor where it is, so a second call in succession adds no
    // gap.
    if (_cursor.x > Margin) _cursor = Vec2(Margin, _cursor.y + _rowHeight + Gap);
    _rowHeight = 0;
}

// A page that holds nothing yet takes whatever comes, however large.
void ContactSheet::NewPage() {
    if (_pages.back().empty()) return;
    _pages.emplace_back();
    _cursor = Vec2(Margin);
    _rowStart = 0;
}

int ContactSheet::Shoot(Driver& driver, const std::vector<float>& moments) {
    // The last row has had nothing after it to close it, so its cells are still aligned at the
    // top.
    BreakRow();
    AddTextTemplates();
    // The window keeps the shape of the page: a picture width of 540 gives 540 x 960.
    Screen::SetWindowSize(PageSize * (_pictureWidth / PageSize.x));
    int pictures = 0;
    for (size_t page = 0; page < _pages.size(); ++page) {
        if (_pages[page].empty()) continue;
        const Ref<Node> root = Node::Create("Page");
        ShowPage(_pages[page], root);
        driver.Step();
        float shown = 0;
        for (const float moment : moments) {
            // Each wait covers only the time since the previous picture, so the moments must be in
            // rising order: {0, 0.5, 1.25} waits 0, 0.5 and 0.75 seconds.
            driver.Wait(moment - shown);
            shown = moment;
            // The moment enters the file name only when there are several, as in
            // NAME-01-500ms.png; otherwise the pictures of a page would overwrite each other.
            const std::string when = moments.size() > 1 ? fmt::format("-{:.0f}ms", moment * 1000) : "";
            driver.Shot(_folder / fmt::format("{}-{:02}{}.png", _name, page + 1, when));
            ++pictures;
        }
        root->Destroy();
        driver.Step();
    }
    return pictures;
}

void ContactSheet::ShowPage(const std::vector<Entry>& page, const Ref<Node>& root) const {
    root->Add<Camera>()->Background = _background;
    for (const Entry& entry : page) {
        if (entry.IsHeading) {
            AddText(HeadingTemplate, entry.Label, entry.LabelCenter, entry.LabelWidth, HeadingHeight, root);
            continue;
        }
        AddText(LabelTemplate, entry.Label, entry.LabelCenter, entry.LabelWidth, LabelHeight, root);
        if (entry.Original) {
            Instantiate(entry.Original, root)->SetLocalPosition(ToWorld(entry.Pivot));
            continue;
        }
        const Ref<Node> node = Node::Create(entry.Label, root);
        node->Add<SpriteRenderer>()->SetSprite(entry.Picture);
        node->SetLocalPosition(ToWorld(entry.Pivot));
        node->SetLocalScale(entry.Scale);
    }
}

}  // namespace pelrook
