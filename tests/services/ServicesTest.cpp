/*
 * Runs whole games for the services' tests, each on a data folder per device under one temporary
 * folder. Start boots through BareBoot, which fetches the cloud profile, chooses between it and
 * the local one and creates the player; Boot goes through the real boot scene. Both pass through
 * Launch, which ends the former game first. Settings are kept in a map and applied again to each
 * new game.
 */
#include "services/ServicesTest.h"

#include <unistd.h>

#include "app/App.h"
#include "app/Universe.h"
#include "common/SceneSwitcher.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "player/PlayerManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "services/cloud/Cloud.h"
#include "services/games/PlatformGameServices.h"
#include "support/Tables.h"

namespace pelrook {
namespace {

// The boot's dealings with the roots and the cloud, without its screens.
class BareBoot : public Component {
    void OnStart() override {
        // Takes the profile handed over by the former scene and clears it, so a later boot does
        // not use it again.
        _handedOver = std::exchange(LoadSceneParameters::Data, {});
        if (Universe::IsCreated()) Universe::Instance().InitApp(MakeConfigs());
        Cloud& cloud = Universe::Create(MakeBundle()).GetCloud();
        // Subscribed before the login starts, so an answer that comes at once is not missed.
        cloud.CloudSyncFinishedEvent.Subscribe(this, &BareBoot::OnCloudSyncFinished);
        cloud.SilentLoginAndProfileFetch();
    }

    void OnCloudSyncFinished(const std::string& json, const std::string&) {
        Cloud::Instance().CloudSyncFinishedEvent.Unsubscribe(this);
        const auto played = [](const std::string& text) {
            // A text that cannot be parsed counts with the play time of a new profile.
            return PlayerProfile::Parse(text).value_or(PlayerProfile()).Stats.TimePlayedSec;
        };
        // A profile that was handed over always wins. Otherwise the cloud's is taken only when it
        // was played longer: 120 seconds against 90 replaces the local one, 90 against 90 does
        // not.
        if (_handedOver.empty() && played(json) > played(Preferences::GetString(App::ProfileVersion)))
            _handedOver = json;
        // Must come before InitPlayer, so that the chosen profile is in place when the player is
        // created.
        App::Instance().GetPlayerManager().SetCloudProfile(_handedOver, true);
        App::Instance().InitPlayer();
    }

    std::string _handedOver;
};

}  // namespace

PELROOK_COMPONENT(BareBoot);

ServicesTest::ServicesTest()
    : Folder(std::filesystem::temp_directory_path() / fmt::format("pelrook-services-{}", getpid())),
      _settings{{"GamesService.Folder", Folder / "slot"}} {}

ServicesTest::~ServicesTest() {
    End();
    std::filesystem::remove_all(Folder);
}

void ServicesTest::Launch(const std::string& device, std::function<void()> prepare) {
    // Comes before _running changes, because End checks the folder of the game that is ending.
    End();
    _running = Folder / device;
    _storage.Hold(_running);
    Game.emplace(DriverOptions{.DataFolder = _running, .Size = ScreenSize, .Prepare = std::move(prepare)});
}

// A game that has quit has had its folder kept as it ended, as the page keeps it after a quit.
void ServicesTest::End() {
    if (!Game) return;
    if (Game->IsRunning()) {
        // Records a failure without leaving the method, so the game is still ended.
        if (const auto unkept = _storage.Unkept(_running)) ADD_FAILURE() << "In " << _running << ": " << *unkept;
    }
    Game.reset();
}

void ServicesTest::Start(const std::string& device) {
    const auto prepare = [this] {
        for (const auto& [key, value] : _settings) Settings::Set(key, value);
        // Replaces the boot scene with a bare one. Boot leaves this step out and so gets the real
        // screens.
        Resources::AddTemplate("Scenes/Boot", R"(
            <Camera><BareBoot/><Canvas name="Canvas" tag="MainAppCanvas" SortingOrder="80"><CanvasScaler/></Canvas></Camera>)");
    };
    Launch(device, prepare);
    AwaitPlayer();
}

void ServicesTest::Boot(const std::string& device) {
    const auto prepare = [this] {
        for (const auto& [key, value] : _settings) Settings::Set(key, value);
    };
    Launch(device, prepare);
    if (!Game->WaitUntil([] { return Scenes::CurrentName() != "Boot"; }, 10)) {
        // Throws, so that the test does not go on without a booted game.
        throw DriveError("The boot did not come to its end");
    }
    Game->Wait(0.2f);
}

void ServicesTest::AwaitPlayer() {
    Game->Step(2);
    if (!Game->WaitUntil(&App::HasPlayer, 6)) throw DriveError("The boot did not come to its end");
    Game->Wait(0.2f);
}

void ServicesTest::Set(const std::string& key, const std::string& value) {
    Settings::Set(key, _settings[key] = value);
}

void ServicesTest::SignIn() {
    PlatformGameServices::Instance().Login({}, {}, false);
    Game->Step();
}

Player& ServicesTest::GetPlayer() {
    return App::Instance().GetPlayer();
}

int ServicesTest::Balance(const std::string& lootId) {
    return GetPlayer().LootManager().GetLoot(lootId).Amount();
}

void ServicesTest::Earn(int coins) {
    GetPlayer().LootManager().Add("lootCoin", coins, TransactionReason::generic);
}

}  // namespace pelrook
