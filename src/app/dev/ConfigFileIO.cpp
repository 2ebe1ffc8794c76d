/*
 * Turns tables into tab-separated page files and back, and packs them as gzipped JSON in a master
 * file with a manifest beside it. ReadTxt yields the pages that WriteTxt and WriteMaster take. The
 * manifest holds the version and a hash over the version and the packed bytes, so it has to be
 * written again after any change to the master file. ManifestValidation checks that hash before
 * the master is unpacked, and FromMasterConfig makes a bundle from the pages read back.
 */
#include "app/dev/ConfigFileIO.h"

#include <nlohmann/json.hpp>
#include <set>

#include "app/dev/FileCompression.h"
#include "app/dev/Hashing.h"
#include "common/utils/EnumUtils.h"
#include "common/utils/StringUtils.h"
#include "engine/core/JsonDepth.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"

namespace pelrook {

// With defaults, a key that is absent keeps the member's initial value and an unknown key is
// ignored. That is why a master written from UIConfigMaster can be read as ConfigMaster, which
// simply drops ColumnsData.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RowData, values)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigData, Name, RowsData)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigMaster, Pages)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UIColumnData, Title, DataType, Data)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UIPageData, Name, RowsData, ColumnsData)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(UIConfigMaster, Pages)

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct ConfigsManifest {
    std::string _version;
    std::string _hash;

    // The hash covers the compressed bytes as they lie on disk, not the JSON inside them, so
    // packing the same tables differently would also need a new manifest.
    static ConfigsManifest Of(const std::string& version, std::string_view master) {
        return {version, Hashing::ComputeHash(version, master)};
    }

    bool operator==(const ConfigsManifest&) const = default;
};

// The member names are the keys in the manifest file, so renaming one makes the manifests already
// written fail validation.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigsManifest, _version, _hash)

template <class T>
std::optional<T> FromJson(const std::optional<std::string>& text) {
    try {
        // A missing text becomes an empty one, which is not JSON, so an absent file and a
        // malformed one both end as none.
        return JsonDepth::Parse<json>(text.value_or("")).get<T>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string ToJson(const json& value) {
    // Without an indent the result is a single line, and tabs or line breaks inside strings are
    // escaped, so a column's JSON fits in one cell of a page. Bytes that are not UTF-8 are
    // replaced, where the default handler would throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::vector<std::string> RowLines(const ConfigData& page) {
    std::vector<std::string> lines;
    for (const RowData& row : page.RowsData) lines.push_back(StringUtils::Join(row.values, "\t"));
    return lines;
}

std::string PageText(const UIPageData& page) {
    std::vector<std::string> columns;
    for (const UIColumnData& column : page.ColumnsData) columns.push_back(ToJson(column));

    std::vector<std::string> lines = RowLines(page);
    // The parser takes the second line for the columns, so a page with rows but no columns still
    // gets an empty line there: "Hero" with the row a, b becomes "Hero", an empty line and "a\tb".
    // A page with neither is its name alone.
    if (!columns.empty() || !lines.empty()) lines.insert(lines.begin(), StringUtils::Join(columns, "\t"));
    lines.insert(lines.begin(), page.Name);
    return StringUtils::Join(lines, "\n");
}

}  // namespace

ConfigsData FromMasterConfig(const ConfigMaster& master) {
    ConfigsData bundle;
    for (const ConfigData& page : master.Pages) {
        const ConfigType type = EnumUtils::TryParse(page.Name, ConfigType::invalid);
        // A page whose name is no ConfigType is left out without a warning.
        if (type != ConfigType::invalid) bundle.SetData(type, StringUtils::Join(RowLines(page), "\n"));
    }
    return bundle;
}

fs::path ConfigFileIO::DefaultFolder() {
    return Resources::Folder() / "StreamingAssets/Configs";
}

UIPageData ConfigFileIO::ParseConfigFile(std::string text) {
    std::erase(text, '\r');
    const std::vector<std::string> lines = Split(text, '\n');
    UIPageData page;
    page.Name = lines[0];
    if (lines.size() == 1) return page;

    for (const std::string& cell : Split(lines[1], '\t')) {
        // A cell that is not a JSON description, such as a plain "Id", becomes a column with that
        // title and the default type String.
        page.ColumnsData.push_back(FromJson<UIColumnData>(cell).value_or(UIColumnData{.Title = cell}));
    }
    for (size_t i = 2; i < lines.size(); ++i) page.RowsData.push_back({Split(lines[i], '\t')});
    return page;
}

std::vector<UIPageData> ConfigFileIO::ReadTxt() const {
    std::error_code error;
    // The set sorts the paths, since a directory iterator gives them in no particular order. If
    // the folder cannot be opened the iterator equals the end, so the set is empty and no page is
    // read.
    const std::set<fs::path> files(fs::directory_iterator(_folder, error), fs::directory_iterator());
    if (error) Log::Warning("Cannot read {}: {}", _folder.string(), error.message());

    std::vector<UIPageData> pages;
    for (const fs::path& file : files) {
        if (file.extension() != ".txt") continue;
        if (const auto text = Files::Read(file)) {
            pages.push_back(ParseConfigFile(*text));
        } else {
            Log::Warning("Cannot read {}", file.string());
        }
    }
    return pages;
}

bool ConfigFileIO::WriteTxt(const std::vector<UIPageData>& pages) const {
    bool wroteAll = true;
    for (const UIPageData& page : pages) {
        const bool isPlainName =
            page.Name.find_first_of("/\\") == page.Name.npos && page.Name.find("..") == page.Name.npos;
        if (!isPlainName) Log::Warning("The page \"{}\" is not written: its name is a path", page.Name);
        // The name check comes first in the condition, so a refused page does not reach the write:
        // "../Hero" and "a/b" are refused, and so is "a..b". One failure makes the result false
        // but does not stop the loop.
        wroteAll &= isPlainName && Files::Write(_folder / (page.Name + ".txt"), PageText(page));
    }
    return wroteAll;
}

bool ConfigFileIO::WriteMaster(const std::vector<UIPageData>& pages, const std::string& version) const {
    // The manifest is hashed from the file just written, so the master must come first; if it
    // fails, the old manifest is left alone.
    return FileCompression::CompressToFile(MasterFile(), ToJson(UIConfigMaster{pages})) &&
           WriteManifestFile(MasterFile(), version);
}

bool ConfigFileIO::WriteManifestFile(const fs::path& masterFile, const std::string& version) const {
    const std::optional<std::string> master = Files::Read(masterFile);
    if (!master) Log::Warning("Cannot read {}", masterFile.string());
    return master && Files::Write(ManifestFile(), ToJson(ConfigsManifest::Of(version, *master)));
}

bool ConfigFileIO::ManifestValidation(const std::string& version) const {
    const std::optional<std::string> bytes = Files::Read(MasterFile());
    const auto manifest = FromJson<ConfigsManifest>(Files::Read(ManifestFile()));
    // An absent manifest is unequal to any expected one, so past this check it can be
    // dereferenced.
    if (!bytes || manifest != ConfigsManifest::Of(version, *bytes)) {
        Log::Warning("Manifest is invalid");
        return false;
    }
    // A matching hash only shows that the bytes are unchanged; they must still unpack and parse.
    const std::optional<ConfigMaster> master = ReadMasterFromDisk();
    if (!master) return false;
    Log::Info("Manifest is valid for version {}, hash: {}. {} pages loaded", version, manifest->_hash,
              master->Pages.size());
    return true;
}

std::optional<ConfigMaster> ConfigFileIO::ReadMasterFromDisk() const {
    auto master = FromJson<ConfigMaster>(FileCompression::Decompress(Files::Read(MasterFile()).value_or("")));
    if (!master) Log::Warning("Cannot read {} as a master file", MasterFile().string());
    return master;
}

}  // namespace pelrook
