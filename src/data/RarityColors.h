// The two colours of the gradient behind a card, by its rarity or its weapon's range. Any other value gives white.
#pragma once

#include "data/Enums.h"
#include "data/GameConstant.h"

namespace pelrook::Extensions {

// A value outside the enumeration is white too.
constexpr Color ColorOf(const Color (&colors)[4], Rarity rarity) {
    const int index = static_cast<int>(rarity);
    return index >= 0 && index < 4 ? colors[index] : Color::White;
}

constexpr Color ToColor1(Rarity rarity) {
    constexpr Color Colors[] = {Color::White, GameConstant::RarityCommon1, GameConstant::RarityRare1,
                                GameConstant::RarityEpic1};
    return ColorOf(Colors, rarity);
}

constexpr Color ToColor2(Rarity rarity) {
    constexpr Color Colors[] = {Color::White, GameConstant::RarityCommon2, GameConstant::RarityRare2,
                                GameConstant::RarityEpic2};
    return ColorOf(Colors, rarity);
}

// Short, Medium and Long wear the colours of Common, Rare and Epic.
constexpr Rarity RarityOfColors(WeaponRangeType range) {
    return static_cast<Rarity>(static_cast<int>(range) + 1);
}
constexpr Color ToColor1(WeaponRangeType range) {
    return ToColor1(RarityOfColors(range));
}
constexpr Color ToColor2(WeaponRangeType range) {
    return ToColor2(RarityOfColors(range));
}

}  // namespace pelrook::Extensions
