/*
 * Runs the choice as a chain of callbacks: read the disk, ask for the published version, and
 * download only if that is higher. A failed check and a failed download both fall back to the
 * disk's answer.
 */
#include "shell/config/ConfigLoader.h"

#include "engine/core/Log.h"

namespace pelrook {

void ConfigLoader::LoadAll(const Callback<const std::optional<ConfigsData>&>& onLoaded) {
    // Shared, because the callbacks use it after this method has returned.
    const auto disk = std::make_shared<const std::optional<ConfigsData>>(LoadFromDisk());
    const auto useDisk = [onLoaded, disk] { onLoaded(*disk); };
    const auto update = [this, onLoaded, useDisk] { LoadFromWeb({this, onLoaded}, {this, useDisk}); };
    // Without a disk bundle the version counts as 0, so a published version of 1 is already an
    // update.
    CheckWebConfigVersion(*disk ? (*disk)->Version : 0, {this, useDisk}, {this, update});
}

std::optional<ConfigsData> ConfigLoader::LoadFromDisk() {
    std::optional<ConfigsData> builtIn = ConfigsManager::Instance().LoadFromDiskBuiltIn();
    if (!builtIn) {
        Log::Warning("Major fail. Can't load built-in configurations!");
        return std::nullopt;
    }
    std::optional<ConfigsData> cached = ConfigsManager::Instance().LoadFromDiskCached();
    // On a tie, such as 12 and 12, the built-in bundle wins.
    return std::move(cached && cached->Version > builtIn->Version ? cached : builtIn);
}

void ConfigLoader::CheckWebConfigVersion(int currentVersion, const Action& onNoUpdate, const Action& onUpdate) {
    const auto compare = [=](int remoteVersion) { currentVersion < remoteVersion ? onUpdate() : onNoUpdate(); };
    ConfigsManager::Instance().DownloadConfigsVersion({this, compare}, {this, onNoUpdate});
}

void ConfigLoader::LoadFromWeb(const ConfigsManager::OnBundle& onDone, ConfigsManager::OnError onFailed) {
    const auto finish = [onDone](const ConfigsData& bundle) {
        ConfigsManager::Instance().SaveToDiskCached(bundle);
        onDone(bundle);
    };
    ConfigsManager& manager = ConfigsManager::Instance();
    manager.StartRoutine(manager.DownloadConfigsCR({this, finish}, std::move(onFailed)));
}

}  // namespace pelrook
