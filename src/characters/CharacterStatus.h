// The one status effect of a character. It counts the turns down, but it is for others to end the effect.
#pragma once

#include "engine/scene/Component.h"
#include "player/events/GameEvents.h"

namespace pelrook {

class Character;

class CharacterStatus : public Component {
public:
    CharacterStatus& Init(Character& character);

    CharacterStatusType Type() const { return _statusType; }
    int GetTurnRemaining() const { return _turnRemaining; }

    // Replaces any other status, with no clean-up of its look. For the current one, it only sets the count.
    void SetTurn(CharacterStatusType status, int turnCount);

    // Removing clears whichever status there is.
    void Set(CharacterStatusType status, bool add);

    void StartRound();

    // Whether it is this status, and has no turns left.
    bool HasExpired(CharacterStatusType status) const { return _statusType == status && _turnRemaining == 0; }
    void LiftIfExpired(CharacterStatusType status) {
        if (HasExpired(status)) Set(status, false);
    }

    bool IsPetrified() const { return _statusType == CharacterStatusType::Petrified; }
    bool IsFrozen() const { return _statusType == CharacterStatusType::Frozen; }
    bool IsStun() const { return _statusType == CharacterStatusType::Stun; }
    bool IsBlind() const { return _statusType == CharacterStatusType::Blind; }
    bool IsElectrocuted() const { return _statusType == CharacterStatusType::Electrocuted; }
    bool IsBomb() const { return _statusType == CharacterStatusType::Bomb; }
    bool IsBlocking() const { return _statusType == CharacterStatusType::Blocking || IsBomb(); }

    void Unpetrify() { Set(CharacterStatusType::Petrified, false); }
    void Unfreeze() { Set(CharacterStatusType::Frozen, false); }
    void Unstun() { Set(CharacterStatusType::Stun, false); }
    void Unblind() { Set(CharacterStatusType::Blind, false); }
    void Unelectrocute() { Set(CharacterStatusType::Electrocuted, false); }
    void StopBlocking() { Set(CharacterStatusType::Blocking, false); }

private:
    void ShowAdded(CharacterStatusType status);
    void ShowRemoved(CharacterStatusType status);
    Routine UnpetrificationCR();

    CharacterStatusType _statusType = CharacterStatusType::None;
    int _turnRemaining = 0;
    Ref<Character> _character;
};

}  // namespace pelrook
