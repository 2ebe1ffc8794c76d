/*
 * Creates the starting records of quests and worlds, and turns saved text into a profile that is
 * ready to play. FromJson parses first, then fills in what is missing, and migrates last.
 */
#include "player/profile/PlayerProfile.h"

#include "common/utils/StringUtils.h"
#include "data/QuestsConfigs.h"
#include "data/WorldConfigs.h"
#include "engine/core/Clock.h"
#include "player/profile/Migrations.h"

namespace pelrook {

std::shared_ptr<QuestProfile> QuestProfile::Create(const QuestConfig& config) {
    // Objective 0 matches the step index of 0 that a new quest starts with.
    return std::make_shared<QuestProfile>(QuestProfile{.Id = config.Id,
                                                       .Objective = static_cast<float>(config.GetObjective(0)),
                                                       .ParamStr1 = config.ParamStr1.value_or(""),
                                                       .ParamStr2 = config.ParamStr2.value_or(""),
                                                       .ParamInt1 = config.ParamInt1});
}

std::shared_ptr<WorldProfile> WorldProfile::Create(std::string id) {
    // Compared before the id is moved into the record below, which leaves the parameter
    // unspecified.
    const int endGameChestSpawned = id == WorldConfigs::DefaultWorldId ? 1 : 0;
    return std::make_shared<WorldProfile>(
        WorldProfile{.Id = std::move(id), .EndGameChestSpawned = endGameChestSpawned});
}

std::optional<PlayerProfile> PlayerProfile::FromJson(std::string_view json) {
    constexpr int IdLength = 8;
    std::optional<PlayerProfile> profile = Parse(json);
    if (!profile) return std::nullopt;
    // The new id exists only in the returned profile. Until that is saved, loading the same text
    // again generates another.
    if (profile->UID.empty()) profile->UID = StringUtils::GenerateGUID(IdLength);
    if (profile->Stats.FirstLoginTime == DateTime{}) profile->Stats.FirstLoginTime = Clock::Now();
    MigrateProfile(*profile);
    return profile;
}

}  // namespace pelrook
