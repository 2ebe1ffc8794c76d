// The protections that come and go around a monster's moves: raising its guard, and diving.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

class Character;
class Monster;
enum class CharacterStatusType;

class MonsterProtection : public Component {
public:
    // Gives the monster the protection that its row names, if that is one of these.
    static void Attach(Monster& monster);

    virtual void Init(Character& character, int paramInt1) = 0;
    virtual Routine OnPreMoveCR() = 0;
    virtual Routine OnPostMoveCR() = 0;
    virtual bool IsActivated() const = 0;
};

// Guards from the end of one move to the start of the next, once in every period of rounds.
class MonsterProtectionBlock : public MonsterProtection {
public:
    static constexpr int ProtectionDurationTurn = 0;

    void Init(Character& character, int paramInt1) override;
    Routine OnPreMoveCR() override;
    Routine OnPostMoveCR() override;
    bool IsActivated() const override;

private:
    void OnRoundStarted(Character& character, int roundCount);
    void OnCharacterStatusChanged(Character& character, CharacterStatusType status, bool enabled);

    Ref<Character> _character;
    int _activeEachTurnCount = 0;
    int _currentTurn = 0;
    int _lastDisablingTurn = 1;
};

// Dives after one move and surfaces after the next, but never stays under on the inner ring.
class MonsterProtectionUnderwater : public MonsterProtection {
public:
    void Init(Character& character, int paramInt1) override;
    Routine OnPreMoveCR() override;
    Routine OnPostMoveCR() override;
    bool IsActivated() const override { return _isUnderwater; }

private:
    Routine DiveInCR();
    Routine DiveOutCR();
    void CreateRipple() const;
    void ShowUnderwaterShadow();

    Ref<Character> _character;
    Ref<Node> _underwaterShadow;
    bool _isUnderwater = false;
};

// Keeps its node on another.
class Follow : public Component {
public:
    void Init(Node& target) { _target = target; }

protected:
    void OnLateUpdate() override;

private:
    Ref<Node> _target;
};

}  // namespace pelrook
