// The autoplayer's judgement: what a strike of a weapon would be worth at each angle, as the board stands.
#pragma once

#include <array>

namespace pelrook {

class GameController;
class WeaponData;

struct Aim {
    static constexpr int AngleCount = 72;
    static constexpr float AngleStep = 360.0f / AngleCount;

    // By the area's rotation, counter-clockwise from straight up. Finishing the main quests is worth about 100.
    using Ratings = std::array<float, AngleCount>;

    float Degrees = 0;
    float Worth = 0;

    static Ratings Rate(const GameController& game, const WeaponData& weapon);

    // The angle that promises most to a hand whose stops scatter round it with this standard deviation.
    static Aim Best(const Ratings& ratings, float errorDegrees);
};

}  // namespace pelrook
