#include "common/config/ConfigLoader.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace pelrook {

void ConfigLoader::LoadAll(BundleAudit audit, const Callback<const std::optional<ConfigsData>&>& onLoaded) {
    const auto disk = std::make_shared<const std::optional<ConfigsData>>(LoadFromDisk(audit));
    const auto useDisk = [onLoaded, disk] { onLoaded(*disk); };
    const auto update = [this, audit, onLoaded, useDisk] { LoadFromWeb(audit, {this, onLoaded}, {this, useDisk}); };
    CheckWebConfigVersion(*disk ? (*disk)->Version : 0, {this, useDisk}, {this, update});
}

std::optional<ConfigsData> ConfigLoader::LoadFromDisk(const BundleAudit& audit) {
    std::optional<ConfigsData> builtIn = ConfigsManager::Instance().LoadFromDiskBuiltIn();
    if (!builtIn) {
        Log::Warning("Major fail. Can't load built-in configurations!");
        return std::nullopt;
    }
    if (const std::string folder = Settings::GetString(ConfigsManager::FolderSetting); !folder.empty()) {
        ConfigsData tried = *builtIn;
        ConfigsManager::ReplaceSheets(tried, folder);
        if (tried != *builtIn && Passes(audit, tried, "The sheets of " + folder)) builtIn = std::move(tried);
    }
    std::optional<ConfigsData> cached = ConfigsManager::Instance().LoadFromDiskCached();
    if (!cached || cached->Version <= builtIn->Version) return builtIn;
    if (Passes(audit, *cached, "The cached tables")) return cached;

    std::error_code error;
    std::filesystem::rename(ConfigsManager::CacheFile(), RefusedCacheFile(), error);
    if (error) {
        Log::Warning("Cannot set the cached tables aside: {}", error.message());
    } else {
        Files::Keep();
    }
    return builtIn;
}

void ConfigLoader::CheckWebConfigVersion(int currentVersion, const Action& onNoUpdate, const Action& onUpdate) {
    const auto compare = [=](int remoteVersion) { currentVersion < remoteVersion ? onUpdate() : onNoUpdate(); };
    ConfigsManager::Instance().DownloadConfigsVersion({this, compare}, {this, onNoUpdate});
}

void ConfigLoader::LoadFromWeb(BundleAudit audit, const ConfigsManager::OnBundle& onDone,
                               ConfigsManager::OnError onFailed) {
    const auto finish = [audit, onDone, onFailed](const ConfigsData& bundle) {
        if (!Passes(audit, bundle, fmt::format("The published tables of version {}", bundle.Version))) {
            return onFailed("The published tables fail the audit");
        }
        ConfigsManager::Instance().SaveToDiskCached(bundle);
        onDone(bundle);
    };
    ConfigsManager& manager = ConfigsManager::Instance();
    manager.StartRoutine(manager.DownloadConfigsCR({this, finish}, std::move(onFailed)));
}

bool ConfigLoader::Passes(const BundleAudit& audit, const ConfigsData& bundle, std::string_view source) {
    const std::vector<std::string> problems = audit(bundle);
    if (problems.empty()) return true;
    Log::Warning("{} are refused, and the game goes on with the tables it had. {} problem{}, the first: {}", source,
                 problems.size(), problems.size() == 1 ? "" : "s", problems.front());
    for (const std::string& problem : problems) Log::Info("Refused: {}", problem);
    return false;
}

std::filesystem::path ConfigLoader::RefusedCacheFile() {
    return ConfigsManager::CacheFile().replace_extension(".refused");
}

}  // namespace pelrook
