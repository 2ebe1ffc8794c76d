#include "player/profile/PlayerProfile.h"

#include "common/utils/StringUtils.h"
#include "data/QuestsConfigs.h"
#include "engine/core/Clock.h"
#include "player/profile/Migrations.h"

namespace pelrook {

std::shared_ptr<QuestProfile> QuestProfile::Create(const QuestConfig& config) {
    return std::make_shared<QuestProfile>(QuestProfile{.Id = config.Id,
                                                       .Objective = static_cast<float>(config.GetObjective(0)),
                                                       .ParamStr1 = config.ParamStr1.value_or(""),
                                                       .ParamStr2 = config.ParamStr2.value_or(""),
                                                       .ParamInt1 = config.ParamInt1});
}

std::optional<PlayerProfile> PlayerProfile::FromJson(std::string_view json) {
    constexpr int IdLength = 8;
    std::optional<PlayerProfile> profile = Parse(json);
    if (!profile) return std::nullopt;
    if (profile->UID.empty()) profile->UID = StringUtils::GenerateGUID(IdLength);
    if (profile->Stats.FirstLoginTime == DateTime{}) profile->Stats.FirstLoginTime = Clock::Now();
    MigrateProfile(*profile);
    return profile;
}

}  // namespace pelrook
