// pelrook-drive gallery DIR: a picture of every screen, reached by playing, and contact sheets of all the art.
#include <CLI/CLI.hpp>
#include <sstream>

#include "drive/GallerySheets.h"
#include "drive/Script.h"
#include "drive/Verb.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

// A screen, the scene that the game starts in and the script that plays its way there. A new screen joins the list.
struct Screenshot {
    const char* Name;
    const char* Scene;
    const char* Script;
};

const Screenshot Screens[] = {
    {"sample", "Sample", "wait 1"},
    {"boot", "Boot", "wait 1"},
    {"home", "Boot", "wait 4\nrestart\nuntil Play 15\nwait 3"},
    {"map", "Boot", "wait 4\nrestart\nuntil Play 15\nwait 3\ndrag 900 900 150 900\nwait 2"},
    {"story", "Boot", "until Pager 8\nwait 3"},
    {"briefing", "Boot", "home\ntap Play\nuntil \"MONSTERS\" 2\nwait 1"},
    {"lesson", "Boot", "home\ntap Play\nuntil \"MONSTERS\" 2\ntap Play\nuntil TutorialNext 15\nwait 1"},
    {"fight", "Boot",
     "home\ntap Play\nuntil \"MONSTERS\" 2\ntap Play\nuntil TutorialNext 15\ntap TutorialNext\nwait 2"},
    {"pause", "Boot",
     "home\ntap Play\nuntil \"MONSTERS\" 2\ntap Play\nuntil TutorialNext 15\ntap TutorialNext\nwait 1\n"
     "tap PauseButton\nwait 1"},
    {"results", "Boot", "home\ntap Play\nuntil \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\nwait 2"},
    {"quit", "Boot", "home\nkey escape\nwait 1"},
    {"weapons", "Boot", "home\ntap Weapons\nwait 1"},
    {"heroes", "Boot", "wait 4\nrestart\nuntil Play 15\nwait 2\ntap Heroes\nwait 1.5"},
    {"hero-details", "Boot", "wait 4\nrestart\nuntil Play 15\nwait 2\ntap Heroes\nwait 1.5\ntap \"Theobald\"\nwait 1"},
    {"hero-heal", "Boot",
     "wait 4\nrestart\nuntil Play 15\nwait 2\ntap Heroes\nwait 1.5\ntap \"Theobald\"\nwait 1\ntap Heal\nwait 1"},
    // The map's chests come after two games.
    {"map-chests", "Boot",
     "home\ntap Play\nuntil \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\ntap Play\n"
     "until \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\nskip-time 100m\nwait 3"},
    {"ad-chest", "Boot",
     "home\ntap Play\nuntil \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\ntap Play\n"
     "until \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\ntap ChestAdsBox\nuntil \"AD CHEST\" 2\n"
     "wait 1"},
    {"idle-rewards", "Boot",
     "home\ntap Play\nuntil \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\ntap Play\n"
     "until \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\nskip-time 100m\nwait 1\n"
     "tap IdleChest\nwait 1.5"},
    {"idle-rewards-boosted", "Boot",
     "home\ntap Play\nuntil \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\ntap Play\n"
     "until \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\nskip-time 100m\nwait 1\n"
     "tap IdleChest\nwait 1.5\ntap BoostRubies\nwait 3"},
    // The worlds list, a locked world's cover and the underwater world's warning.
    {"worlds", "Boot", "wait 4\nrestart\nuntil Play 15\nwait 3\ntap WorldsButton\nwait 1.5"},
    {"worlds-send", "Boot",
     "wait 4\nrestart\nuntil Play 15\nwait 2\ntap Heroes\nwait 1.5\ntap \"Theobald\"\nwait 1\n"
     "tap \"SEND TO...\"\nwait 1.5"},
    {"next-world", "Boot",
     "wait 4\nrestart\nuntil Play 15\nwait 3\ndrag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 2"},
    {"world-warning", "Boot",
     "wait 4\nrestart\nuntil Play 15\nwait 3\ndrag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 1.5\n"
     "drag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 1.5\ntap WarningButton\nwait 1"},
    {"reveal", "Boot",
     "home\ntap Play\nuntil \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\nwait 2\ntap Close\nuntil HiddenCard 15\n"
     "wait 1.5"},
    // The statistics open after two fights; the developers' popup after ten taps in the settings.
    {"stats", "Boot",
     "home\ntap Play\nuntil \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\nwait 2\ntap Close\nhome\n"
     "tap Play\nuntil \"MONSTERS\" 2\ntap Play\nfight\nuntil Close 30\nwait 2\ntap Close\nhome\n"
     "tap Stats\nuntil \"STATISTICS\" 2\nwait 1.5"},
    {"cheats", "Boot",
     "home\ntap Settings\nwait 0.6\ntap CheatSpot\ntap CheatSpot\ntap CheatSpot\ntap CheatSpot\ntap CheatSpot\n"
     "tap CheatSpot\ntap CheatSpot\ntap CheatSpot\ntap CheatSpot\ntap CheatSpot\nuntil \"DEVELOPERS\" 2\nwait 1"},
};

bool HasScene(const std::string& scene) {
    const std::string path = ToLower("Scenes/" + scene);
    return std::ranges::any_of(Resources::List("Scenes"),
                               [&](const std::string& each) { return ToLower(each) == path; });
}

int ShootScreens(DriverOptions options, const std::filesystem::path& folder) {
    int pictures = 0;
    for (const auto& [name, scene, script] : Screens) {
        if (!HasScene(scene)) {
            fmt::print(stderr, "gallery: skipping the screen {}, as there is no scene {}\n", name, scene);
            continue;
        }
        options.Scene = scene;
        Driver driver(options);
        std::istringstream lines(
            fmt::format("{}\nshot {}", script, (folder / fmt::format("screen-{}.png", name)).string()));
        RunScript(driver, lines, name);
        driver.Quit();
        ++pictures;
    }
    return pictures;
}

// The sheets play in an empty scene of their own, and are as wide as the screen.
int ShootAllSheets(DriverOptions options, const std::filesystem::path& folder) {
    options.Scene = "Gallery";
    options.Prepare = [] { Resources::AddTemplate("Scenes/Gallery", "<Node/>"); };
    Driver driver(options);
    const int pictures = ShootSheets(driver, folder, options.Size.x);
    driver.Quit();
    return pictures;
}

int Gallery(const DriverOptions& options, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const int pictures = ShootScreens(options, folder) + ShootAllSheets(options, folder);
    fmt::print("{{\"pictures\": {}}}\n", pictures);
    return 0;
}

const Verb GalleryVerb("gallery", "Saves a picture of every screen and contact sheets of all the art",
                       [](CLI::App& app) -> Verb::Work {
                           const auto folder = std::make_shared<std::string>();
                           app.add_option("DIR", *folder, "The folder for the pictures")->required();
                           return [folder](const DriverOptions& options) { return Gallery(options, *folder); };
                       });

}  // namespace
}  // namespace pelrook
