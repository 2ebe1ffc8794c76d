// What an SVG file's views and data- attributes say about the sprites in it (see docs/content.md).
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelrook::bake {

class XmlFile;

struct Point {
    double X = 0, Y = 0;
};

struct Mark {
    Point Position;
    double Degrees = 0;  // clockwise
};

// Lengths are in SVG units with y down; points are from the view's top left corner.
struct View {
    std::vector<std::string> Paths;
    int Line = 1;
    Point Corner;  // on the sheet
    Point Size;
    double Scale = 1;
    Point Pivot;
    std::optional<std::array<double, 4>> Slice;  // left, top, right, bottom
    std::map<std::string, Mark> Marks;
    std::vector<std::vector<Point>> Polygons;  // from the pivot
};

struct Sheet {
    Point Size;
    double Resolution = 1;
    std::vector<View> Views;
};

// `path` is the file's own asset path. Throws a SourceError for an attribute that makes no sense.
Sheet ReadSheet(const XmlFile& svg, const std::string& path);

}  // namespace pelrook::bake
