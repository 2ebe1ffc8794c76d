/*
 * Gives battle tests their player, their arenas and the means to aim and play turns. StartArena
 * turns an Arena into a level sheet, equips the weapons, starts the level and runs to the first
 * choice. From there a test strikes at an angle, at a target or where most monsters are covered,
 * and PlayTurn and WasteTurn then run on to the next choice. The sheets have to be set before the
 * player is first asked for, because the configs are built with it.
 */
#include "support/BattleTest.h"

#include "app/App.h"
#include "app/Universe.h"
#include "battle/GameOverContinueManager.h"
#include "battle/turns/GameStateMessage.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/weapons/WeaponShapes.h"
#include "effects/world/WorldRenderer.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/resources/Resources.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

std::string LevelSheet(const Arena& arena) {
    std::string header =
        "World|Level|TurnCount|SpawnLayerMin|SpawnLayerMax|RoundCountBetweenWaveEasy|"
        "RoundCountBetweenWaveHard|MaxEasyMonster|MaxHardMonster|MainQuests|SecondaryQuests|EasyWave1";
    std::string row =
        fmt::format("{0}|2|2|{1}|{1}|{2}|{3}|{4}|{5}|{6}", arena.TurnCount, arena.RoundCountBetweenWaves,
                    arena.MaxEasyMonster, arena.MaxHardMonster, arena.MainQuests, arena.SecondaryQuest, arena.EasyWave);
    for (size_t i = 0; i < arena.HardWaves.size(); ++i) {
        // Header and row grow together, and the wave columns are numbered from 1.
        header += fmt::format("|HardWave{}", i + 1);
        row += "|" + arena.HardWaves[i];
    }
    std::vector<std::string> lines{header};
    // Every level gets the same row, so an arena can be played in any of the 5 worlds of 10
    // levels: i = 23 becomes world 3, level 4.
    for (int i = 0; i < 50; ++i) lines.push_back(fmt::format("{}|{}|{}", i / 10 + 1, i % 10 + 1, row));
    return FullSheet(ConfigType::Level, lines);
}

}  // namespace

Player& BattleTest::GetPlayer() {
    // Once a player exists, later changes to OwnSheets have no effect here.
    if (!App::HasPlayer()) {
        Universe::Create(MakeBundle(OwnSheets));
        App::Instance().InitPlayer();
    }
    return App::Instance().GetPlayer();
}

void BattleTest::Equip(const std::vector<std::string>& weaponIds) {
    // One slot for each range type. Of two weapons with the same range the later one stays, and a
    // range that is not named is left empty.
    std::vector<std::string> slots(3);
    for (const std::string& id : weaponIds)
        slots[static_cast<size_t>(GetPlayer().Configs().Weapons.Get(id)->RangeType)] = id;
    GetPlayer().HeroManager().SetEquippedWeapons(slots);
}

void BattleTest::StartLevel(const std::string& worldId, int levelIndex) {
    BattleStage stage = StartStage(GetPlayer(), worldId, levelIndex, Seed, [this] { Step(); });
    _game = stage.Game;
    _screens = stage.Screens;
}

void BattleTest::StartArena(const Arena& arena, const std::vector<std::string>& weaponIds) {
    // Must precede Equip, which asks for the player and so reads the sheets.
    OwnSheets[ConfigType::Level] = LevelSheet(arena);
    Equip(weaponIds);
    StartLevel(arena.WorldId, arena.LevelIndex);
    RunToNextChoice();
}

void BattleTest::LeaveScene() {
    Resources::AddTemplate("Scenes/TestEmpty", "<Node/>");
    Scenes::Load("TestEmpty");
    Step();
}

std::vector<Ref<Character>> BattleTest::Monsters() const {
    std::vector<Ref<Character>> monsters = Game().Monsters().GetMonsters();
    // Leaves out monsters that are dead or stand on no cell, though the manager may still list
    // them.
    std::erase_if(monsters, [](const Ref<Character>& each) { return each->IsDead() || !each->CurrentCell(); });
    return monsters;
}

