/*
 * Loads table bundles from the built-in resource or the cache file, writes that cache, and
 * downloads the published sheets. A full download sends its requests one frame apart, and their
 * answers are gathered in _configData. The answer that completes the set hands the bundle to
 * _onDone; the first failure goes to _onFailed instead and makes later answers count for nothing.
 * These fields belong to one full download at a time, while a download of the version alone does
 * not touch them.
 */
#include "common/config/ConfigsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

namespace fs = std::filesystem;

// None stands both for a file that could not be read and for a text that FromJson refuses, so
// callers need only one check.
std::optional<ConfigsData> ReadBundle(const fs::path& file) {
    const std::optional<std::string> text = Files::Read(file);
    return text ? ConfigsData::FromJson(*text) : std::nullopt;
}

}  // namespace

void ConfigsManager::ReplaceSheets(ConfigsData& bundle, const fs::path& folder) {
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop rather
    // than an exception, and the bundle stays as it was.
    for (const fs::path& file : fs::directory_iterator(folder, error)) {
        if (file.extension() != ".tsv") continue;
        const auto type = EnumFromName<ConfigType>(file.stem().string());
        std::optional<std::string> text = Files::Read(file);
        // A name can be a valid ConfigType and still have no sheet, because its table is written
        // in code; FindSheet turns those away too.
        if (!type || !ConfigsProperties::FindSheet(*type)) {
            Log::Error("{}: the game has no sheet of this name", file.string());
        } else if (!text) {
            Log::Warning("Cannot read {}", file.string());
        } else {
            bundle.SetData(*type, std::move(*text));
        }
    }
    if (error) Log::Error("Cannot read the tables in {}: {}", folder.string(), error.message());
}

fs::path ConfigsManager::CacheFile() {
    return Files::DataFolder() / "Cache/configsMaster.bytes";
}

int ConfigsManager::ParseVersion(std::string_view text) {
    // Only the first cell counts: "12\tnotes" gives "12". Without a tab or a line break, the
    // search returns npos and substr takes the whole text.
    const std::string_view cell = Trim(text.substr(0, text.find_first_of("\n\t")));
    // A plain count: no sign, no fraction and no exponent; one beyond an int's range is none.
    const bool isCount =
        !cell.empty() && cell.size() <= 10 && std::ranges::all_of(cell, [](char c) { return c >= '0' && c <= '9'; });
    // Ten digits can still exceed an int, as 9999999999 does, hence the fallback to 0 even after
    // the digits were checked.
    return isCount ? ParseInt(cell).value_or(0) : 0;
}

std::optional<ConfigsData> ConfigsManager::LoadFromDiskBuiltIn() const {
    const DataFile* resource = Resources::Load<DataFile>(BuiltInPath);
    if (!resource) {
        Log::Warning("Built-in file not found");
        return std::nullopt;
    }
    return ReadBundle(resource->File);
}

std::optional<ConfigsData> ConfigsManager::LoadFromDiskCached() const {
    return ReadBundle(CacheFile());
}

void ConfigsManager::SaveToDiskCached(const ConfigsData& bundle) const {
    if (!Files::Write(CacheFile(), bundle.ToJson())) Log::Info("The tables will be downloaded again at the next start");
}

void ConfigsManager::DownloadConfigsVersion(const Callback<int>& onDone, const OnError& onFailed) {
    const auto onArrived = [onDone](const std::string& text) { onDone(ParseVersion(text)); };
    DownloadConfig(ConfigType::Version, {this, onArrived}, onFailed);
}

Routine ConfigsManager::DownloadConfigsCR(OnBundle onDone, OnError onFailed) {
    // Sheets and the error flag of an earlier run must go before the first request, or they would
    // count towards this one.
    _configData = {};
    _error = false;
    _onDone = onDone;
    _onFailed = onFailed;
    for (const ConfigsProperties::Sheet& sheet : ConfigsProperties::Sheets) {
        const ConfigType type = sheet.Type;
        DownloadConfig(type, {this, [this, type](const std::string& text) { OnSheetArrived(type, text); }},
                       {this, [this, type](const std::string& error) { OnSheetFailed(type, error); }});
        // Spreads the requests over frames. The routine ends a frame after the last request, not
        // when the answers are in; only the callbacks tell that.
        co_await NextFrame();
    }
}

void ConfigsManager::DownloadConfig(ConfigType type, const Callback<const std::string&>& onDone,
                                    const OnError& onFailed) {
    // The callbacks are captured by value because the answer comes after this call has returned,
    // when the references may no longer be valid.
    const auto onAnswered = [onDone, onFailed](const HttpResponse& response) {
        response.IsOk() ? onDone(response.Body) : onFailed(response.Error);
    };
    Http::Get(ConfigsProperties::GetUrl(type), TimeoutSeconds, {this, onAnswered});
}

void ConfigsManager::OnSheetArrived(ConfigType type, const std::string& text) {
    // One failure spoils the whole set, so _onDone can never follow _onFailed within a run.
    if (_error) return;
    if (type == ConfigType::Version) {
        _configData.Version = ParseVersion(text);
        // ParseVersion gives 0 for a cell such as "v3". Leaving before SetData keeps the set
        // incomplete, so it cannot be reported as done.
        if (_configData.Version <= 0) return OnSheetFailed(type, "The sheet holds no version number");
    }
    _configData.SetData(type, text);
    if (!AreDownloadFinished()) return;
    Log::Info("ALL downloaded from web..");
    _onDone(_configData);
}

void ConfigsManager::OnSheetFailed(ConfigType type, const std::string& error) {
    Log::Warning("{} download failed. {}", ToString(type), error);
    // The exchange returns the old flag: false for the first failure, which is reported, and true
    // for later ones, which are only logged.
    if (!std::exchange(_error, true)) _onFailed(error);
}

bool ConfigsManager::AreDownloadFinished() const {
    // The map has one entry per type, so this compares distinct sheets, in whatever order they
    // arrived. Listing a type twice in Sheets would keep it from ever being true.
    return _configData.Data().size() == std::size(ConfigsProperties::Sheets);
}

}  // namespace pelrook
