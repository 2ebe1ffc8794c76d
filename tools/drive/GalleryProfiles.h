// The saved profiles that the gallery starts some screens with, to show them as a player sees them after months.
#pragma once

#include <string_view>

namespace pelrook {

// Every hero and weapon, at high levels, a wallet of ten digits, three worlds done and the fourth under way.
extern const std::string_view LateProfile;

// A player who has won twice, with rubies to spend: the shop is open and the weekly hero offer is up.
extern const std::string_view PlayedProfile;

}  // namespace pelrook
