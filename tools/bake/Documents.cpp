/*
 * Plans the assets that are copied or packed rather than drawn: templates, settings, tables and
 * fonts. Planning reads the sources and gives each job an input by which a change is noticed;
 * checking and writing wait until the job runs, so that a broken source fails its own job and not
 * the whole plan. The jobs hold copies of all they need, since they outlive the functions that
 * plan them.
 */
#include "bake/Documents.h"

#include <map>
#include <nlohmann/json.hpp>

#include "bake/Text.h"
#include "bake/Xml.h"

namespace pelrook::bake {
namespace {

using nlohmann::json;

// The file name alone names both the job and its output, so no two entries may share one.
constexpr const char* FontFiles[] = {
    "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf",
    "/usr/share/fonts/truetype/lato/Lato-Bold.ttf",
    "/usr/share/fonts/truetype/lato/Lato-Black.ttf",
};

// A library gives one asset for each child with a path, all naming the same file, and children
// without one are passed over.
std::vector<Asset> ListTemplates(const XmlFile& xml, const std::string& path, const std::string& copy) {
    if (xml.Root().name() != std::string_view("Library")) return {{"templates", {path}, copy}};

    std::vector<Asset> templates;
    for (pugi::xml_node child : xml.Root().children()) {
        const pugi::xml_attribute ownPath = child.attribute("path");
        if (ownPath) templates.push_back({"templates", {ownPath.value()}, copy, xml.Where(child).Line});
    }
    // With no section and no path the file is still recorded, so that RemoveOrphans does not take
    // it for a leftover.
    if (templates.empty()) templates.push_back({"", {}, copy});
    return templates;
}

void CheckSettings(const fs::path& file, const std::string& text) {
    try {
        if (!json::parse(text).is_object()) throw SourceError({file}, "the settings must be a JSON object");
    } catch (const json::parse_error& error) {
        const std::string message = error.what();
        // The parser counts bytes from 1, hence the offset less one. Its message opens with an
        // error code and a position up to the first ": ", which the location given here replaces.
        throw SourceError({file, LineAt(text, error.byte - 1)}, message.substr(message.find(": ") + 2));
    }
}

int ReadVersion(const fs::path& file) {
    const auto words = Split(ReadFile(file));
    // Nine digits at most, since 999999999 fits an int and ten digits might not. A sign is refused
    // as well.
    if (words.size() != 1 || words[0].size() > 9 || words[0].find_first_not_of("0123456789") != std::string::npos) {
        throw SourceError({file}, "the version must be one whole number");
    }
    return std::stoi(words[0]);
}

std::string PackTables(const fs::path& versionFile, const std::map<fs::path, std::string>& sheets) {
    json bundle{{"Version", ReadVersion(versionFile)}, {"Sheets", json::object()}};
    for (const auto& [file, text] : sheets) {
        try {
            // Dumping each sheet by itself lets the error name the file; the dump of the whole
            // bundle could not tell which one was at fault.
            json(text).dump();
        } catch (const json::type_error&) {
            throw SourceError({file}, "the sheet is not UTF-8");
        }
        // Drops one final newline if there is one: the comparison counts as 1 or 0.
        bundle["Sheets"][file.stem().string()] = text.substr(0, text.size() - text.ends_with('\n'));
    }
    return bundle.dump();
}

}  // namespace

void PlanTemplates(const Folders& folders, Jobs& jobs) {
    for (const fs::path& file : ListFiles(folders.Source / "templates", ".xml")) {
        const std::string path = AssetPath(file, folders.Source / "templates");
        const std::string copy = "templates/" + path + ".xml";
        const std::string text = ReadFile(file);
        const auto run = [=] {
            // Listing comes before writing, so that a throw here leaves the earlier copy as it
            // was.
            auto templates = ListTemplates(XmlFile(file, text), path, copy);
            WriteFile(folders.Out / copy, text);
            return templates;
        };
        jobs.push_back({copy, file, text, run});
    }
}

void PlanSettings(const Folders& folders, Jobs& jobs) {
    const std::string name = "settings.json";
    const fs::path file = folders.Source / name;
    if (!fs::exists(file)) return;
    const std::string text = ReadFile(file);
    const auto run = [=] {
        CheckSettings(file, text);
        WriteFile(folders.Out / name, text);
        return std::vector<Asset>{{"", {}, name}};
    };
    jobs.push_back({name, file, text, run});
}

void PlanTables(const Folders& folders, Jobs& jobs) {
    if (!fs::is_directory(folders.Source / "tables")) return;
    const fs::path versionFile = folders.Source / "tables/version.txt";
    std::string input = fs::exists(versionFile) ? ReadFile(versionFile) : "";
    std::map<fs::path, std::string> sheets;
    for (const fs::path& file : ListFiles(folders.Source / "tables", ".tsv")) {
        sheets[file] = ReadFile(file);
        // The zero bytes keep names and texts apart. Without them a sheet "a" holding "bc" and a
        // sheet "ab" holding "c" would both add "abc", and the change would go unnoticed.
        input += '\0' + file.stem().string() + '\0' + sheets[file];
    }
    const auto run = [=] {
        const std::string bundle = "Configs/configsMaster.bytes";
        WriteFile(folders.Out / bundle, PackTables(versionFile, sheets));
        return std::vector<Asset>{{"files", {"Configs/configsMaster"}, bundle}};
    };
    jobs.push_back({"tables", versionFile, input, run});
}

void PlanFonts(const Folders& folders, Jobs& jobs) {
    for (const fs::path file : FontFiles) {
        const std::string copy = "Fonts/" + file.filename().string();
        const auto run = [=] {
            WriteFile(folders.Out / copy, ReadFile(file));
            return std::vector<Asset>{{"files", {"Fonts/" + file.stem().string()}, copy}};
        };
        // A font that is not installed gives an empty input, and its job is planned all the same;
        // once the font appears, the input changes.
        jobs.push_back({copy, file, fs::exists(file) ? ReadFile(file) : "", run});
    }
}

}  // namespace pelrook::bake
