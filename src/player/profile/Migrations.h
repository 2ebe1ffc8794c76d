// Brings a profile written by an older version of the game up to date. Each step changes a profile only once.
#pragma once

namespace pelrook {

struct PlayerProfile;

void MigrateProfile(PlayerProfile& profile);

}  // namespace pelrook
