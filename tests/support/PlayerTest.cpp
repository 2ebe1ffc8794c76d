/*
 * Builds the player on first use and plays the end and restart of the game around it. Kill drops
 * the manager and renews the engine; the next GetPlayer builds both tables and player again.
 */
#include "support/PlayerTest.h"

#include "common/time/TimeManager.h"
#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"

namespace pelrook {

PlayerManager& PlayerTest::Manager() {
    if (!_manager) _manager = std::make_unique<PlayerManager>(ProfileKey, Services);
    return *_manager;
}

Player& PlayerTest::GetPlayer() {
    if (Player* player = Manager().CurrentPlayer()) return *player;
    const Ref<Node> clock = Node::Create("Clock");
    Scenes::KeepAcrossScenes(*clock);
    _tables = MakeConfigs(OwnSheets);
    return Manager().InitPlayer(_tables, *clock->Add<TimeManager>(), AppHub);
}

GameConfigs& PlayerTest::Tables() {
    GetPlayer();
    return *_tables;
}

std::shared_ptr<LevelData> PlayerTest::Level(const std::string& worldId, int levelIndex) {
    return GetPlayer().LevelManager().GetLevelByIndex(*Worlds().GetWorldData(worldId), levelIndex);
}

PlayerProfile PlayerTest::Saved() {
    return PlayerProfile::Parse(GetPlayer().ToJson()).value();
}

void PlayerTest::StartFrom(const std::string& json) {
    Kill();
    // Stored after Kill, so the new engine holds it, and before GetPlayer builds the player from
    // it.
    Preferences::SetString(ProfileKey, json);
    GetPlayer();
}

void PlayerTest::Restart(TimeSpan away) {
    GetPlayer().Save();
    Kill();
    Clock::SkipVirtualTime(away);
    GetPlayer();
}

void PlayerTest::Kill() {
    _manager.reset();
    RestartEngine();
}

void PlayerTest::Pass(TimeSpan span) {
    // The player must exist before the clock jumps, or it would start at the later time and see
    // nothing pass.
    GetPlayer();
    Clock::SkipVirtualTime(span);
    Step();
}

}  // namespace pelrook
