// Reads a saved profile as the start does, migrations and the check as a whole included, and checks that what the
// game then saves reads back the same: a profile that survives one start must survive every later one. The checked
// profile must hold together: one record of each world, a hero in the world played last, and no hero in two worlds.
#include <set>

#include "FixedClockStart.h"
#include "Harness.h"
#include "common/config/ConfigsData.h"
#include "data/GameConfigs.h"
#include "engine/core/Clock.h"
#include "player/profile/PlayerProfile.h"
#include "player/profile/ProfileCheck.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& json) {
    std::fprintf(stderr, "%s\n%s\n", what, json.c_str());
    std::abort();
}

// The worlds that the tables have in code, and three heroes.
pelrook::ConfigsData HeroSheet() {
    pelrook::ConfigsData bundle;
    bundle.SetData(pelrook::ConfigType::Hero, "Id\nheroTheobald\nheroLora\nheroNash");
    return bundle;
}

const pelrook::GameConfigs& Tables() {
    static const pelrook::GameConfigs configs(HeroSheet());
    return configs;
}

bool HoldsTogether(const pelrook::PlayerProfile& profile) {
    using namespace pelrook;
    std::set<std::string> worlds;
    std::set<std::string> heroes;
    for (const auto& record : profile.Worlds.Worlds) {
        if (!Tables().Worlds.Contains(record->Id)) continue;
        if (!worlds.insert(record->Id).second) return false;
        if (!record->CurrentHeroId.empty() && !heroes.insert(record->CurrentHeroId).second) return false;
    }
    const std::string& lastPlayed = profile.Worlds.LastPlayedWorldId;
    const auto played = FindRecord(profile.Worlds.Worlds, Tables().Worlds.Contains(lastPlayed) ? lastPlayed : "w00");
    return worlds.size() == Tables().Worlds.GetConfigs().size() && played && !played->CurrentHeroId.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelrook;
    const Fuzz::QuietLog quiet;
    const std::string_view text = Fuzz::Text(data, size);
    std::vector<std::string> problems;
    if (!PlayerProfile::Parse(text, &problems)) {
        if (problems.size() != 1 || problems.front().empty()) {
            Fail("A profile was refused without a reason", std::string(text));
        }
        return 0;
    }
    std::optional<PlayerProfile> profile = PlayerProfile::FromJson(text);
    if (!profile) Fail("A profile that parses did not load", std::string(text));
    CheckProfile(*profile, Tables());
    if (!HoldsTogether(*profile)) Fail("The checked profile does not hold together", profile->ToJson());
    if (!CheckProfile(*profile, Tables()).empty()) Fail("A checked profile was not checked whole", profile->ToJson());

    const std::string saved = profile->ToJson();
    if (!PlayerProfile::Parse(saved, &problems) || !problems.empty()) {
        Fail("The game cannot read all of the profile that it saved", saved);
    }
    const std::optional<PlayerProfile> again = PlayerProfile::FromJson(saved);
    if (!again) Fail("The game cannot read the profile that it saved", saved);
    if (again->ToJson() != saved) Fail("The saved profile changed when it was read again", saved);
    return 0;
}
