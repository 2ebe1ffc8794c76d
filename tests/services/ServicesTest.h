// The fixture for the services' tests: the real roots and local providers under a bare canvas, played by the driver.
#pragma once

#include <gmock/gmock.h>

#include <map>

#include "drive/Driver.h"
#include "engine/platform/Settings.h"
#include "player/Player.h"
#include "support/HostileDisk.h"

namespace pelrook {

class ServicesTest : public testing::Test {
protected:
    ServicesTest();
    ~ServicesTest() override;

    // Ends the game that runs as a kill does, and boots the one of this data folder until it has its player.
    void Start(const std::string& device = "a");

    // The same through the game's own boot, with its screens, until the scene after it has loaded.
    void Boot(const std::string& device);
    void AwaitPlayer();

    // Holds for the game that runs and for those that start later.
    void Set(const std::string& key, const std::string& value);
    void SignIn();

    static Player& GetPlayer();
    static int Balance(const std::string& lootId);
    static void Earn(int coins);

    const std::filesystem::path Folder;
    Vec2 ScreenSize{1080, 1920};
    std::optional<Driver> Game;

private:
    // Ends the game that runs as a kill does: by then it must have handed every change of its data folder to the
    // keeper. The next game's folder is what the storage holds.
    void Launch(const std::string& device, std::function<void()> prepare);
    void End();

    // The games keep their data folders as in a browser, which finds after a reload only what it was handed. A test
    // that changes a running game's folder itself hands it over with Files::Keep.
    BrowserStorage _storage;
    std::filesystem::path _running;
    std::map<std::string, std::string> _settings;
};

}  // namespace pelrook
