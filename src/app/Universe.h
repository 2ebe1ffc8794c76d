// The persistent root: it owns the services and the App, survives scene changes and reboots, and ends only with a
// reset.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace pelrook {

class App;
class Cloud;
class ConfigsData;
class GameConfigs;
class LocalServices;

class Universe : public Component {
public:
    // Gives the existing root, if there is one, and ignores the bundle or the tables.
    static Universe& Create(const ConfigsData& bundle);
    static Universe& Create(std::shared_ptr<const GameConfigs> configs);
    static Universe& Instance() { return *_instance; }
    static bool IsCreated() { return bool(_instance); }

    Cloud& GetCloud() const { return *_cloud; }

    // Replaces the App.
    void InitApp(std::shared_ptr<const GameConfigs> configs);

    // Boots again into this profile.
    void Reboot(const std::string& playerProfileJson);

    // Wipes every preference and boots as on a first start, or into the profile if one is given.
    void ResetSave(const std::string& playerProfileJson = "");

private:
    void Init(std::shared_ptr<const GameConfigs> configs);
    void DestroyApp();

    static inline Ref<Universe> _instance;

    std::shared_ptr<LocalServices> _services;
    std::shared_ptr<Cloud> _cloud;
    Ref<App> _app;
};

}  // namespace pelrook
