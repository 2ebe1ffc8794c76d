/*
 * Reads index.json into an AssetIndex by small steps, so that the work can stop at a deadline and
 * go on later. ReadUntil repeats State's ReadOne, which goes from the opening brace to members,
 * into a list's entries and back, until the closing brace. ValueEnd finds where a value stops, and
 * Add files each parsed entry under its paths. The text, the position in it and the half-filled
 * index stay in State between calls, until Take hands the index over.
 */
#include "engine/resources/AssetIndex.h"

#include <fmt/format.h>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/JsonBrackets.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

namespace pelrook {
namespace {

using Json = nlohmann::json;

// The lists of the index, each of which it must have.
constexpr std::array<std::string_view, 4> Lists = {"sprites", "clips", "files", "templates"};

// What is wrong with the index's text, as the JSON parser's own errors say it.
struct Damage : std::runtime_error {
    using runtime_error::runtime_error;
};

bool IsSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}

size_t SkipSpace(std::string_view text, size_t at) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    return at;
}

// Where the JSON value that starts at `at` ends: a string at its quote, an array or object at its bracket, anything
// else before the next comma, bracket or space. The parser checks what lies between.
size_t ValueEnd(std::string_view text, size_t at) {
    JsonBrackets walk(text, at);
    while (walk.Next()) {
        const char character = walk.Character();
        if (character == '"') {
            if (!walk.IsInString() && walk.Depth() == 0) return walk.At() + 1;
        } else if (character == ']' || character == '}') {
            // Below zero, the bracket closes the list around the value: in 7] the value is the 7
            // alone, and the bracket is left for the caller. At zero it closes the value itself,
            // so [1,2] includes its last bracket.
            if (walk.Depth() < 0) return walk.At();
            if (walk.Depth() == 0) return walk.At() + 1;
        } else if (walk.Depth() == 0 && (character == ',' || IsSpace(character))) {
            return walk.At();
        }
    }
    if (walk.Depth() > 0 || walk.IsInString()) throw Damage("the text ends inside a value");
    return text.size();
}

Vec2 Point(const Json& numbers, size_t first = 0) {
    return {numbers.at(first).get<float>(), numbers.at(first + 1).get<float>()};
}

void ReadGeometry(const Json& entry, Sprite& sprite) {
    // The pivot is taken off every corner. With size 100, 50, pivot 50, 25 and content 10, 5, 60,
    // 30, Bounds runs from -50, -25 to 50, 25 and Content from -40, -20 to 20, 10: content's last
    // two numbers are a size, not a corner.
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

AssetIndex ReadWhole(const std::filesystem::path& folder) {
    AssetIndexReader reader(folder);
    while (!reader.ReadUntil(AssetIndexReader::Deadline::max())) {
    }
    // Moved, not copied: Sprites points into SpriteStore, and a moved deque keeps its elements
    // where they are, while a copied map would still point into the old store.
    return std::move(*reader.Take());
}

}  // namespace

AssetIndex::AssetIndex(const std::filesystem::path& folder) : AssetIndex(ReadWhole(folder)) {}

// The index is an object of lists: the reader walks it by hand, a member and an entry at a time, and has the JSON
// parser read each entry, which is where the time goes.
struct AssetIndexReader::State {
    enum class Place { Start, Members, Entries, End };

    std::filesystem::path Folder;
    std::string Text;
    size_t At = 0;
    Place Now = Place::Start;
    // True while no comma is due. One flag serves members and entries: entering a list sets it,
    // and leaving one clears it, since the list was itself a member.
    bool IsFirst = true;
    std::string List;
    std::set<std::string> ListsSeen;
    std::unique_ptr<AssetIndex> Index{new AssetIndex()};
    std::string Failure;

    void Expect(char character) {
        At = SkipSpace(Text, At);
        if (At >= Text.size() || Text[At] != character) {
            throw Damage(fmt::format("'{}' was expected at byte {}", character, At));
        }
        ++At;
    }

    // Whether more is left to read.
    bool ReadOne() {
        switch (Now) {
            case Place::Start:
                Expect('{');
                Now = Place::Members;
                return true;
            case Place::Members: return ReadMember();
            case Place::Entries: ReadEntry(); return true;
            case Place::End: return false;
        }
        return false;
    }

