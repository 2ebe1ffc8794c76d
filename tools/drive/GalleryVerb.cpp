// pelrook-drive gallery DIR: a picture of every screen, reached by playing, and contact sheets of all the art.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <regex>
#include <sstream>

#include "common/config/ConfigsData.h"
#include "drive/GalleryProfiles.h"
#include "drive/GallerySheets.h"
#include "drive/Script.h"
#include "drive/Verb.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Font.h"
#include "ui/battle/UIMenuGameOverContinue.h"
#include "ui/meta/boot/UINetworkLoadingPanel.h"
#include "ui/meta/services/UINotEnoughLootPopup.h"

namespace pelrook {
namespace {

// A screen, the scene that the game starts in and the script that plays its way there, at a new player unless it says
// otherwise. A new screen joins the list.
struct Screenshot {
    std::string Name;
    std::string Scene;
    std::string Script;
    // The profile that the first start finds saved; empty for a new player.
    std::string Profile = {};
    // Lines added to one of the built-in sheets, such as a tuning key or an announcement.
    std::string Sheet = {};
    std::string Rows = {};
    // A setting that the game starts with, such as a provider's fault.
    std::string Setting = {};
    std::string Value = {};
    // Opens what no tap opens, or nothing holds open long enough to see, once the script is done.
    void (*Open)() = nullptr;
};

const std::string Late(LateProfile);
const std::string Played(PlayedProfile);

// Where each script starts: a new player past the intro on the home screen, and a late player there.
const std::string NewHome = "wait 4\nrestart\nuntil Play 15\nwait 3\n";
const std::string LateHome = "until Play 15\nwait 3\n";
// The late player's world under way, three pages along from the first.
const std::string LateWorld =
    "drag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 2\n";
const std::string Briefing = "tap Play\nuntil WeaponsHeading 2\nwait 1\n";
const std::string Fight = Briefing + "tap Play\nuntil TutorialNext 15\nwait 1\n";
// A new player's first fight, through the intro story, with the quests tutorial opened again from its button.
const std::string QuestsTutorial =
    "until Pager 8\nwait 3\ndrag 900 900 200 900\nwait 1\ndrag 900 900 200 900\nwait 1\ntap \"TO BATTLE!\"\n"
    "until WeaponButton0 20\nwait 1\ntap TutorialQuestsInfoButton\nwait 1.5\n";
// Fought with a late answer to every turn.
const std::string KnockedOut = "tap Play\nuntil WeaponButton0 15\nfight 3000\n";
// Signed in from the settings' cloud popup, and back on the home screen.
const std::string SignIn =
    "tap Settings\nwait 1\ntap Cloud\nwait 1\ntap Login\nwait 3\ntap Close\nwait 1\ntap Close\nwait 1\n";
const std::string HeroHeal = "tap Heroes\nwait 1.5\ntap \"Theobald\"\nwait 1\ntap Heal\nwait 1\n";
// The late player's wounded hero.
const std::string LoraHeal = "tap Heroes\nwait 1.5\ntap \"Lora\"\nwait 1\ntap Heal\nwait 1\n";
// The free chest of the day, opened from the shop: the chest and its first card, face down.
const std::string DailyChest = "tap Shop\nwait 1\ntap \"FREE\"\nuntil Open 2\nwait 0.5\ntap Open\nuntil HiddenCard 3\n";

// An announcement of the operators, with a gift.
const std::string Announcement =
    "gift\tTRUE\tSORRY\tThe castle was closed for a day. Here are some coins.\tTHANKS\t\t\t\t"
    "lootCoin\t70\t";

// A player at a stage of a world, the worlds before it done, with every tutorial before it seen.
std::string AtStage(int world, int stage) {
    std::string worlds;
    for (int each = 0; each <= world; ++each) {
        const int done = each < world ? 9 : stage - 1;
        // Theobald fights in the world of the stage, and another hero stands in each world before it.
        constexpr const char* others[] = {"heroLora", "heroNash", "heroAldrich", "heroGimmin"};
        const char* hero = each == world ? "heroTheobald" : others[each];
        worlds += fmt::format(R"({}{{"Id":"w{:02}","comIndex":{},"unIndex":{},"lastSin":{},"chid":"{}"}})",
                              each ? "," : "", each, done, done + 1 > 9 ? 9 : done + 1, each < world ? 9 : stage, hero);
    }
    return fmt::format(R"({{"Story":{{"i":true}},"Worlds":{{"w":[{}],"lastS":"w{:02}","lastU":"w{:02}"}},)"
                       R"("Tutorial":{{"ts":[1,2,3]}}}})",
                       worlds, world, world);
}

// A player who falls at the first blow of the second stage, having seen every tutorial of the fight.
const std::string Wounded =
    R"({"Heroes":{"Heroes":[{"Id":"heroTheobald","HP":1}],"laht":{"ss":"2026-01-05T14:00:00.0000000+00:00"}},)"
    R"("Story":{"i":true},"Worlds":{"w":[{"Id":"w00","comIndex":0,"unIndex":1,"lastSin":1,"chid":"heroTheobald"}],)"
    R"("lastS":"w00","lastU":"w00"},"Tutorial":{"ts":[1,2,3,4,5,6,7]}})";

const Screenshot Screens[] = {
    {"sample", "Sample", "wait 1"},

    // The boot, its dialogs and the intro story.
    {"boot", "Boot", "wait 1"},
    {.Name = "saved-game",
     .Scene = "Boot",
     .Script = "until Understood 8\nwait 1",
     .Profile = R"({"Story":{"i":true},"Loots":{"Loots":{"lootCoin":{"q":"19688"}}}})"},
    {.Name = "saved-game-lost", .Scene = "Boot", .Script = "until Understood 8\nwait 1", .Profile = R"({"Story":{"i")"},
    {.Name = "privacy",
     .Scene = "Boot",
     .Script = "until \"I AGREE\" 8\nwait 1",
     .Sheet = "App",
     .Rows = "UsePrivacyAgreement\tTRUE"},
    {.Name = "update",
     .Scene = "Boot",
     .Script = "until \"UPDATE\" 8\nwait 1",
     .Sheet = "App",
     .Rows = "GameVersionAndroid\t999"},
    {.Name = "announcement",
     .Scene = "Boot",
     .Script = "until \"THANKS\" 8\nwait 1",
     .Sheet = "SystemMessages",
     .Rows = Announcement},
    {"story", "Boot", "until Pager 8\nwait 3"},
    {"story-2", "Boot", "until Pager 8\nwait 3\ndrag 900 900 200 900\nwait 1.5"},
    {"story-3", "Boot", "until Pager 8\nwait 3\ndrag 900 900 200 900\nwait 1\ndrag 900 900 200 900\nwait 1.5"},

    // The home screen and the map.
    {"home", "Boot", NewHome},
    {"map", "Boot", NewHome + "drag 900 900 150 900\nwait 2"},
    {"quit", "Boot", "home\nkey escape\nwait 1"},
    {"late-home", "Boot", LateHome, Late},
    {"late-map", "Boot", LateHome + LateWorld, Late},

    // The dialogs that any screen may open, and the services' own.
    {"confirmation", "Boot", LateHome + "tap Shop\nwait 1\ndrag 540 1500 540 1000\nwait 1\ntap \"150\"\nwait 1", Late},
    {"message", "Boot", NewHome + "tap DailyQuests\nwait 1.5\ntap Achievements\nwait 1"},
    {"input", "Boot", NewHome + "tap Settings\nwait 1\ntap Reset\nwait 1"},
    {.Name = "not-enough-loot",
     .Scene = "Boot",
     .Script = LateHome,
     .Profile = Late,
     .Open = [] { UINotEnoughLootPopup::Create("lootRuby", {})->Show(); }},
    {"video", "Boot", LateHome + LoraHeal + "tap HealAds\nwait 1", Late},
    {.Name = "video-loading",
     .Scene = "Boot",
     .Script = LateHome + LoraHeal + "tap HealAds\nwait 1",
     .Profile = Late,
     .Setting = "Faults.Ads",
     .Value = "Stall"},
    {.Name = "video-none",
     .Scene = "Boot",
     .Script = LateHome + LoraHeal + "tap HealAds\nwait 1.5",
     .Profile = Late,
     .Setting = "Faults.Ads",
     .Value = "Fail"},
    {.Name = "network-loading",
     .Scene = "Boot",
     .Script = LateHome,
     .Profile = Late,
     .Open = [] { Scenes::FindComponent<UINetworkLoadingPanel>()->Init(); }},
    {"achievements", "Boot", LateHome + SignIn + "tap DailyQuests\nwait 1.5\ntap Achievements\nwait 1.5", Late},
    {"purchase", "Boot", LateHome + "tap Shop\nwait 1\ndrag 540 1500 540 1000\nwait 1\ntap \"$2.00\"\nwait 1", Late},

    // The reveal of rewards: the chest, and a card of each kind.
    {"reveal-chest", "Boot", NewHome + DailyChest + "wait 0.3", Played},
    {.Name = "reveal-loot",
     .Scene = "Boot",
     .Script = "until \"THANKS\" 8\ntap \"THANKS\"\nuntil HiddenCard 1\nwait 1.6",
     .Sheet = "SystemMessages",
     .Rows = Announcement},
    {"reveal-card", "Boot",
     NewHome + DailyChest +
         "tap Tap\nuntil \"Tap to continue\" 3\ntap Tap\nuntil HiddenCard 3\n"
         "tap Tap\nwait 1.2",
     Played},
    {"late-reveal", "Boot", LateHome + DailyChest + "tap Tap\nwait 1.6", Late},
    {"reveal-hero", "Boot",
     NewHome + "tap Heroes\nuntil \"WEEKLY SPECIAL OFFER\"\nwait 1\ntap HeroOffer\nwait 0.6\n"
               "tap Confirm\nuntil HiddenCard 5\ntap Tap\nwait 1.2",
     Played},

    // The fight, and its tutorials.
    {"briefing", "Boot", "home\n" + Briefing},
    {"late-briefing", "Boot", LateHome + LateWorld + Briefing, Late},
    {"late-monster", "Boot", LateHome + LateWorld + Briefing + "tap UILevelPreviewMonster\nwait 1", Late},
    {"late-fight", "Boot", LateHome + LateWorld + Briefing + "tap Play\nuntil WeaponButton0 15\nwait 1", Late},
    // The second stage's lesson, on trap weapons.
    {"lesson", "Boot", "home\n" + Fight},
    {"fight", "Boot", "home\n" + Fight + "tap TutorialNext\nuntil WeaponButton0 10\nwait 1"},
    {"pause", "Boot", "home\n" + Fight + "tap TutorialNext\nuntil WeaponButton0 10\ntap PauseButton\nwait 1"},
    // The main quests done with turns left: the offer to skip to the end, which the autoplayer plays past.
    {"quests-done",
     "Boot",
     "home\n" + Fight + "tap TutorialNext\nuntil WeaponButton0 10\nwait 1",
     {},
     {},
     {},
     {},
     {},
     [] { UIMainQuestCompletedPopup::Create({})->Show(); }},
    {"abandon", "Boot",
     "home\n" + Fight +
         "tap TutorialNext\nuntil WeaponButton0 10\ntap PauseButton\nwait 1\ntap \"QUIT LEVEL\"\nwait 1"},
    {"results", "Boot", "home\ntap Play\nuntil WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\nwait 2"},
    {"late-results", "Boot", LateHome + Briefing + "tap Play\nfight\nuntil Close 30\nwait 3", Late},
    {"tutorial-quests", "Boot", QuestsTutorial},
    {"tutorial-quests-2", "Boot", QuestsTutorial + "tap TutorialNext\nwait 1.5"},
    {"tutorial-quests-3", "Boot", QuestsTutorial + "tap TutorialNext\nwait 1\ntap TutorialNext\nwait 1.5"},
    {"tutorial-quests-4", "Boot",
     QuestsTutorial + "tap TutorialNext\nwait 1\ntap TutorialNext\nwait 1\ntap TutorialNext\nwait 1.5"},
    {"tutorial-quests-5", "Boot",
     QuestsTutorial +
         "tap TutorialNext\nwait 1\ntap TutorialNext\nwait 1\ntap TutorialNext\nwait 1\ntap TutorialNext\nwait 1.5"},
    {"tutorial-stun", "Boot", LateHome + Briefing + "tap Play\nuntil TutorialNext 15\nwait 1", AtStage(0, 3)},
    {"tutorial-boss", "Boot", LateHome + Briefing + "tap Play\nuntil TutorialNext 15\nwait 1", AtStage(0, 9)},
    {"tutorial-weapons", "Boot",
     LateHome + "drag 900 900 150 900\nwait 2\n" + Briefing + "tap Play\nuntil TutorialNext 15\nwait 1", AtStage(1, 1)},

    // The first fall in a fight: the story that it tells, and the offer to fight on.
    {"story-game-over", "Boot", LateHome + Briefing + KnockedOut + "wait 2", Wounded},
    {"story-game-over-2", "Boot", LateHome + Briefing + KnockedOut + "wait 1\ndrag 900 900 200 900\nwait 1.5", Wounded},
    {"knocked-out", "Boot",
     LateHome + Briefing + KnockedOut + "wait 1\ndrag 900 900 200 900\nwait 1\ntap \"GET UP!\"\nwait 1.5", Wounded},

    // The heroes and the weapons.
    {"weapons", "Boot", "home\ntap Weapons\nwait 1"},
    {"late-weapons", "Boot", LateHome + "tap Weapons\nwait 1.5", Late},
    {"late-weapon-details", "Boot", LateHome + "tap Weapons\nwait 1.5\ntap weaponSword\nwait 1", Late},
    {"heroes", "Boot", NewHome + "tap Heroes\nwait 1.5"},
    {"hero-details", "Boot", NewHome + "tap Heroes\nwait 1.5\ntap \"Theobald\"\nwait 1"},
    {"hero-heal", "Boot", NewHome + HeroHeal},
    {"late-heroes", "Boot", LateHome + "tap Heroes\nwait 1.5", Late},
    {"late-hero-details", "Boot", LateHome + "tap Heroes\nwait 1.5\ntap \"Lora\"\nwait 1", Late},
    {"late-hero-heal", "Boot", LateHome + LoraHeal, Late},

    // The shop, the daily quests and the settings.
    {"shop", "Boot", NewHome + "tap Shop\nwait 1.5", Played},
    {"late-shop", "Boot", LateHome + "tap Shop\nwait 1.5", Late},
    {"late-shop-end", "Boot",
     LateHome + "tap Shop\nwait 1.5\ndrag 540 1700 540 300\nwait 1\ndrag 540 1700 540 300\nwait 1", Late},
    {"late-chest", "Boot", LateHome + "tap Shop\nwait 1.5\ntap \"100\"\nwait 1", Late},
    {"quests", "Boot", NewHome + "tap DailyQuests\nwait 1.5"},
    {"late-quests", "Boot", LateHome + "tap DailyQuests\nwait 1.5", Late},
    {"late-quest-chest", "Boot", LateHome + "tap DailyQuests\nwait 1.5\ntap \"CLAIM\"\nwait 1", Late},
    {"late-quest-refresh", "Boot", LateHome + "tap DailyQuests\nwait 1.5\ntap Refresh\nwait 1", Late},
    {"settings", "Boot", NewHome + "tap Settings\nwait 1"},
    {"late-settings", "Boot", LateHome + "tap Settings\nwait 1", Late},
    {"settings-language", "Boot", NewHome + "tap Settings\nwait 1\ntap Language\nwait 1"},
    {"settings-cloud", "Boot", NewHome + "tap Settings\nwait 1\ntap Cloud\nwait 1"},

    // Worlds, idle rewards, statistics and the battle's scripts add their screens here, each in a group of its own.
    // The map's chests come after two games.
    {"map-chests", "Boot",
     "home\ntap Play\nuntil WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\ntap Play\n"
     "until WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\nskip-time 100m\nwait 3"},
    {"ad-chest", "Boot",
     "home\ntap Play\nuntil WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\ntap Play\n"
     "until WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\ntap ChestAdsBox\nuntil \"AD CHEST\" 2\n"
     "wait 1"},
    {"idle-rewards", "Boot",
     "home\ntap Play\nuntil WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\ntap Play\n"
     "until WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\nskip-time 100m\nwait 1\n"
     "tap IdleChest\nwait 1.5"},
    {"idle-rewards-boosted", "Boot",
     "home\ntap Play\nuntil WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\ntap Play\n"
     "until WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\ntap Close\nhome\nskip-time 100m\nwait 1\n"
     "tap IdleChest\nwait 1.5\ntap BoostRubies\nwait 3"},
    // The worlds list, a locked world's cover and the underwater world's warning.
    {"worlds", "Boot", NewHome + "tap WorldsButton\nwait 1.5"},
    {"worlds-send", "Boot",
     NewHome + "tap Heroes\nwait 1.5\ntap \"Theobald\"\nwait 1\n"
               "tap \"SEND TO...\"\nwait 1.5"},
    {"next-world", "Boot", NewHome + "drag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 2"},
    {"world-warning", "Boot",
     NewHome + "drag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 1.5\n"
               "drag 900 900 150 900\nwait 1.5\ndrag 900 900 150 900\nwait 1.5\ntap WarningButton\nwait 1"},
    {"reveal", "Boot",
     "home\ntap Play\nuntil WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\nwait 2\ntap Close\nuntil HiddenCard 15\n"
     "wait 1.5"},
    // The statistics open after two fights; the developers' popup after ten taps in the settings.
    {"stats", "Boot",
     "home\ntap Play\nuntil WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\nwait 2\ntap Close\nhome\n"
     "tap Play\nuntil WeaponsHeading 2\ntap Play\nfight\nuntil Close 30\nwait 2\ntap Close\nhome\n"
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

// A folder of sheets that replace the built-in ones, which is removed with it.
class Sheets {
public:
    explicit Sheets(const Screenshot& screen)
        : _folder(std::filesystem::temp_directory_path() / fmt::format("pelrook-gallery-sheets-{}", getpid())) {
        if (screen.Sheet.empty()) return;
        const DataFile* builtIn = Resources::Load<DataFile>("Configs/configsMaster");
        const std::optional<std::string> bundleText = builtIn ? Files::Read(builtIn->File) : std::nullopt;
        const std::optional<ConfigsData> bundle = bundleText ? ConfigsData::FromJson(*bundleText) : std::nullopt;
        const std::optional<ConfigType> type = EnumFromName<ConfigType>(screen.Sheet);
        if (!bundle || !type) throw DriveError(fmt::format("gallery: cannot read the sheet {}", screen.Sheet));
        std::filesystem::create_directories(_folder);
        const std::string text = fmt::format("{}\n{}", bundle->Text(*type), screen.Rows);
        if (!Files::Write(_folder / (screen.Sheet + ".tsv"), text)) {
            throw DriveError(fmt::format("gallery: cannot write the sheet {} in {}", screen.Sheet, _folder.string()));
        }
    }

    ~Sheets() {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    std::string Folder() const { return std::filesystem::exists(_folder) ? _folder.string() : std::string(); }

private:
    std::filesystem::path _folder;
};

void Shoot(DriverOptions options, const Screenshot& screen, const std::filesystem::path& file) {
    const Sheets sheets(screen);
    options.Scene = screen.Scene;
    options.Profile = screen.Profile;
    if (!screen.Sheet.empty()) options.Tables = sheets.Folder();
    if (!screen.Setting.empty()) {
        options.Prepare = [&screen] { Settings::Set(screen.Setting, screen.Value); };
    }
    Driver driver(options);
    std::istringstream script(screen.Script);
    RunScript(driver, script, screen.Name);
    if (screen.Open) {
        screen.Open();
        driver.Wait(1);
    }
    driver.Shot(file);
    driver.Quit();
    for (const std::string& warning : driver.ContentWarnings()) {
        if (warning.starts_with(Font::MissingGlyphWarning)) {
            throw DriveError(fmt::format("gallery: the screen {} needs what its fonts lack: {}", screen.Name, warning));
        }
    }
}

// Each screen at both ends of the screens' shapes, played afresh for each, as the game starts at its window's size.
int ShootScreens(const DriverOptions& options, const std::filesystem::path& folder, const std::regex& only) {
    int pictures = 0;
    for (const Screenshot& screen : Screens) {
        if (!std::regex_search(screen.Name, only)) continue;
        if (!HasScene(screen.Scene)) {
            fmt::print(stderr, "gallery: skipping the screen {}, as there is no scene {}\n", screen.Name, screen.Scene);
            continue;
        }
        for (const int height : ScreenShapes) {
            DriverOptions shaped = options;
            shaped.Size = Vec2(options.Size.x, std::round(options.Size.x * static_cast<float>(height) / 9));
            Shoot(shaped, screen, folder / fmt::format("screen-{}-9x{}.png", screen.Name, height));
            ++pictures;
        }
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

// The filter picks the screens by their names, and the contact sheets by the name "sheets".
int Gallery(const DriverOptions& options, const std::filesystem::path& folder, const std::string& filter) {
    std::regex only;
    try {
        only = std::regex(filter);
    } catch (const std::regex_error& error) {
        throw DriveError(fmt::format("gallery: --only {} is not a regular expression: {}", filter, error.what()));
    }
    std::filesystem::create_directories(folder);
    int pictures = ShootScreens(options, folder, only);
    if (std::regex_search("sheets", only)) pictures += ShootAllSheets(options, folder);
    fmt::print("{{\"pictures\": {}}}\n", pictures);
    return 0;
}

const Verb GalleryVerb(
    "gallery", "Saves a picture of every screen and contact sheets of all the art", [](CLI::App& app) -> Verb::Work {
        const auto folder = std::make_shared<std::string>();
        const auto only = std::make_shared<std::string>(".");
        app.add_option("DIR", *folder, "The folder for the pictures")->required();
        app.add_option("--only", *only, "Only the screens, and the sheets, whose names match this regular expression")
            ->type_name("REGEX");
        return [folder, only](const DriverOptions& options) { return Gallery(options, *folder, *only); };
    });

}  // namespace
}  // namespace pelrook
