// Tools for keeping the tables as page files that are edited offline, and packed into a master file with a manifest.
// The game itself does not read these files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/config/ConfigsData.h"

namespace pelrook {

enum class FieldDataType { String, Enum, Image, Float, Int, Percent, DateTime, IdImage };

struct RowData {
    std::vector<std::string> values;
};

struct ConfigData {
    // The name of a sheet, such as "Hero".
    std::string Name;
    std::vector<RowData> RowsData;
};

struct ConfigMaster {
    std::vector<ConfigData> Pages;
};

struct UIColumnData {
    std::string Title;
    FieldDataType DataType = FieldDataType::String;
    std::string Data;
};

// A page with what an editor needs to show its columns.
struct UIPageData : ConfigData {
    std::vector<UIColumnData> ColumnsData;
};

struct UIConfigMaster {
    std::vector<UIPageData> Pages;
};

// A bundle of version 0. A sheet is its page's rows alone, so the first of them must name the columns.
ConfigsData FromMasterConfig(const ConfigMaster& master);

// What fails is warned of and gives false or none.
class ConfigFileIO {
public:
    // Apart from the game's own bundle, which has the master file's name and another form.
    static std::filesystem::path DefaultFolder();

    explicit ConfigFileIO(std::filesystem::path folder = DefaultFolder()) : _folder(std::move(folder)) {}

    // A line with the name, a line of column descriptions, and the rows.
    static UIPageData ParseConfigFile(std::string text);

    // In the order of their files' names.
    std::vector<UIPageData> ReadTxt() const;

    // A page whose name could lead out of the folder is refused; the others are still written.
    [[nodiscard]] bool WriteTxt(const std::vector<UIPageData>& pages) const;

    [[nodiscard]] bool WriteMaster(const std::vector<UIPageData>& pages, const std::string& version) const;
    [[nodiscard]] bool WriteManifestFile(const std::filesystem::path& masterFile, const std::string& version) const;

    // Whether the manifest is of this version and vouches for the master file as it is now.
    bool ManifestValidation(const std::string& version) const;

    std::optional<ConfigMaster> ReadMasterFromDisk() const;

    std::filesystem::path MasterFile() const { return _folder / "configsMaster.bytes"; }
    std::filesystem::path ManifestFile() const { return _folder / "configsManifest.bytes"; }

private:
    std::filesystem::path _folder;
};

}  // namespace pelrook