    bool ReadMember() {
        At = SkipSpace(Text, At);
        if (At < Text.size() && Text[At] == '}') return Finish();
        if (!std::exchange(IsFirst, false)) Expect(',');
        At = SkipSpace(Text, At);
        // After a comma another member must come: at a closing brace this gives an empty slice,
        // which the parser refuses.
        const size_t end = ValueEnd(Text, At);
        List = Json::parse(std::string_view(Text).substr(At, end - At)).get<std::string>();
        At = end;
        Expect(':');
        At = SkipSpace(Text, At);
        if (At < Text.size() && Text[At] == '[') {
            ++At;
            ListsSeen.insert(List);
            Now = Place::Entries;
            IsFirst = true;
        } else {
            // A member that is not an array is passed over unparsed. Were it one of Lists, Finish
            // would find it unseen and throw.
            At = ValueEnd(Text, At);
        }
        return true;
    }

    void ReadEntry() {
        At = SkipSpace(Text, At);
        if (At < Text.size() && Text[At] == ']') {
            ++At;
            Now = Place::Members;
            IsFirst = false;
            return;
        }
        if (!std::exchange(IsFirst, false)) Expect(',');
        At = SkipSpace(Text, At);
        const size_t end = ValueEnd(Text, At);
        // Entries of other lists are stepped over unparsed, so Add can take whatever is not a
        // sprite, clip or file for a template.
        const bool isKnown = std::ranges::find(Lists, List) != Lists.end();
        if (isKnown) Add(Json::parse(std::string_view(Text).substr(At, end - At)));
        At = end;
    }

    bool Finish() {
        ++At;
        if (SkipSpace(Text, At) != Text.size()) throw Damage(fmt::format("there is more after byte {}", At));
        for (const std::string_view list : Lists) {
            if (!ListsSeen.contains(std::string(list))) throw Damage(fmt::format("it has no list \"{}\"", list));
        }
        Now = Place::End;
        return false;
    }

    void Add(const Json& entry) {
        AssetIndex& index = *Index;
        const auto file = [&] { return (Folder / entry.at("file").get<std::string>()).string(); };
        // Keeps the path as it is spelt in Paths, once however often it comes, and gives the maps'
        // lower-case key.
        const auto key = [&](const Json& path) { return ToLower(*index.Paths.insert(path.get<std::string>()).first); };
        if (List == "sprites") {
            // A deque that grows at its end leaves its elements in place, so the pointers kept in
            // Sprites stay good.
            Sprite& sprite = index.SpriteStore.emplace_back();
            sprite.Path = entry.at("paths").at(0);
            sprite.File = file();
            sprite.Index = static_cast<int>(index.SpriteStore.size()) - 1;
            ReadGeometry(entry, sprite);
            for (const Json& path : entry.at("paths")) index.Sprites[key(path)] = &sprite;
        } else if (List == "clips") {
            index.Clips[key(entry.at("path"))] = {entry.at("path"), file(), entry.at("seconds")};
        } else if (List == "files") {
            index.Files[key(entry.at("path"))] = {entry.at("path"), file()};
        } else {
            index.Templates[key(entry.at("path"))] = {entry.at("path"), file()};
        }
    }
};

AssetIndexReader::AssetIndexReader(const std::filesystem::path& folder) : _state(std::make_unique<State>()) {
    _state->Folder = folder;
    _state->Text = Files::Read(folder / "index.json").value_or("");
}

// Defaulted here, where State is complete, as deleting it requires. A reader that was moved from
// has no state left to read with.
AssetIndexReader::~AssetIndexReader() = default;
AssetIndexReader::AssetIndexReader(AssetIndexReader&&) noexcept = default;

bool AssetIndexReader::ReadUntil(Deadline deadline) {
    State& state = *_state;
    try {
        // After a failure the position may be in the middle of an entry, so reading never resumes:
        // the first message is thrown again.
        if (!state.Failure.empty()) throw Damage(state.Failure);
        do {
            // ReadOne says whether more is left, ReadUntil whether all is read, so false becomes
            // true here. One step is taken even when the deadline has passed.
            if (!state.ReadOne()) return true;
        } while (deadline == Deadline::max() || std::chrono::steady_clock::now() < deadline);
        return false;
    } catch (const std::exception& error) {
        // Only what the text holds can fail here: the JSON parser's errors, and the walk's own.
        if (state.Failure.empty()) state.Failure = error.what();
        throw std::runtime_error("The game's assets in " + state.Folder.string() +
                                 " are missing or damaged: " + state.Failure);
    }
}

// Gives the index away: a second call returns null.
std::unique_ptr<AssetIndex> AssetIndexReader::Take() {
    return std::move(_state->Index);
}

}  // namespace pelrook
