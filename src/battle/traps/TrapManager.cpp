/*
 * Holds the traps on the board and passes them turns, collision checks and orders to leave. Traps
 * are not dropped by the methods that set them off: they raise events, and Remove, subscribed to
 * those events, takes them out of both lists. Loops that trigger traps therefore run over a copy
 * from Get.
 */
#include "battle/traps/TrapManager.h"

#include "characters/Character.h"
#include "characters/traps/Traps.h"
#include "player/events/GameEvents.h"

namespace pelrook {

TrapManager::TrapManager(GameEvents& gameEvents, Character& hero) : _hero(hero) {
    gameEvents.BombExplosionEvent.Subscribe(this, &TrapManager::Remove);
    gameEvents.ChestnutsHiddenEvent.Subscribe(this, &TrapManager::Remove);
    gameEvents.RockHiddenEvent.Subscribe(this, &TrapManager::Remove);
    // The state machine raises this at each change of turn state, not only at the end of a level.
    gameEvents.GameStateEndedEvent.Subscribe(this, [this] { ApplyToAll<Trap>(&Trap::OnStateEnded); });
}

void TrapManager::Remove(Trap& trap) {
    std::erase(_traps, Ref(trap));
    // Leaving this list too is what lets IsHandlingTrapDone become true.
    std::erase(_handlingTraps, Ref(trap));
}

void TrapManager::HandleTrapTurn(const Action& onLifeEnded) {
    _handlingTraps.clear();
    // Kept apart from `_handlingTraps`, which may be empty again by the end if the traps were
    // removed during the loop.
    bool hasAnyEnded = false;
    ApplyToAll<Trap>([&](Trap& trap) {
        if (!trap.HasLifeEnded()) return trap.OnNewTurn();
        hasAnyEnded = true;
        // Listed before it is told to end, since it may be removed within that call. Added
        // afterwards, it would stay in the list and the handling would not finish.
        _handlingTraps.emplace_back(trap);
        trap.OnReachedEndOfTurns();
    });
    if (hasAnyEnded) onLifeEnded();
}

bool TrapManager::CheckCollision(const Cell* cell) {
    return cell &&
           std::ranges::any_of(cell->OccupiedByTraps(), [](const auto& trap) { return trap->CheckCollision(); });
}

template <class Kind>
bool TrapManager::CheckCollisions() {
    bool hasAnyGoneOff = false;
    // The |= has no short circuit, so a trap is checked even after another has gone off.
    ApplyToAll<Kind>([&](Trap& trap) { hasAnyGoneOff |= trap.CheckCollision(); });
    return hasAnyGoneOff;
}

bool TrapManager::CheckBombCollision() {
    return CheckCollisions<Bomb>();
}

bool TrapManager::CheckChestnutsCollision() {
    return CheckCollisions<Chestnuts>();
}

bool TrapManager::CheckRockCollision() {
    return CheckCollisions<Rock>();
}

bool TrapManager::HandleBombs() {
    if (!_hero->IsBombWeapon()) return false;
    // Bombs with a victim go off first and the result is ignored. If that removed them all, none
    // is left to clear and the answer is false.
    CheckBombCollision();
    if (Get<Bomb>().empty()) return false;
    ExploseAllBombs();
    return true;
}

bool TrapManager::HandleChestnuts() {
    if (!_hero->IsChestnutsWeapon() || Get<Chestnuts>().empty()) return false;
    HideAllChestnuts();
    return true;
}

bool TrapManager::HandleRocks() {
    if (!_hero->IsSlingshotWeapon() || Get<Rock>().empty()) return false;
    HideAllRocks();
    return true;
}

void TrapManager::ExploseAllBombs() {
    ApplyToAll<Bomb>(&Bomb::ApplyEffect);
}

void TrapManager::HideAllChestnuts() {
    ApplyToAll<Chestnuts>(&Chestnuts::Hide);
}

void TrapManager::HideAllRocks() {
    ApplyToAll<Rock>(&Rock::Hide);
}

void TrapManager::ForceTrapExpiration(std::string_view groupName) {
    for (const Ref<Trap>& trap : Get<Trap>()) {
        if (trap->GroupName == groupName) trap->ForceExpiration();
    }
}

}  // namespace pelrook
