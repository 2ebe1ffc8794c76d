// Chooses the table bundle for the boot: the newest of the built-in copy, the cache and the published sheets.
#pragma once

#include "shell/config/ConfigsManager.h"

namespace pelrook {

class ConfigLoader : public Component {
public:
    // Calls back exactly once, in a later frame. There is no bundle only when the built-in one is missing and nothing
    // could be downloaded.
    void LoadAll(const Callback<const std::optional<ConfigsData>&>& onLoaded);

    // The cache counts only when it is newer than the built-in bundle, and never without one.
    static std::optional<ConfigsData> LoadFromDisk();

    // A check that fails is no update.
    void CheckWebConfigVersion(int currentVersion, const Action& onNoUpdate, const Action& onUpdate);

    // Only a complete download is cached.
    void LoadFromWeb(const ConfigsManager::OnBundle& onDone, ConfigsManager::OnError onFailed);
};

}  // namespace pelrook
