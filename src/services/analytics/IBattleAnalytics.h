// What a battle tells the analytics: the hub of its events, for as long as the hub lives.
#pragma once

namespace pelrook {

struct GameEvents;

class IBattleAnalytics {
public:
    virtual ~IBattleAnalytics() = default;

    virtual void RegisterGameEvents(GameEvents& events) = 0;
    virtual void UnregisterGameEvents(GameEvents& events) = 0;
};

}  // namespace pelrook
