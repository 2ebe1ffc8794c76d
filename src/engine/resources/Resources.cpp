#include "engine/resources/Resources.h"

#include <atomic>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Threads.h"
#include "engine/resources/AssetIndex.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/resources/TemplateExpander.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/Page.h"
#endif

namespace pelrook::Resources {
namespace {

std::map<std::string, XmlElement> parsedFiles;
std::unordered_map<std::string, std::string> addedTemplates;
std::map<std::string, XmlElement> parsedAdditions;

// By lower-case path; null for one that is missing, broken or being built.
std::unordered_map<std::string, const Node*> builtTemplates;
std::vector<std::unique_ptr<Node>> templateStore;

std::future<std::unique_ptr<AssetIndex>>& IndexAhead() {
    static std::future<std::unique_ptr<AssetIndex>> reading;
    return reading;
}

// Where there are no threads, the index that is read ahead a piece at a time in the frames before the first load.
std::optional<AssetIndexReader> readerInFrames;

std::unique_ptr<AssetIndex> ReadIndex() {
    if (!readerInFrames) return std::make_unique<AssetIndex>(Folder());
    while (!readerInFrames->ReadUntil(AssetIndexReader::Deadline::max())) {
    }
    std::unique_ptr<AssetIndex> index = readerInFrames->Take();
    readerInFrames.reset();
    return index;
}

// Read by any thread that looks into the index; set by the first.
std::atomic<bool> isIndexRead = false;

std::function<void(const std::string&)>& WantedWatch() {
    static std::function<void(const std::string&)> watch;
    return watch;
}

// The files that the watch has heard of.
std::unordered_set<std::string>& Told() {
    static std::unordered_set<std::string> told;
    return told;
}

std::string PathInFolder(const std::string& file) {
    return std::filesystem::path(file).lexically_relative(Folder()).generic_string();
}

// What the index throws, it throws here, whichever thread read it.
const AssetIndex& Index() {
    static const std::unique_ptr<AssetIndex> index = IndexAhead().valid() ? IndexAhead().get() : ReadIndex();
    isIndexRead = true;
    return *index;
}

template <class Map>
auto* Lookup(const Map& map, std::string_view path) {
    const auto found = map.find(ToLower(path));
    return found == map.end() ? nullptr : &found->second;
}

const XmlElement& ParseFile(const std::string& file) {
    if (!parsedFiles.contains(file)) {
        // Read whole: a stream takes several times as long, in a browser most of all.
        const std::string text = Files::Read(file).value_or("");
        const std::filesystem::path source = "assets" / std::filesystem::path(file).lexically_relative(Folder());
        parsedFiles[file] = XmlElement::Parse(text, source);
    }
    return parsedFiles[file];
}

const XmlElement* FindElement(std::string_view path) {
    if (const std::string* xml = Lookup(addedTemplates, path)) {
        if (!parsedAdditions.contains(*xml)) parsedAdditions[*xml] = XmlElement::Parse(*xml, std::string(path));
        return &parsedAdditions[*xml];
    }
    const DataFile* entry = Lookup(Index().Templates, path);
    if (!entry) return nullptr;
    const XmlElement& root = ParseFile(entry->File);
    if (root.Tag != "Library") return &root;
    const auto found = std::ranges::find_if(root.Children, [&](const XmlElement& child) {
        return child.Find("path") && *child.Find("path") == entry->Path;
    });
    return found == root.Children.end() ? nullptr : &*found;
}

const Node* BuildTemplate(std::string_view path) {
    try {
        const XmlElement* root = FindElement(path);
        if (!root || root->Tag == "Style" || NeedsArguments(*root)) return nullptr;
        const DataFile* entry = Lookup(Index().Templates, path);
        const std::string spelt(entry ? entry->Path : path);
        const std::string name = spelt.substr(spelt.rfind('/') + 1);
        XmlElement expanded = ExpandTemplate(*root, FindElement);
        // A root that is a piece goes by the template's name, not the piece's.
        if (!root->Find("name")) expanded.Set("name", name);
        std::unique_ptr<Node> tree = TemplateBuilder::Build(expanded);
        return templateStore.emplace_back(std::move(tree)).get();
    } catch (const TemplateError& error) {
        Log::Error("Template {}: {}", path, error.what());
        return nullptr;
    }
}

// Templates that use one another this deep are not followed further: a template that uses itself is refused by its
// load.
constexpr int DeepestUse = 16;

void CollectSprites(std::string_view path, int depth, std::vector<const Sprite*>& sprites);

void CollectSprites(const XmlElement& element, int depth, std::vector<const Sprite*>& sprites) {
    if (const std::string* active = element.Find("active"); active && *active == "false") return;
    if (const std::string* names = element.Find("Sprite")) {
        for (const std::string& name : Split(*names, ',')) {
            const auto* found = Lookup(Index().Sprites, Trim(name));
            if (found && std::ranges::find(sprites, *found) == sprites.end()) sprites.push_back(*found);
        }
    }
    if (const std::string* used = element.Find("template")) CollectSprites(*used, depth + 1, sprites);
    for (const XmlElement& child : element.Children) CollectSprites(child, depth, sprites);
}

void CollectSprites(std::string_view path, int depth, std::vector<const Sprite*>& sprites) {
    const DataFile* entry = Lookup(Index().Templates, path);
    if (!entry || depth > DeepestUse) return;
    const XmlElement root = XmlElement::Parse(Files::Read(entry->File).value_or(""), entry->File);
    if (root.Tag != "Library") return CollectSprites(root, depth, sprites);
    for (const XmlElement& child : root.Children) {
        if (child.Find("path") && *child.Find("path") == entry->Path) CollectSprites(child, depth, sprites);
    }
}

}  // namespace

template <>
const Sprite* Load(std::string_view path) {
    const auto* found = Lookup(Index().Sprites, path);
    return found ? *found : nullptr;
}

template <>
const AudioClip* Load(std::string_view path) {
    return Lookup(Index().Clips, path);
}

template <>
const DataFile* Load(std::string_view path) {
    return Lookup(Index().Files, path);
}

template <>
const Node* Load(std::string_view path) {
    const auto [place, isNew] = builtTemplates.try_emplace(ToLower(path));
    const Node*& built = place->second;
    if (isNew) built = BuildTemplate(path);
    return built;
}

std::vector<std::string> List(std::string_view folder) {
    const std::string prefix = folder.empty() ? "" : ToLower(folder) + "/";
    std::vector<std::string> paths;
    for (const std::string& path : Index().Paths) {
        if (ToLower(path).starts_with(prefix)) paths.push_back(path);
    }
    return paths;
}

void ReadIndexAhead() {
    if (isIndexRead || IndexAhead().valid()) return;
    if (!Threads::AreAvailable) readerInFrames.emplace(Folder());
    IndexAhead() = std::async(Threads::Launch, ReadIndex);
}

bool ReadIndexAheadUntil(std::chrono::steady_clock::time_point deadline) {
    if (isIndexRead || !readerInFrames) return true;
    return readerInFrames->ReadUntil(deadline);
}

void FinishReadingAhead() {
    // Where there are no threads, the read is done by the first to wait: that is the first load's work, not this.
    if (Threads::AreAvailable && IndexAhead().valid()) IndexAhead().wait();
}

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
#ifdef __EMSCRIPTEN__
        // The page's own files, loaded with it.
        if (std::filesystem::exists("/assets/index.json")) return std::filesystem::path("/assets");
#endif
        // Another baked set, as the compact one that the browser loads.
        if (const char* chosen = std::getenv("PELROOK_ASSETS"); chosen && *chosen) return std::filesystem::path(chosen);
        const auto prefix = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
        const auto installed = prefix / "share/pelrook";
        return std::filesystem::exists(installed / "index.json") ? installed : prefix / "assets";
    }();
    return folder;
}

