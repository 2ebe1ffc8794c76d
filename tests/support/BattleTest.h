// The fixture for tests that play a level on a stage of its own (see BattleStage.h).
//
//   StartArena();                                // an empty board, with the attack area turning
//   const auto monster = Spawn("mushroom", 1, 6);
//   StrikeAt(*monster);
#pragma once

#include "battle/GameState.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/turns/TurnStates.h"
#include "characters/Hero.h"
#include "characters/Monster.h"
#include "player/Player.h"
#include "support/BattleStage.h"
#include "support/EngineTest.h"
#include "support/Tables.h"

namespace pelrook {

// A stage for a test, in the words of the level sheet. By default nothing spawns and its quests are never completed.
struct Arena {
    std::string WorldId = "w01";
    int LevelIndex = 0;
    int TurnCount = 30;
    std::string MainQuests = "mushroom/99";
    std::string SecondaryQuest = "mushroom/99";
    std::string EasyWave{};
    std::vector<std::string> HardWaves{};
    int MaxEasyMonster = 6;
    int MaxHardMonster = 6;
    int RoundCountBetweenWaves = 3;
};

class BattleTest : public EngineTest {
protected:
    // Set these before the player is first asked for, or a level is started.
    Sheets OwnSheets;
    uint64_t Seed = 1;

    // Boots the App on first use.
    Player& GetPlayer();

    // Gives the hero these weapons, each in the slot of its range, and no others.
    void Equip(const std::vector<std::string>& weaponIds);

    // Loads a new scene, moves the default hero to the world and starts the stage as the home screen does. The level is
    // then in its intro.
    void StartLevel(const std::string& worldId, int levelIndex);

    // Puts the arena in the place of every stage and plays on to the hero's first turn. It comes before any other
    // use of the player.
    void StartArena(const Arena& arena = {}, const std::vector<std::string>& weaponIds = {"weaponSword"});

    // Destroys the battle, as going back to the map does.
    void LeaveScene();

    GameController& Game() const { return *_game; }
    GameState& State() const { return Game().State(); }
    Hero& GetHero() const { return Game().GetHero(); }
    FakeBattleScreens& Screens() const { return *_screens; }
    Cell& CellAt(int layer, int column) const { return *Game().Grid().GetCell(layer, column); }

    // The living on the board, in the order of spawning.
    std::vector<Ref<Character>> Monsters() const;

    // At its row's numbers, and in no wave. Time passes until it has appeared.
    Ref<Monster> Spawn(const std::string& monsterId, int layer, int column);

    template <class TurnState>
    bool IsIn() const {
        return Game().FSM().IsIn<TurnState>();
    }

    template <class TurnState>
    [[nodiscard]] bool RunUntilIn(float maxSeconds = 60) {
        return RunUntil([this] { return IsIn<TurnState>(); }, maxSeconds);
    }

    // Until the area turns for the hero, the hero has fallen or the level is closed. Fails the test if none comes.
    void RunToNextChoice();

    // A real press and release, in canvas units from the screen's centre. It takes a frame.
    void Tap(Vec2 position = {0, -200});

    // Stops the area, holds it at this many degrees clockwise from straight up, and taps.
    void StrikeAt(float degrees);

    // The same, at an angle that covers the character. Fails the test if it is out of reach.
    void StrikeAt(const Character& target);

    // Strikes where the area covers the most monsters, or the fewest, and runs to the next choice.
    void PlayTurn();
    void WasteTurn();

    // 540 x 960, as a PNG.
    void Screenshot(const std::filesystem::path& file);

private:
    void HoldAreaAt(float degrees);
    bool Covers(const Character& character) const;
    int StrikeWhereBest(const std::function<int()>& score);
    int CountCovered() const;

    Ref<GameController> _game;
    Ref<FakeBattleScreens> _screens;
};

}  // namespace pelrook
