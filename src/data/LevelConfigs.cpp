/*
 * Turns each row of the level sheet into a stage and answers lookups on the finished table.
 * LoadLine makes the row's ids from its world and level numbers, then has ReadQuests and ReadWaves
 * parse the cells that pack several pieces into one list. A piece whose numbers cannot be read is
 * dropped with a warning, and the rest of its row still loads. Monsters are kept as ids alone, so
 * ContainsBoss needs the monster table passed in.
 */
#include "data/LevelConfigs.h"

#include <climits>

#include "common/config/CSVFile.h"
#include "common/utils/CollectionUtils.h"
#include "common/utils/StringUtils.h"
#include "data/GameConstant.h"
#include "data/MonsterConfigs.h"

namespace pelrook {
namespace {

// The sheet's columns are EasyWave1 to EasyWave4 and HardWave1 to HardWave5. A further column is
// read only once its count is raised here.
constexpr int EasyWaveColumns = 4;
constexpr int HardWaveColumns = 5;

void WarnOfPiece(std::string_view piece, std::string_view column, std::string_view levelId) {
    Log::Warning("Skipping \"{}\" in column {} of level {}", piece, column, levelId);
}

// Each piece is "monster/count".
LevelQuests ReadQuests(const CSVLine& line, std::string_view column, std::string_view levelId) {
    LevelQuests quests;
    for (const std::string& piece : line.GetListString(column)) {
        const std::vector<std::string> parts = Split(piece, '/');
        // A piece with no count part is passed over without a warning. Parts after the second are
        // ignored.
        if (parts.size() < 2) continue;
        if (const auto count = ParseInt(parts[1])) {
            quests.push_back({parts[0], *count});
        } else {
            WarnOfPiece(piece, column, levelId);
        }
    }
    return quests;
}

// Each piece is "Pattern/monster/count/ring".
WaveMonsters ReadWave(const CSVLine& line, std::string_view column, std::string_view levelId) {
    WaveMonsters wave;
    for (const std::string& piece : line.GetListString(column)) {
        std::vector<std::string> parts = Split(piece, '/');
        // Pads a short piece with empty strings, so that the reads of parts 1 to 3 below stay
        // within the vector, and cuts off anything past the fourth part.
        parts.resize(4);
        const auto count = ParseInt(parts[2]);
        const auto layer = ParseInt(parts[3]);
        if (count && layer) {
            // A pattern name that is not in SpawnPattern falls back to Random, so a misspelt one
            // keeps its group, while an unreadable count or ring loses it.
            wave.push_back({EnumUtils::TryParse(parts[0], SpawnPattern::Random), parts[1], *count, *layer});
        } else {
            WarnOfPiece(piece, column, levelId);
        }
    }
    return wave;
}

WaveConfig ReadWaves(const CSVLine& line, std::string_view levelId) {
    WaveConfig waves{
        .SpawnLayerMin = line.GetInt("SpawnLayerMin"),
        .SpawnLayerMax = line.GetInt("SpawnLayerMax"),
        .RoundCountBetweenWaveEasy = line.GetInt("RoundCountBetweenWaveEasy"),
        .RoundCountBetweenWaveHard = line.GetInt("RoundCountBetweenWaveHard"),
        .MaxEasyMonster = line.GetInt("MaxEasyMonster"),
        .MaxHardMonster = line.GetInt("MaxHardMonster"),
    };
    // Blank columns leave no gap, so a wave's position is not its column number: with EasyWave2
    // blank, EasyWave3 lands at index 1.
    for (int i = 1; i <= EasyWaveColumns; ++i) waves.AddEasyWave(ReadWave(line, fmt::format("EasyWave{}", i), levelId));
    for (int i = 1; i <= HardWaveColumns; ++i) waves.AddHardWave(ReadWave(line, fmt::format("HardWave{}", i), levelId));
    return waves;
}

}  // namespace

void WaveConfig::AddEasyWave(WaveMonsters wave) {
    if (!wave.empty()) EasyWaves.push_back(std::move(wave));
}

void WaveConfig::AddHardWave(WaveMonsters wave) {
    if (!wave.empty()) HardWaves.push_back(std::move(wave));
}

// Plain loops rather than a joined view, which clang 14 cannot compile against the standard library of g++ 12, and
// the fuzzers are built with clang.
std::vector<std::string> LevelConfig::GetMonsterIds() const {
    std::vector<std::string> ids;
    for (const auto* waves : {&Wave.EasyWaves, &Wave.HardWaves}) {
        for (const WaveMonsters& wave : *waves) {
            // AddUnique keeps the first mention of an id, which sets the order of the result.
            // Groups are not filtered by count, so a group of 0 monsters still adds its id.
            for (const MonsterPattern& group : wave) CollectionUtils::AddUnique(ids, group.MonsterId);
        }
    }
    return ids;
}

bool LevelConfig::ContainsBoss(const MonsterConfigs& monsters) const {
    return std::ranges::any_of(Wave.HardWaves, [&](const WaveMonsters& wave) {
        return std::ranges::any_of(wave, [&](const MonsterPattern& group) {
            // An id that the monster table lacks counts as no boss instead of failing.
            const MonsterConfig* monster = monsters.Get(group.MonsterId);
            return monster && monster->IsBoss();
        });
    });
}

// The pointers refer to rows inside this table, so they must not outlive it.
std::vector<const LevelConfig*> LevelConfigs::GetConfigs(std::string_view worldId) const {
    return Where([&](const LevelConfig& level) { return level.WorldId == worldId; });
}

const LevelConfig* LevelConfigs::GetConfigByIndex(std::string_view worldId, int index) const {
    // The limit comes from the whole table, not from the world. With 30 rows in all, index 99
    // becomes 29, and a world of 10 stages still gives null. An empty table lowers the index to
    // -1, and the loop then has nothing to visit.
    index = std::min(index, GetConfigCount() - 1);
    for (const LevelConfig* level : GetConfigs()) {
        // Index restarts in each world, so both fields have to match.
        if (level->Index == index && level->WorldId == worldId) return level;
    }
    return nullptr;
}

void LevelConfigs::LoadLine(const CSVLine& line) {
    // Numbers count from 1, and a cell that reads as the smallest int has no index before it.
    const int number = std::max(line.GetInt("Level"), INT_MIN + 1);
    // The ids and Index count from 0 while the sheet and the title count from 1: World 1 with
    // Level 3 uses 0 and 2 in its ids, has Index 2 and is titled "Level 3".
    const std::string worldId = "w" + StringUtils::TwoDigits(std::max(line.GetInt("World"), INT_MIN + 1) - 1);

    // The row has to be added before its cells are parsed, since the warnings below quote
    // level.Id.
    LevelConfig& level = AddNew(worldId + "L" + StringUtils::TwoDigits(number - 1));
    level.WorldId = worldId;
    level.Index = number - 1;
    level.Title = fmt::format("Level {}", number);
    // The fallback is 15 turns.
    level.TurnCount = line.GetInt("TurnCount", GameConstant::TurnsCount);
    level.MainQuests = ReadQuests(line, "MainQuests", level.Id);
    level.SecondaryQuest = ReadQuests(line, "SecondaryQuests", level.Id);
    level.Wave = ReadWaves(line, level.Id);
}

}  // namespace pelrook
