// Keeps a level's traps: it ages them, checks them for victims, and clears the old ones before a new throw.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "characters/traps/Trap.h"

namespace pelrook {

class TrapManager : public Tracked {
public:
    TrapManager(GameEvents& gameEvents, Character& hero);

    // A trap is removed by itself when it explodes or starts to hide.
    void Add(Trap& trap) { _traps.emplace_back(trap); }
    void Remove(Trap& trap);

    template <class Kind>
    std::vector<Ref<Kind>> Get() const {
        std::vector<Ref<Kind>> traps;
        for (const Ref<Trap>& trap : _traps) {
            if (const Ref<Kind> match = trap.As<Kind>()) traps.push_back(match);
        }
        return traps;
    }

    // Newest first. The action may remove traps.
    template <class Kind, class Function>
    void ApplyToAll(Function action) const {
        const std::vector<Ref<Kind>> traps = Get<Kind>();
        for (auto trap = traps.rbegin(); trap != traps.rend(); ++trap) std::invoke(action, **trap);
    }

    // Ages the traps by a turn. It is done when those whose life has ended have left, as a rock does on landing.
    void HandleTrapTurn(const Action& onLifeEnded = {});
    bool IsHandlingTrapDone() const { return _handlingTraps.empty(); }

    // Only the first of the cell's traps that has a victim goes off.
    static bool CheckCollision(const Cell* cell);

    // True when any of the kind went off.
    bool CheckBombCollision();
    bool CheckChestnutsCollision();
    bool CheckRockCollision();

    // Each clears its kind if the hero is about to throw more of it; true when there were any to clear.
    bool HandleBombs();
    bool HandleChestnuts();
    bool HandleRocks();

    void ExploseAllBombs();
    void HideAllChestnuts();
    void HideAllRocks();
    void ForceTrapExpiration(std::string_view groupName);

private:
    template <class Kind>
    bool CheckCollisions();

    Ref<Character> _hero;
    std::vector<Ref<Trap>> _traps;
    std::vector<Ref<Trap>> _handlingTraps;
};

}  // namespace pelrook