Ref<Monster> BattleTest::Spawn(const std::string& monsterId, int layer, int column) {
    MonsterManager& manager = Game().Monsters();
    Ref<Monster> monster = manager.SpawnMonster(0, CellAt(layer, column), *manager.GetConfig(monsterId),
                                                CharacterStatBoost::Default, {}, State().Level().IsUnderwater());
    // Runs a little past the appearance, so that the monster is fully there when it is returned.
    RunFor(MonsterManager::AppearDuration + 0.05f);
    return monster;
}

void BattleTest::RunToNextChoice() {
    const auto waitsForPlayer = [this] {
        // The player can aim, an offer is open, or the game has ended: in each case nothing more
        // happens by itself that a test should wait for.
        return IsIn<GameStateRotating>() || Game().GameOverManager().IsOfferActive() || State().HasGameEnded;
    };
    if (!RunUntil(waitsForPlayer, 300)) FAIL() << "Stuck in " << Game().FSM().CurrentStateName();
}

void BattleTest::Tap(Vec2 position) {
    // Goes from canvas units to world units and then to window pixels, which the input expects.
    const Vec2 pixels = Camera::WorldToScreen(position / CanvasUnitsPerWorldUnit);
    Input::Queue(Input::PointerDown{pixels});
    Input::Queue(Input::PointerUp{pixels});
    Step();
}

void BattleTest::HoldAreaAt(float degrees) {
    WeaponShape& area = Game().GetWeaponShapes().Current();
    // Without this the area would turn on from the angle it is given. The sign is reversed, so 30
    // degrees sets a rotation of -30.
    area.StopRotation();
    area.GetNode().SetLocalRotation(-degrees);
}

bool BattleTest::Covers(const Character& character) const {
    return std::ranges::any_of(Game().GetWeaponShapes().Current().Colliders(),
                               [&](const auto& polygon) { return polygon->Overlaps(character.Visual().Collider()); });
}

int BattleTest::CountCovered() const {
    return static_cast<int>(std::ranges::count_if(Monsters(), [this](const auto& each) { return Covers(*each); }));
}

void BattleTest::StrikeAt(float degrees) {
    HoldAreaAt(degrees);
    // The area rests at its angle for three frames before the tap.
    Step(3);
    Tap();
}

// Of equally good angles that lie side by side, it takes the middle one. Returns its score.
int BattleTest::StrikeWhereBest(const std::function<int()>& score) {
    constexpr int StepDegrees = 5;
    std::vector<int> scores;
    // Tries 72 angles without running a frame, so the monsters stand still while the angles are
    // compared.
    for (int degrees = 0; degrees < 360; degrees += StepDegrees) {
        HoldAreaAt(static_cast<float>(degrees));
        scores.push_back(score());
    }
    // Takes the first of equal maxima; the run then ends at the first score that differs.
    const auto best = std::ranges::max_element(scores);
    const auto end = std::find_if(best, scores.end(), [&](int each) { return each != *best; });
    // The middle of the run is one of the angles that were scored, not a half step between two of them.
    const auto middle = best - scores.begin() + (end - best) / 2;
    StrikeAt(static_cast<float>(middle * StepDegrees));
    return *best;
}

void BattleTest::StrikeAt(const Character& target) {
    // The score is 1 where the target is covered and 0 elsewhere, so any best score but 1 means
    // that no angle reaches it. The strike is made even then.
    EXPECT_EQ(StrikeWhereBest([&] { return int{Covers(target)}; }), 1) << target.ToString() << " is out of reach";
}

void BattleTest::PlayTurn() {
    StrikeWhereBest([this] { return CountCovered(); });
    RunToNextChoice();
}

void BattleTest::WasteTurn() {
    // The negated count makes the fewest covered monsters the best score: counts of 3, 1 and 0
    // become -3, -1 and 0, and 0 wins.
    StrikeWhereBest([this] { return -CountCovered(); });
    RunToNextChoice();
}

void BattleTest::Screenshot(const std::filesystem::path& file) {
    // The window size is shared by the whole engine, so it is put back after the picture;
    // otherwise later taps would be converted with the wrong size.
    const Vec2 formerSize = Screen::WindowSize();
    Screen::SetWindowSize({540, 960});
    const OffscreenContext context;
    Renderer().SaveScreenshot(file);
    Screen::SetWindowSize(formerSize);
}

}  // namespace pelrook
