/*
 * Each sheet under art/ becomes one job, which rasterises the whole SVG once and cuts a PNG out of
 * it for each view. Planning reads every text and joins to a sheet the files of parts it draws on.
 * Within the job the references are checked first, then the views are read, the picture is drawn,
 * and each cell is cut, trimmed and described. Views are measured in the sheet's units with y
 * down, cells in pixels.
 */
#include "bake/Art.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "bake/Image.h"
#include "bake/Process.h"
#include "bake/Sheet.h"
#include "bake/Xml.h"

namespace pelrook::bake {
namespace {

using Texts = std::map<fs::path, std::string>;

bool HoldsParts(const fs::path& file) {
    return file.filename().string().starts_with('_');
}

// Adds `file` to `used`, with the files of parts that it mentions, and those that they mention.
void Gather(const fs::path& file, const std::string& text, const Texts& parts, Texts& used) {
    // A file met again is left alone, which also ends the recursion when two parts mention each
    // other.
    if (!used.emplace(file, text).second) return;
    for (const auto& [part, partText] : parts) {
        // This is a plain text search, so a chance mention, say in a comment, merely adds a file.
        // Only parts in the same folder count, so no two gathered files share a name, and
        // CheckReferences can tell them apart by name alone.
        const bool mentioned = part.parent_path() == file.parent_path() && text.find(part.filename()) != text.npos;
        if (mentioned) Gather(part, partText, parts, used);
    }
}

// The rasteriser draws nothing for a reference that leads nowhere, and says nothing either.
void CheckReferences(const Texts& texts) {
    // Every id is collected before the first link is looked up, since a link may point forward or
    // into another file.
    std::map<fs::path, XmlFile> documents;
    std::set<std::string> targets;
    for (const auto& [file, text] : texts) {
        for (pugi::xml_node element : documents.try_emplace(file, file, text).first->second.Elements()) {
            if (const auto id = element.attribute("id")) targets.insert(file.filename().string() + "#" + id.value());
        }
    }
    for (const auto& [file, document] : documents) {
        for (pugi::xml_node element : document.Elements()) {
            const std::string link = element.attribute("href").as_string(element.attribute("xlink:href").value());
            if (link.find('#') == link.npos) continue;
            // "#leaf" within _trees.svg is looked up as "_trees.svg#leaf". A link that names its
            // file is looked up as written, so one that leads into another sheet is refused.
            if (!targets.contains(link.starts_with('#') ? file.filename().string() + link : link)) {
                throw SourceError(document.Where(element), fmt::format("\"{}\" refers to nothing", link));
            }
        }
    }
}

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

Image Rasterise(const fs::path& file, const Sheet& sheet) {
    const ScratchFolder scratch;
    const auto pixels = [&](double length) { return std::to_string(std::max(1, Round(length * sheet.Resolution))); };
    RunProgram({"rsvg-convert", "--width", pixels(sheet.Size.X), "--height", pixels(sheet.Size.Y), "--output",
                scratch / "sheet.png", fs::absolute(file)},
               {file});
    return Image::ReadPng(scratch / "sheet.png");
}

// Rounds the edges, not the sizes, so that neighbouring views meet without a gap or an overlap. On
// a sheet 10 units wide drawn at 15 pixels, views from 0 to 5 and from 5 to 10 get 8 and 7 pixels;
// rounding each width of 7.5 would give 16 in all.
PixelRect CellOf(const View& view, const Sheet& sheet, const Image& image) {
    const auto column = [&](double x) { return Round(x / sheet.Size.X * image.Width()); };
    const auto row = [&](double y) { return Round(y / sheet.Size.Y * image.Height()); };
    const int left = column(view.Corner.X), top = row(view.Corner.Y);
    return {left, top, column(view.Corner.X + view.Size.X) - left, row(view.Corner.Y + view.Size.Y) - top};
}

// The sprite's entry in the index, where lengths are in canvas units and y is up.
std::string Describe(const View& view, const PixelRect& cell, const PixelRect& content) {
    const auto lengths = [&](auto... values) {
        return fmt::format("{:g}", fmt::join(std::array{(values * view.Scale)...}, ","));
    };
    const Point pixel{view.Size.X / cell.Width, view.Size.Y / cell.Height};
    // The gap under the content, since the index measures from the bottom: in a cell 100 pixels
    // high, content 60 high that starts 10 below the top leaves 30.
    const int below = cell.Y + cell.Height - content.Y - content.Height;
    // These are members without their braces, which ShrinkPicture adds before it parses them.
    std::string json = fmt::format(
        R"("size":[{}],"pivot":[{}],"content":[{}])", lengths(view.Size.X, view.Size.Y),
        lengths(view.Pivot.X, view.Size.Y - view.Pivot.Y),
        lengths((content.X - cell.X) * pixel.X, below * pixel.Y, content.Width * pixel.X, content.Height * pixel.Y));

    if (view.Slice) {
        const auto [left, top, right, bottom] = *view.Slice;
        json += fmt::format(R"(,"slice":[{}])", lengths(left, bottom, right, top));
    }
    std::vector<std::string> marks;
    for (const auto& [name, mark] : view.Marks) {
        const std::string position = lengths(mark.Position.X - view.Pivot.X, view.Pivot.Y - mark.Position.Y);
        // Turning y over also reverses the sense of rotation. Subtracting from 0 keeps a zero from
        // being printed as "-0", as a plain minus would.
        marks.push_back(fmt::format(R"("{}":[{},{:g}])", name, position, 0 - mark.Degrees));
    }
    if (!marks.empty()) json += fmt::format(R"(,"marks":{{{}}})", fmt::join(marks, ","));

    std::vector<std::string> polygons;
    for (const auto& polygon : view.Polygons) {
        std::vector<std::string> points;
        points.reserve(polygon.size());
        for (const Point& point : polygon) points.push_back("[" + lengths(point.X, 0 - point.Y) + "]");
        polygons.push_back(fmt::format("[{}]", fmt::join(points, ",")));
    }
    if (!polygons.empty()) json += fmt::format(R"(,"polygons":[{}])", fmt::join(polygons, ","));
    return json;
}

std::vector<Asset> BakeSheet(const fs::path& file, const Texts& texts, const std::string& path, const fs::path& out) {
    CheckReferences(texts);
    const Sheet sheet = ReadSheet(XmlFile(file, texts.at(file)), path);
    const Image image = Rasterise(file, sheet);

    std::vector<Asset> sprites;
    for (const View& view : sheet.Views) {
        const PixelRect cell = CellOf(view, sheet, image);
        // Describe divides by both sides of the cell.
        if (cell.Width == 0 || cell.Height == 0) throw SourceError({file, view.Line}, "the view is under a pixel wide");
        // A sliced view is not trimmed, so its content starts at 0,0 and spans the whole size.
        const PixelRect content = view.Slice ? cell : image.Trim(cell);
        // Numbered within their sheet, so that no two jobs write one file even when their sprites' paths collide.
        const std::string png = fmt::format("art/{}-{}.png", path, sprites.size());
        WriteFile(out / png, image.EncodePng(content));
        sprites.push_back({"sprites", view.Paths, png, view.Line, Describe(view, cell, content)});
    }
    return sprites;
}

}  // namespace

void PlanArt(const Folders& folders, Jobs& jobs) {
    const fs::path art = folders.Source / "art";
    Texts sheets, parts;
    for (const fs::path& file : ListFiles(art, ".svg")) (HoldsParts(file) ? parts : sheets)[file] = ReadFile(file);

    for (const auto& [file, text] : sheets) {
        Texts used;
        Gather(file, text, parts, used);
        std::string input;
        // An edit to a part thus changes the input of every sheet that reaches it, however
        // indirectly.
        for (const auto& [usedFile, usedText] : used) input += usedText;
        const std::string path = AssetPath(file, art);
        jobs.push_back(
            {"art/" + path, file, std::move(input), [sheet = file, used = std::move(used), path, out = folders.Out] {
                 return BakeSheet(sheet, used, path, out);
             }});
    }
}

}  // namespace pelrook::bake
