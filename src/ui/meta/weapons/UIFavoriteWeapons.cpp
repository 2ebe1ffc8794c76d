/*
 * Fills up to three places with weapon pictures, range colours and use counts. Create hands the
 * usage list to Init, which walks it in the given order without sorting, so the caller must put
 * the most used first. Create returns null when the strip can't be made, and callers have to check
 * for that.
 */
#include "ui/meta/weapons/UIFavoriteWeapons.h"

#include <fmt/core.h>

#include <algorithm>

#include "data/RarityColors.h"
#include "data/WeaponConfigs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

PELROOK_COMPONENT(UIFavoriteWeapons);

Ref<UIFavoriteWeapons> UIFavoriteWeapons::Create(const Usage& usage, const WeaponConfigs& weapons) {
    Ref<UIFavoriteWeapons> strip = Instantiate<UIFavoriteWeapons>(Template, FindAppCanvas());
    if (strip) strip->Init(usage, weapons);
    return strip;
}

UIFavoriteWeapons& UIFavoriteWeapons::Init(const Usage& usage, const WeaponConfigs& weapons) {
    if (usage.empty()) return *this;
    int shown = 0;
    for (const auto& [weaponId, count] : usage) {
        if (shown == static_cast<int>(std::size(_places))) break;
        const WeaponConfig* config = weapons.Get(weaponId);
        // Skipped before a place is taken, so an unknown id leaves no gap: for a known, an unknown
        // and a known weapon, the first two places are filled.
        if (!config) continue;
        const Place& place = _places[shown++];
        place.WeaponBackgroundGradient->SetColor(Color::White);
        place.WeaponBackgroundGradient->SetGradientColors(Extensions::ToColor1(config->RangeType),
                                                          Extensions::ToColor2(config->RangeType));
        place.WeaponImage->SetColor(Color::White);
        place.WeaponImage->SetSprite(fmt::format("Weapons/{0}/UI_w_{0}", weaponId));
        place.CountText->SetText(fmt::format("{}", count));
    }
    // With two weapons shown the loop starts at index 2 and hides the third place.
    for (int hidden = std::max(shown, 1); hidden < static_cast<int>(std::size(_places)); ++hidden)
        _places[hidden].Parent->SetActive(false);
    return *this;
}

void UIFavoriteWeapons::Describe(Fields& fields) {
    for (int i = 0; i < static_cast<int>(std::size(_places)); ++i) {
        // Node names count from 1, so index 0 binds "Place1" and its children.
        const std::string at = fmt::format("Place{}", i + 1);
        fields.Child(_places[i].Parent, at);
        fields.Child(_places[i].WeaponBackgroundGradient, at + "/Background");
        fields.Child(_places[i].WeaponImage, at + "/Picture");
        fields.Child(_places[i].CountText, at + "/Count");
    }
}

}  // namespace pelrook
