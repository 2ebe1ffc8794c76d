// The rule that a world adds to the end of every round.
#pragma once

#include "engine/scene/Component.h"

namespace pelrook {

class Hero;
class LevelData;

class GameLevelManager : public Component {
public:
    void Init(const LevelData& level, Hero& hero);

    // Under water, the hero loses a hit point.
    void OnRoundEnding();

private:
    Ref<Hero> _hero;
    bool _isUnderwater = false;
};

}  // namespace pelrook