bool HasArrived(const std::string& file) {
    if (WantedWatch() && Told().insert(file).second) WantedWatch()(PathInFolder(file));
#ifdef __EMSCRIPTEN__
    static bool isAllThere = false;
    if (!isAllThere) isAllThere = Page::HaveAllAssetsCome();
    if (isAllThere || std::filesystem::exists(file)) return true;
    static std::unordered_set<std::string> asked;
    if (asked.insert(file).second) Page::WantAsset(PathInFolder(file));
    return false;
#else
    return true;
#endif
}

void WatchWanted(std::function<void(const std::string& path)> watch) {
    WantedWatch() = std::move(watch);
    Told().clear();
}

std::vector<const Sprite*> SpritesShownBy(std::string_view path) {
    std::vector<const Sprite*> sprites;
    try {
        CollectSprites(path, 0, sprites);
    } catch (const std::exception&) {
        // The main thread's load meets the same fault, and reports it.
    }
    return sprites;
}

void AddTemplate(std::string_view path, std::string_view xml) {
    addedTemplates[ToLower(path)] = xml;
    builtTemplates.clear();
}

void RemoveAddedTemplates() {
    if (addedTemplates.empty()) return;
    addedTemplates.clear();
    parsedAdditions.clear();
    builtTemplates.clear();
}

}  // namespace pelrook::Resources
