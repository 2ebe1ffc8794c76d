/*
 * Tops up a fight with monsters until the board holds Crowd::Size of them, and offers this to
 * scripts as the command "crowd". Fill heals the hero, notes the kinds on the board, then spawns
 * them in turn. The command first makes sure that a fight is under way, and lets a second pass
 * afterwards.
 */
#include "drive/Crowd.h"

#include "app/App.h"
#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/monsters/MonsterManager.h"
#include "board/GridCircle.h"
#include "characters/Hero.h"
#include "characters/Monster.h"
#include "drive/Script.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/heroes/PlayerHeroManager.h"

namespace pelrook {
namespace {

constexpr int FullHeal = 100000;

// The fight under way gets its rings filled once, and the time for the newcomers to land.
Piece CrowdFight(Driver& driver, Arguments& arguments) {
    if (arguments.Remaining() > 0) arguments.Fail();
    const Ref<GameController> game = Scenes::FindComponent<GameController>();
    if (!game || !game->IsReadyToStart() || game->State().HasGameEnded) throw DriveError("No fight is under way");
    // This Crowd is new, so it knows only the kinds on the board now; one kept between calls also
    // remembers kinds that have since died out.
    Crowd().Fill(*game);
    return driver.WaitCR(1);
}

const Command CrowdCommand("crowd", CrowdFight);

}  // namespace

void Crowd::Fill(GameController& game) {
    Player* player = App::IsCreated() ? App::Instance().GetPlayerManager().CurrentPlayer() : nullptr;
    if (player) player->HeroManager().Heal(game.GetHero().Data(), FullHeal);
    MonsterManager& monsters = game.Monsters();
    for (const Ref<Character>& monster : monsters.GetMonsters()) _kinds.insert(monster->Id());
    // With no kinds, the wrap to the first one below would read past the end of an empty set.
    if (_kinds.empty()) return;
    // With 37 monsters on the board and the kinds "a" and "b", this spawns a, b and a.
    for (auto kind = _kinds.begin(); std::ssize(monsters.GetMonsters()) < Size; ++kind) {
        if (kind == _kinds.end()) kind = _kinds.begin();
        Cell* cell = game.Grid().GetFreeCellForSpawn(2, GridCircle::LastLayer);
        const MonsterConfig* config = monsters.GetConfig(*kind);
        // Filling ends early when no cell is free; a kind without a config ends it too, rather
        // than being passed over.
        if (!cell || !config) return;
        monsters.SpawnMonster(0, *cell, *config, CharacterStatBoost::Default, {}, game.State().Level().IsUnderwater());
    }
}

}  // namespace pelrook
