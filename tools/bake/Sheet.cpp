/*
 * Turns an SVG file's attributes into checked sprite descriptions. ReadSheet checks the root's box
 * first, then calls ReadView for each view element, or for the root itself when there is none.
 * Most values are read through Attributes, which falls back to the root, so one attribute there
 * can serve all the views. A value that fails a check throws a SourceError that points at the
 * element holding it.
 */
#include "bake/Sheet.h"

#include <fmt/core.h>

#include "bake/Text.h"
#include "bake/Xml.h"

namespace pelrook::bake {
namespace {

// An element's attributes, with those of the root as their defaults.
class Attributes {
public:
    Attributes(const XmlFile& svg, pugi::xml_node element) : _svg(svg), _element(element) {}

    bool Has(const char* name) const { return Owner(name).attribute(name); }
    std::string Text(const char* name, const std::string& fallback = "") const {
        return Owner(name).attribute(name).as_string(fallback.c_str());
    }

    // Takes from `fewest` to `most` numbers, both included, parted by spaces or commas: "0,0 32
    // 32" gives four. A missing attribute reads as empty text, so it fails whenever `fewest` is
    // above 0.
    std::vector<double> Numbers(const char* name, size_t fewest, size_t most) const {
        std::vector<double> numbers;
        for (const std::string& word : Split(Text(name), " ,\t\r\n")) {
            const auto number = ParseNumber(word);
            if (!number) Fail(name, fmt::format("holds \"{}\", which is not a number", word));
            numbers.push_back(*number);
        }
        if (numbers.size() < fewest || numbers.size() > most) Fail(name, fmt::format("needs {} numbers", fewest));
        return numbers;
    }

    double Factor(const char* name) const {
        // Missing means 1, but an attribute that is present and empty fails in Numbers.
        const double factor = Has(name) ? Numbers(name, 1, 1)[0] : 1;
        if (factor <= 0) Fail(name, "must be above 0");
        return factor;
    }

    [[noreturn]] void Fail(const char* name, const std::string& fault) const {
        throw SourceError(_svg.Where(Owner(name)), fmt::format("{} {}", name, fault));
    }

private:
    pugi::xml_node Owner(const char* name) const {
        // The root answers only for what the element lacks and the root has. An attribute that is
        // present but empty still hides the root's, so a view can cancel a default. When neither
        // has it, the element takes the blame.
        return !_element.attribute(name) && _svg.Root().attribute(name) ? _svg.Root() : _element;
    }

