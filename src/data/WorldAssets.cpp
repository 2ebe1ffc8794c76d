/*
 * Holds one fixed record per map page and finds it by a linear search on its id. The list that all
 * fights share is kept apart from the table, so a caller preparing a level needs both Common and
 * the record that Of gives, if there is one.
 */
#include "data/WorldAssets.h"

#include <algorithm>

namespace pelrook {
namespace {

// clang-format off
const std::vector<WorldAssets> Pages = {
    {"worldVillage", {"mushroom"}, {}},
    {"w00", {"mushroom", "woodlog", "acorn", "strawberry", "dragon"}, {"FXFlames"}},
    {"w01",
     {"skeleton", "snake", "ghost", "spider", "eye"},
     {"TrailRendererLine", "FXAttackSpider", "FXAttackWolf", "FXPetrifyRay", "FXPetrifyTarget"}},
    {"w02",
     {"fishman", "leech", "mushroomToxic", "salamander", "frog"},
     {"FXAttackSalamander", "FXHealing", "FXDiveSplash", "FXToxicGaz", "FXUnderwater"}},
    {"w03", {"sheep", "rock", "yeti", "dragonice", "snowman"}, {"FXIce", "FXSnowball"}},
    {"w04", {"starfish", "crabomb", "squid", "eel", "seashell", "babySeashell", "mermaid"}, {}},
};
// clang-format on

}  // namespace

// Built at the first call and kept from then on, so the reference may be held.
const std::vector<std::string>& WorldAssets::Common() {
    // clang-format off
    static const std::vector<std::string> effects = {
        "FXHitImpact", "FXHitImpactCritical", "FXStars", "FXCoinsSparkling", "FXCoinsSparklingCollect",
        "FXStatusPassiveSkill", "FXStatusWeak", "FXStatusMiss", "FXStatusCritical", "FXStatusBlock", "FXImpactGlowing",
        "FXProjectileLandWeaponBow", "FXProjectileLandWeaponKunai",
    };
    // clang-format on
    return effects;
}

// The id has to match exactly: "w03" gives the row from sheep to snowman, "w05" gives null. The
// pointer leads into Pages, which is constant, so it stays good and must not be freed.
const WorldAssets* WorldAssets::Of(std::string_view worldId) {
    const auto page = std::ranges::find(Pages, worldId, &WorldAssets::WorldId);
    return page == Pages.end() ? nullptr : &*page;
}

}  // namespace pelrook
