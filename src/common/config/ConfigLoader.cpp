/*
 * Settles on one table bundle by starting from the built-in one, trying local replacements and
 * then asking whether a newer one is published. LoadAll reads the disk first, so that every
 * failure on the web still has a result to fall back on. Bundles from outside must pass two tests:
 * CanFollow limits the version, and Passes runs the caller's audit. Only a download that passes
 * both is written to the cache, which the next LoadFromDisk tests again.
 */
#include "common/config/ConfigLoader.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace pelrook {

void ConfigLoader::LoadAll(BundleAudit audit, const Callback<const std::optional<ConfigsData>&>& onLoaded) {
    std::optional<ConfigsData> builtIn = ConfigsManager::Instance().LoadFromDiskBuiltIn();
    // Kept for the web callbacks, since the version limit is measured from the built-in bundle
    // even when the cache was chosen. Without one it is 0, which admits versions up to 1000.
    _builtInVersion = builtIn ? builtIn->Version : 0;
    // Shared, because the callbacks that use it run after this call has returned.
    const auto disk = std::make_shared<const std::optional<ConfigsData>>(LoadFromDisk(audit, std::move(builtIn)));
    const auto useDisk = [onLoaded, disk] { onLoaded(*disk); };
    // A failed download ends in useDisk, so that onLoaded hears of the disk's bundle instead.
    const auto update = [this, audit, onLoaded, useDisk] { LoadFromWeb(audit, {this, onLoaded}, {this, useDisk}); };
    CheckWebConfigVersion(*disk ? (*disk)->Version : 0, {this, useDisk}, {this, update});
}

std::optional<ConfigsData> ConfigLoader::LoadFromDisk(const BundleAudit& audit) {
    return LoadFromDisk(audit, ConfigsManager::Instance().LoadFromDiskBuiltIn());
}

std::optional<ConfigsData> ConfigLoader::LoadFromDisk(const BundleAudit& audit, std::optional<ConfigsData> builtIn) {
    if (!builtIn) {
        Log::Warning("Major fail. Can't load built-in configurations!");
        return std::nullopt;
    }
    if (const std::string folder = Settings::GetString(ConfigsManager::FolderSetting); !folder.empty()) {
        // The sheets are swapped in a copy, so a refusal leaves the built-in bundle whole. A
        // folder that changes nothing costs no audit.
        ConfigsData tried = *builtIn;
        ConfigsManager::ReplaceSheets(tried, folder);
        if (tried != *builtIn && Passes(audit, tried, "The sheets of " + folder)) builtIn = std::move(tried);
    }
    std::optional<ConfigsData> cached = ConfigsManager::Instance().LoadFromDiskCached();
    // An equal version is not enough: with both at 12, the built-in bundle wins. A newer cache
    // that passes is returned whole, without the folder's sheets.
    if (!cached || cached->Version <= builtIn->Version) return builtIn;
    if (CanFollow(cached->Version, builtIn->Version, "The cached tables") &&
        Passes(audit, *cached, "The cached tables"))
        return cached;

    std::error_code error;
    // Moving the file away keeps the next start from reading and refusing it again. The error code
    // makes a failed move a warning instead of an exception, and the built-in bundle is returned
    // either way.
    std::filesystem::rename(ConfigsManager::CacheFile(), RefusedCacheFile(), error);
    if (error) {
        Log::Warning("Cannot set the cached tables aside: {}", error.message());
    } else {
        Files::Keep();
    }
    return builtIn;
}

void ConfigLoader::CheckWebConfigVersion(int currentVersion, const Action& onNoUpdate, const Action& onUpdate) {
    const auto compare = [=, this](int remoteVersion) {
        const bool isNewer =
            currentVersion < remoteVersion && CanFollow(remoteVersion, _builtInVersion, "The published tables");
        isNewer ? onUpdate() : onNoUpdate();
    };
    ConfigsManager::Instance().DownloadConfigsVersion({this, compare}, {this, onNoUpdate});
}

void ConfigLoader::LoadFromWeb(BundleAudit audit, const ConfigsManager::OnBundle& onDone,
                               ConfigsManager::OnError onFailed) {
    const auto finish = [audit, onDone, onFailed, builtIn = _builtInVersion](const ConfigsData& bundle) {
        const std::string source = fmt::format("The published tables of version {}", bundle.Version);
        // The version is tested again on the bundle itself, as the earlier check saw only a number
        // fetched separately, and a direct call to LoadFromWeb has had no check at all.
        if (!CanFollow(bundle.Version, builtIn, source) || !Passes(audit, bundle, source)) {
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

bool ConfigLoader::CanFollow(int version, int builtInVersion, std::string_view source) {
    // With the built-in version at 40, 1040 is accepted and 1041 refused. The sum is made in 64
    // bits, because adding 1000 to a version near the largest int would overflow.
    if (int64_t{version} <= int64_t{builtInVersion} + VersionLead) return true;
    Log::Warning(
        "{} are refused, and the game goes on with the tables it had: their version {} is more than {} ahead "
        "of the built-in {}, and no later tables could follow it",
        source, version, VersionLead, builtInVersion);
    return false;
}

// Only the extension differs, so the file stays in the cache's folder, and a later refused cache
// replaces an earlier one.
std::filesystem::path ConfigLoader::RefusedCacheFile() {
    return ConfigsManager::CacheFile().replace_extension(".refused");
}

}  // namespace pelrook
