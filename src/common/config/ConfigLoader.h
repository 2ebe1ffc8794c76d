// Chooses the table bundle for the boot: the newest of the built-in copy, the cache and the published sheets, as long
// as the game can run on it.
#pragma once

#include "common/config/ConfigsManager.h"

namespace pelrook {

// What is wrong with a bundle, each naming its sheet, its row and the reason; nothing for one that the game can run
// on. The tables above this floor supply it.
using BundleAudit = std::function<std::vector<std::string>(const ConfigsData&)>;

class ConfigLoader : public Component {
public:
    // Calls back exactly once, in a later frame. There is no bundle only when the built-in one is missing and nothing
    // could be downloaded. The built-in bundle is taken as it is; a folder's sheets, the cache and a download must
    // pass the audit first.
    void LoadAll(BundleAudit audit, const Callback<const std::optional<ConfigsData>&>& onLoaded);

    // The cache counts only when it is newer than the built-in bundle, and never without one. A cache that fails the
    // audit is set aside, and a folder's sheets that fail it are left out.
    static std::optional<ConfigsData> LoadFromDisk(const BundleAudit& audit);

    // A check that fails is no update.
    void CheckWebConfigVersion(int currentVersion, const Action& onNoUpdate, const Action& onUpdate);

    // Only a complete download that passes the audit is cached; one that fails it fails.
    void LoadFromWeb(BundleAudit audit, const ConfigsManager::OnBundle& onDone, ConfigsManager::OnError onFailed);

    // Warns of a bundle that fails the audit, naming where it came from and each of its problems.
    static bool Passes(const BundleAudit& audit, const ConfigsData& bundle, std::string_view source);

    // Where a cache that failed the audit is kept, for whoever wants to see why.
    static std::filesystem::path RefusedCacheFile();
};

}  // namespace pelrook
