#include "data/LootConfigs.h"

#include "shell/config/CSVFile.h"
#include "shell/utils/InlineSprites.h"
#include "shell/utils/StringUtils.h"

namespace pelrook {

void LootConfigs::LoadLine(const CSVLine& line) {
    LootConfig& loot = FindOrAdd(line.GetString("Id"));
    loot.Title = line.GetString("Title");
    loot.LootType = line.GetEnum("LootType", LootType::currencySoft);
    loot.MaxCapacity = line.GetInt("MaxCapacity");
    loot.MaxCapacityHard = line.GetInt("MaxCapacityHard");
}

std::string LootProfile::ToString() const {
    return StringUtils::GroupDigits(Amount) + InlineSprites::GetLootInlineSprite(LootId);
}

}  // namespace pelrook