    // Held by reference, so the XmlFile must outlive this object.
    const XmlFile& _svg;
    pugi::xml_node _element;
};

std::vector<std::string> ReadPaths(const Attributes& attributes, const std::string& folder, const std::string& name) {
    std::string prefix = attributes.Text("data-folder", folder);
    if (!prefix.empty()) prefix += '/';
    const std::string ownName = attributes.Text("data-name", name);
    if (ownName.empty()) attributes.Fail("data-name", "or id is needed to name the sprite");

    std::vector<std::string> paths{prefix + ownName};
    for (const std::string& other : Split(attributes.Text("data-also"))) {
        // A name with a slash is taken whole and others get the folder: in "UI", the words "icon
        // Map/pin" give "UI/icon" and "Map/pin".
        paths.push_back(other.find('/') == other.npos ? prefix + other : other);
    }
    return paths;
}

std::map<std::string, Mark> ReadMarks(const XmlFile& svg, pugi::xml_node element) {
    constexpr std::string_view prefix = "data-mark-";
    std::map<std::string, Mark> marks;
    // Marks are found by prefix, so the fallback in Attributes cannot merge them. The root comes
    // first, so that an element's mark of the same name replaces the root's.
    for (pugi::xml_node owner : {svg.Root(), element}) {
        for (pugi::xml_attribute attribute : owner.attributes()) {
            const std::string name = attribute.name();
            if (!name.starts_with(prefix)) continue;
            const auto numbers = Attributes(svg, owner).Numbers(name.c_str(), 2, 3);
            // "4 2 90" under data-mark-tip becomes the mark "tip" at 4, 2, turned by 90 degrees;
            // without a third number the angle is 0.
            marks[name.substr(prefix.size())] = {{numbers[0], numbers[1]}, numbers.size() > 2 ? numbers[2] : 0};
        }
    }
    return marks;
}

std::vector<std::vector<Point>> ReadPolygons(const XmlFile& svg, const Attributes& attributes) {
    std::vector<std::vector<Point>> polygons;
    for (const std::string& id : Split(attributes.Text("data-polygons"))) {
        const pugi::xml_node element = svg.FindById(id);
        if (element.name() != std::string_view("polygon")) attributes.Fail("data-polygons", "finds no polygon " + id);
        const Attributes polygon(svg, element);
        // Six numbers are three points, the fewest that enclose an area.
        const auto numbers = polygon.Numbers("points", 6, SIZE_MAX);
        if (numbers.size() % 2 != 0) polygon.Fail("points", "has an x without its y");
        auto& points = polygons.emplace_back();
        for (size_t i = 0; i < numbers.size(); i += 2) points.push_back({numbers[i], numbers[i + 1]});
    }
    return polygons;
}

View ReadView(const XmlFile& svg, pugi::xml_node element, Point sheetSize, const std::filesystem::path& path) {
    const Attributes attributes(svg, element);
    // The root has its file's name to go by, while a view needs an id or a data-name.
    const std::string name = element == svg.Root() ? path.filename().string() : element.attribute("id").value();
    // A view without a viewBox of its own takes the root's, which is the whole sheet.
    const auto box = attributes.Numbers("viewBox", 4, 4);
    if (box[2] <= 0 || box[3] <= 0) attributes.Fail("viewBox", "is empty");
    // The sheet starts at 0 0, as ReadSheet has checked, so its size is also its far corner.
    if (box[0] < 0 || box[1] < 0 || box[0] + box[2] > sheetSize.X || box[1] + box[3] > sheetSize.Y) {
        attributes.Fail("viewBox", "reaches outside the sheet");
    }

    View view;
    view.Paths = ReadPaths(attributes, path.parent_path(), name);
    view.Line = svg.Where(element).Line;
    view.Corner = {box[0], box[1]};
    view.Size = {box[2], box[3]};
    view.Scale = attributes.Factor("data-scale");
    // The centre unless data-pivot says otherwise, measured from the view's corner: a 32 by 20
    // view gives 16, 10.
    view.Pivot = {view.Size.X / 2, view.Size.Y / 2};
    if (attributes.Has("data-pivot")) {
        const auto pivot = attributes.Numbers("data-pivot", 2, 2);
        view.Pivot = {pivot[0], pivot[1]};
    }
    // Tests the text rather than Has, so that an empty data-slice on a view switches off the
    // root's.
    if (!attributes.Text("data-slice").empty()) {
        const auto slice = attributes.Numbers("data-slice", 4, 4);
        // Opposite borders may meet but not cross: left 10 and right 22 just fit a width of 32.
        if (slice[0] + slice[2] > view.Size.X || slice[1] + slice[3] > view.Size.Y) {
            attributes.Fail("data-slice", "has borders that overlap");
        }
        view.Slice = {slice[0], slice[1], slice[2], slice[3]};
    }
    view.Marks = ReadMarks(svg, element);
    view.Polygons = ReadPolygons(svg, attributes);
    return view;
}

}  // namespace

Sheet ReadSheet(const XmlFile& svg, const std::string& path) {
    const Attributes root(svg, svg.Root());
    const auto box = root.Numbers("viewBox", 4, 4);
    if (box[0] != 0 || box[1] != 0) root.Fail("viewBox", "must start at 0 0");

    Sheet sheet{{box[2], box[3]}, root.Factor("data-resolution"), {}};
    // Plain numbers only: "100px" already fails in Numbers. Equal sizes keep one SVG unit equal to
    // one unit of the viewBox.
    if (root.Numbers("width", 1, 1)[0] != sheet.Size.X || root.Numbers("height", 1, 1)[0] != sheet.Size.Y) {
        root.Fail("viewBox", "must match the width and the height");
    }
    for (pugi::xml_node element : svg.Elements()) {
        if (element.name() == std::string_view("view")) sheet.Views.push_back(ReadView(svg, element, sheet.Size, path));
    }
    if (sheet.Views.empty()) sheet.Views.push_back(ReadView(svg, svg.Root(), sheet.Size, path));
    return sheet;
}

}  // namespace pelrook::bake
