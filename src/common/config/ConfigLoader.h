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
    // audit or whose version no build could follow is set aside, and a folder's sheets that fail the audit are left
    // out.
    static std::optional<ConfigsData> LoadFromDisk(const BundleAudit& audit);

    // A check that fails is no update, and neither is a version that no build could follow.
    void CheckWebConfigVersion(int currentVersion, const Action& onNoUpdate, const Action& onUpdate);

    // Only a complete download that passes the audit and has a version that later builds can follow is cached; one
    // that fails either fails.
    void LoadFromWeb(BundleAudit audit, const ConfigsManager::OnBundle& onDone, ConfigsManager::OnError onFailed);

    // How far a version from outside may run ahead of the built-in one. Later tables are taken only with a higher
    // version, so one far ahead, such as the largest int, would shut every later correction out.
    static constexpr int VersionLead = 1000;

    // Warns of a bundle that fails the audit, naming where it came from and each of its problems.
    static bool Passes(const BundleAudit& audit, const ConfigsData& bundle, std::string_view source);

    // Where a cache that failed the audit is kept, for whoever wants to see why.
    static std::filesystem::path RefusedCacheFile();

private:
    static std::optional<ConfigsData> LoadFromDisk(const BundleAudit& audit, std::optional<ConfigsData> builtIn);
    static bool CanFollow(int version, int builtInVersion, std::string_view source);

    int _builtInVersion = 0;
};

}  // namespace pelrook
