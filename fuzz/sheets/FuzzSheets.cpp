// Reads a sheet as the game's tables do. The input's first line names the table that the rest fills, such as
// "Level"; with any other name only the cells are read.
#include "FixedClockStart.h"
#include "Harness.h"
#include "common/config/CSVFile.h"
#include "common/config/ConfigsData.h"
#include "data/GameConfigs.h"
#include "engine/core/Clock.h"

namespace pelrook {
namespace {

// Every kind of read of every column, and of one that is not there.
void ReadCells(std::string_view sheet) {
    const CSVFile file(sheet);
    std::vector<std::string> columns = Split(Fuzz::TakeLine(sheet), '\t');
    columns.emplace_back("Missing");
    for (const CSVLine& line : file.Lines()) {
        for (const std::string& column : columns) {
            line.GetString(column, "fallback");
            line.GetFloat(column, 1);
            line.GetInt(column, 1);
            line.GetBool(column, true);
            line.GetListString(column);
            line.GetListInt(column);
        }
    }
}

// The lookups that the game makes of rows, with the arguments it passes.
void UseRows(const GameConfigs& configs) {
    for (const QuestConfig* quest : configs.Quests.GetConfigs()) {
        for (int step = -1; step < 4; ++step) quest->GetObjective(step);
    }
    for (const LevelConfig* level : configs.Levels.GetConfigs()) {
        level->GetMonsterIds();
        level->ContainsBoss(configs.Monsters);
        configs.Levels.GetConfigByIndex(level->WorldId, level->Index);
    }
    for (const MonsterConfig* monster : configs.Monsters.GetConfigs()) {
        monster->GetMaxHP(1.5f);
        monster->GetDamage(1.5f);
    }
    for (const HeroConfig* hero : configs.Heroes.GetConfigs()) hero->GetHealPriceAmount(1, 0);
    for (const WeaponConfig* weapon : configs.Weapons.GetConfigs()) weapon->GetDamage(10);
    for (const AppConfigKey key : EnumValues<AppConfigKey>()) {
        configs.App.GetValue(key, 1);
        configs.App.GetValue(key, 1.0f);
        configs.App.GetValue(key, true);
        configs.App.GetPeriod(key, 1);
    }
}

}  // namespace
}  // namespace pelrook

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelrook;
    const Fuzz::QuietLog quiet;
    std::string_view sheet = Fuzz::Text(data, size);
    const auto type = EnumFromName<ConfigType>(Fuzz::TakeLine(sheet));
    ReadCells(sheet);
    if (!type || !ConfigsProperties::FindSheet(*type)) return 0;

    ConfigsData bundle;
    bundle.SetData(*type, std::string(sheet));
    UseRows(GameConfigs(bundle));
    return 0;
}
