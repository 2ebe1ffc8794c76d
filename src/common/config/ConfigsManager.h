// The three sources of a table bundle: the built-in copy, the cache and the published sheets. It lives in the boot
// scene, and a download that is still under way ends with it.
#pragma once

#include <filesystem>
#include <optional>

#include "common/config/ConfigsData.h"
#include "common/utils/ComponentSingleton.h"

namespace pelrook {

class ConfigsManager : public ComponentSingleton<ConfigsManager> {
public:
    using OnBundle = Callback<const ConfigsData&>;
    using OnError = Callback<const std::string&>;

    // The setting that names a folder whose sheets, such as Hero.tsv, replace the built-in ones; for trying out
    // changes.
    static constexpr const char* FolderSetting = "Tables.Folder";

    std::string BuiltInPath = "Configs/configsMaster";
    float TimeoutSeconds = 4;

    static std::filesystem::path CacheFile();

    // Puts each sheet of the folder, such as Hero.tsv, in place of the bundle's sheet of that name. A file that names
    // no sheet is logged as an error, one that cannot be read (or is no regular file, or is too large) as a warning,
    // and either leaves that sheet as it was.
    static void ReplaceSheets(ConfigsData& bundle, const std::filesystem::path& folder);

    // The count in the version sheet's first cell, written in digits alone, or else 0.
    static int ParseVersion(std::string_view text);

    std::optional<ConfigsData> LoadFromDiskBuiltIn() const;
    std::optional<ConfigsData> LoadFromDiskCached() const;
    void SaveToDiskCached(const ConfigsData& bundle) const;

    // Each download ends in exactly one of its two callbacks, in a later frame.
    void DownloadConfigsVersion(const Callback<int>& onDone, const OnError& onFailed);
    Routine DownloadConfigsCR(OnBundle onDone, OnError onFailed);

private:
    void DownloadConfig(ConfigType type, const Callback<const std::string&>& onDone, const OnError& onFailed);
    void OnSheetArrived(ConfigType type, const std::string& text);
    void OnSheetFailed(ConfigType type, const std::string& error);
    bool AreDownloadFinished() const;

    ConfigsData _configData;
    bool _error = false;
    OnBundle _onDone;
    OnError _onFailed;
};

}  // namespace pelrook
