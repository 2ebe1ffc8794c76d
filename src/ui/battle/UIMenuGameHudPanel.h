// The panels of the battle HUD that hold no controls: the one with the level's loot counters, and the top bar that the
// HUD slides in and out.
#pragma once

#include "engine/scene/Component.h"

namespace pelrook {

class GameState;
class GameStats;
class LevelData;
class UILootBar;

// The three counters that the flying loot reaches carry the tags by which the loot drop finds them; the fourth ruby
// counter follows the gathered amount at once.
class UIMenuGameHudPanel : public Component {
public:
    void Init(GameState& gameState);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<UILootBar> _coinsBar;
    Ref<UILootBar> _rubyBarIngame;
    Ref<UILootBar> _rubyBar;
    Ref<UILootBar> _ktBar;
};

// Everything on it is laid out in its template, so there is nothing to set up.
class UILevelTopBar : public Component {
public:
    void Init(const LevelData&, const GameStats&, const GameState&) {}
};

}  // namespace pelrook
