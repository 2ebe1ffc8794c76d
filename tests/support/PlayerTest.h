// The fixture for tests that need a player but no App: the shipped tables, a running clock and a real save.
#pragma once

#include "common/events/AppEvents.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "support/EngineTest.h"
#include "support/Tables.h"

namespace pelrook {

class PlayerTest : public EngineTest {
protected:
    static constexpr const char* ProfileKey = "profile-v17-00";

    // Set these before the player is first asked for; a restart reads them again.
    Sheets OwnSheets;
    PlayerServices Services;

    AppEvents AppHub;

    // Built on first use, from the stored profile if there is one.
    Player& GetPlayer();
    PlayerManager& Manager();

    // Rows added here last until the next restart.
    GameConfigs& Tables();

    PlayerHeroManager& Heroes() { return GetPlayer().HeroManager(); }
    PlayerWeaponManager& Weapons() { return GetPlayer().WeaponManager(); }
    PlayerWorldManager& Worlds() { return GetPlayer().WorldManager(); }
    PlayerLootManager& Wallet() { return GetPlayer().LootManager(); }
    int Balance(const std::string& lootId) { return Wallet().GetLoot(lootId).Amount(); }

    // A new play of a stage.
    std::shared_ptr<LevelData> Level(const std::string& worldId, int levelIndex);

    // The player's profile as it would be saved now.
    PlayerProfile Saved();

    // Starts the game again with this text as its stored profile.
    void StartFrom(const std::string& json);

    // Saves, and starts the game again after this long away.
    void Restart(TimeSpan away = {});

    // Ends the game with no save; the next use of the player starts it again.
    void Kill();

    // Moves the wall clock with the game running, and lets its timers notice.
    void Pass(TimeSpan span);

private:
    std::shared_ptr<GameConfigs> _tables;
    std::unique_ptr<PlayerManager> _manager;
};

}  // namespace pelrook
