/*
 * Fills the loot table from its sheet, row by row, and writes an amount with its picture directly
 * behind it.
 */
#include "data/LootConfigs.h"

#include "common/config/CSVFile.h"
#include "common/utils/InlineSprites.h"
#include "common/utils/StringUtils.h"

namespace pelrook {

void LootConfigs::LoadLine(const CSVLine& line) {
    LootConfig& loot = FindOrAdd(line.GetString("Id"));
    loot.Title = line.GetString("Title");
    // The fallback type is currencySoft, the same as the field's own default.
    loot.LootType = line.GetEnum("LootType", LootType::currencySoft);
    loot.MaxCapacity = line.GetInt("MaxCapacity");
    loot.MaxCapacityHard = line.GetInt("MaxCapacityHard");
}

std::string LootProfile::ToString() const {
    return StringUtils::GroupDigits(Amount) + InlineSprites::GetLootInlineSprite(LootId);
}

}  // namespace pelrook
