/*
 * Loads the enabled quest templates, picks them by scope and works out how much a quest asks for.
 */
#include "data/QuestsConfigs.h"

#include <climits>

#include "common/config/CSVFile.h"
#include "engine/core/Random.h"

namespace pelrook {
namespace {

std::optional<std::string> UnlessEmpty(std::string text) {
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

}  // namespace

// With minimums 10, 20 and 30, step 1 asks for 20, and step 5 is clamped to the last, 30. Several
// minimums take precedence over any maximum.
int QuestConfig::GetObjective(int stepIndex) const {
    const int steps = static_cast<int>(ObjectivesMin.size());
    if (steps == 0) return 0;
    if (steps > 1 || ObjectivesMax.empty()) return ObjectivesMin[std::clamp(stepIndex, 0, steps - 1)];
    // The draw stops short of the largest int rather than overflow past it.
    const int max = ObjectivesMax.front();
    // Range leaves out its upper end, hence the added 1: a minimum of 3 and a maximum of 5 draw
    // from 3, 4 and 5.
    return Random::Range(ObjectivesMin.front(), max < INT_MAX ? max + 1 : max);
}

std::vector<const QuestConfig*> QuestsConfigs::GetConfigByScope(QuestScope scope) const {
    return Where([&](const QuestConfig& quest) { return quest.QuestScope == scope; });
}

void QuestsConfigs::LoadLine(const CSVLine& line) {
    // Skipped before the row is made, so a disabled quest never enters the table.
    if (!line.GetBool("Enabled")) return;
    // A repeated Id reuses the earlier row and overwrites its fields.
    QuestConfig& quest = FindOrAdd(line.GetString("Id"));
    quest.QuestType = line.GetEnum("QuestType", QuestType::None);
    quest.QuestScope = line.GetEnum("QuestScope", QuestScope::Level);
    quest.Group = line.GetString("Group");
    quest.ObjectivesMin = line.GetListInt("ObjectivesMin");
    quest.ObjectivesMax = line.GetListInt("ObjectivesMax");
    quest.ParamStr1 = UnlessEmpty(line.GetString("ParamStr1"));
    quest.ParamStr2 = UnlessEmpty(line.GetString("ParamStr2"));
    quest.ParamInt1 = line.GetInt("ParamInt1");
    quest.RewardId = line.GetString("RewardId");
    quest.RewardLootId = line.GetString("RewardLootId");
    quest.RewardLootAmount = line.GetInt("RewardLootAmount");
    quest.PlatformPlayGamesId = line.GetString("PlatformPlayGamesId");
    quest.PlatformGameCenterId = line.GetString("PlatformGameCenterId");
}

}  // namespace pelrook
