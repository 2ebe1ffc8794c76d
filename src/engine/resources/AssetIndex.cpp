#include "engine/resources/AssetIndex.h"

#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

namespace pelrook {
namespace {

using Json = nlohmann::json;

Vec2 Point(const Json& numbers, size_t first = 0) {
    return {numbers.at(first).get<float>(), numbers.at(first + 1).get<float>()};
}

void ReadGeometry(const Json& entry, Sprite& sprite) {
    const Vec2 pivot = Point(entry.at("pivot"));
    const Vec2 corner = Point(entry.at("content")) - pivot;
    sprite.Bounds = {-pivot, Point(entry.at("size")) - pivot};
    sprite.Content = {corner, corner + Point(entry.at("content"), 2)};
    if (entry.contains("slice")) sprite.Slice = {Point(entry["slice"]), Point(entry["slice"], 2)};
    if (entry.contains("marks")) {
        for (const auto& [name, mark] : entry["marks"].items()) {
            sprite.Marks.push_back({name, Point(mark), mark.size() > 2 ? mark[2].get<float>() : 0});
        }
    }
    for (const Json& polygon : entry.value("polygons", Json::array())) {
        auto& points = sprite.Polygons.emplace_back();
        for (const Json& point : polygon) points.push_back(Point(point));
    }
}

}  // namespace

AssetIndex::AssetIndex(const std::filesystem::path& folder) {
    const auto file = [&](const Json& entry) { return (folder / entry.at("file").get<std::string>()).string(); };
    const auto key = [&](const Json& path) { return ToLower(*Paths.insert(path.get<std::string>()).first); };
    try {
        // Read whole first: parsing from a stream takes several times as long.
        const Json index = Json::parse(Files::Read(folder / "index.json").value_or(""));
        for (const Json& entry : index.at("sprites")) {
            Sprite& sprite = SpriteStore.emplace_back();
            sprite.Path = entry.at("paths").at(0);
            sprite.File = file(entry);
            sprite.Index = static_cast<int>(SpriteStore.size()) - 1;
            ReadGeometry(entry, sprite);
            for (const Json& path : entry.at("paths")) Sprites[key(path)] = &sprite;
        }
        for (const Json& entry : index.at("clips")) {
            Clips[key(entry.at("path"))] = {entry.at("path"), file(entry), entry.at("seconds")};
        }
        for (const Json& entry : index.at("files")) Files[key(entry.at("path"))] = {entry.at("path"), file(entry)};
        for (const Json& entry : index.at("templates")) {
            Templates[key(entry.at("path"))] = {entry.at("path"), file(entry)};
        }
    } catch (const Json::exception& error) {
        throw std::runtime_error("The game's assets in " + folder.string() +
                                 " are missing or damaged: " + error.what());
    }
}

}  // namespace pelrook
