// The monsters' turn.
#include "battle/GameController.h"
#include "battle/monsters/MonsterManager.h"
#include "characters/Hero.h"
#include "characters/Monster.h"
#include "characters/attacks/CharacterAttackingPhaseChargeThrough.h"
#include "characters/attacks/CharacterCastingPhase.h"
#include "characters/attacks/ContactPhases.h"
#include "characters/attacks/DropPhases.h"
#include "characters/objects/CrabExplosionArea.h"
#include "common/utils/RoutineExtensions.h"
#include "engine/core/Log.h"

namespace pelrook {
namespace {

// At most this many announce an attack at once.
constexpr int WaitingToAttackMax = 2;

bool IsOnBoard(const Ref<Character>& character) {
    return character && !character->IsDead() && character->CurrentCell();
}

// Bomb mode is not tested here, so a caster that is already queued may still cast after turning
// into a bomb.
bool CanCast(const Ref<Character>& character) {
    return IsOnBoard(character) && !character->IsPetrified() && !character->IsFrozen() && !character->IsBlind();
}

// Used to fill the queues and to start attacks and moves: a bomb does neither, it waits to go off.
bool CanAct(const Ref<Character>& character) {
    return CanCast(character) && !character->IsBombMode();
}

// These die of their one attack, and do not count towards the limit on attackers.
bool IsSacrifice(const Character& character) {
    return character.Kind().DiesOfItsAttack;
}

// Drops entries from the outermost ring inward until one of them starts to act, and leaves that one first.
void StartOutermost(MonsterManager::Characters& queue, const std::function<bool(const Ref<Character>&)>& tryStart) {
    // Anyone off the board gets -1 and sorts behind all rings. Each candidate is passed on as its
    // own handle, so it stays valid if the queue changes while it starts to act.
    const auto ring = [](const Ref<Character>& each) { return IsOnBoard(each) ? each->CurrentCell()->Layer : -1; };
    // Layers 1, 3, 2 become 3, 2, 1, and the stable sort keeps two on the same ring in their
    // former order. The sort is repeated for each new actor, as those before it may have moved
    // others.
    std::ranges::stable_sort(queue, std::greater(), ring);
    while (!queue.empty() && !tryStart(Ref(queue.front()))) queue.erase(queue.begin());
}

// The phase is a component on the monster's own node, and is returned only after Init has given it
// its monster.
template <class Phase, class... Args>
Ref<Phase> AddPhase(Monster& monster, Args&... args) {
    Ref<Phase> phase = monster.GetNode().Add<Phase>();
    phase->Init(monster, args...);
    return phase;
}

Ref<CharacterAttackingPhase> AddAttackingPhase(Monster& monster, GameController& game) {
    // Tested first, so a charge takes precedence over the phase of the monster's kind.
    if (monster.IsChargedThroughtAttack()) return AddPhase<CharacterAttackingPhaseChargeThrough>(monster, game);
    switch (monster.Kind().AttackPhase) {
        case MonsterAttackPhase::Leech: return AddPhase<CharacterAttackingPhaseLeech>(monster);
        case MonsterAttackPhase::SingleToad: return AddPhase<CharacterAttackingPhaseSingleToad>(monster);
        case MonsterAttackPhase::Eye: return AddPhase<CharacterAttackingPhaseEye>(monster);
        case MonsterAttackPhase::Spider: return AddPhase<CharacterAttackingPhaseSpider>(monster);
        case MonsterAttackPhase::Squid: return AddPhase<CharacterAttackingPhaseSquid>(monster);
        case MonsterAttackPhase::IceFire: return AddPhase<CharacterAttackingPhaseIceFire>(monster);
        case MonsterAttackPhase::BabySeashell: return AddPhase<CharacterAttackingPhaseBabySeashell>(monster);
        // Leaves the choice to the tests below, where ranged goes before area and the plain attack
        // is what remains.
        case MonsterAttackPhase::ByAttackType: break;
    }
    if (monster.IsRangedAttack()) return AddPhase<CharacterAttackingPhaseRangedAttack>(monster);
    if (monster.IsAreaAttack()) return AddPhase<CharacterAttackingPhaseArea>(monster);
    return AddPhase<CharacterAttackingPhase>(monster);
}

// False when it is blocked, and so stays where it is for this turn.
bool TryStartMove(Character& mover) {
    // A paused movement goes on along the path it had; no new path is checked.
    if (mover.HasOngoingMovement()) {
        mover.ResumeMovementPause();
        return true;
    }
    if (!mover.IsGoingForward() && !mover.IsGoingBackward()) {
        Log::Warning("{} was waiting to move, but he can't. Current state: {}", mover.ToString(),
                     ToString(mover.GetMovePatternState()));
    }
    // An empty path means that the way is blocked, and the mover is not told to move.
    const MoveDirections path = GridCircle::ValidatePath(mover.CurrentCell(), mover.CurrentMoveDirections());
    if (!path.empty()) mover.MoveToPath(path);
    return !path.empty();
}

// The 1 added looks ahead to the coming turn: with a period of 3, totals of 2, 5 and 8 are due. A
// period of 0 or less is never due, and is tested first to keep it out of the division.
bool IsDueNextTurn(const Monster& monster, int period) {
    return period >= 1 && (monster.TotalLifeTurn + 1) % period == 0;
}

}  // namespace

// Must run before the phases start, as it fills the queues they use. Each character enters at most
// one queue, attack before cast before move, so one that has announced an attack does not walk as
// well.
void MonsterManager::PrepareMonsterTurn() {
    _movingMonsters.clear();
    _attackingMonsters.clear();
    _castingMonsters.clear();
    CleanMonsters();
    for (const Ref<Character>& character : _monsters) {
        // Those who are petrified, frozen, blind or in bomb mode enter no queue and sit out this
        // turn.
        if (!CanAct(character)) continue;
        if (character->IsWaitingToAttack()) {
            _attackingMonsters.push_back(character);
        } else if (character->IsWaitingToCastSpell()) {
            _castingMonsters.push_back(character);
        } else if (character->CanMove()) {
            _movingMonsters.push_back(character);
        }
    }
}

bool MonsterManager::StartMonsterBombMode() {
    bool hasLitAny = false;
    // The |= evaluates its right side even when the flag is already true, so all the bombs are lit
    // together and not just the first.
    for (const auto& character : Living()) hasLitAny |= character->IsBombMode() && LightFuse(*character);
    return hasLitAny;
}

bool MonsterManager::HandlingBombMode() {
    const Characters living = Living();
    const auto bomb = std::ranges::find_if(living, &Character::IsBombMode);
    if (bomb == living.end()) return false;
    // Called again while bombs remain, this also lights one that entered bomb mode after the
    // start. LightFuse leaves an area that is already exploding alone.
    LightFuse(**bomb);
    return true;
}

bool MonsterManager::LightFuse(const Character& bomb) const {
    const auto area = bomb.GetNode().GetInChildren<CrabExplosionArea>();
    if (area && !area->Exploding) area->Explode(_game.GetHero(), _game.Events());
    // True for an area that was already exploding too, since the turn still has to wait for it.
    return bool(area);
}

// Also called after each finished attack, to start the next. CanAct is asked again here, because
// the queue was filled earlier and an attack since then may have changed who can act.
void MonsterManager::StartMonsterAttackingPhase() {
    StartOutermost(_attackingMonsters, [this](const auto& each) { return CanAct(each) && TryStartAttack(*each); });
}

// False makes StartOutermost drop the attacker and try the next one.
bool MonsterManager::TryStartAttack(Character& attacker) {
    const auto monster = Ref(attacker).As<Monster>();
    if (!monster) return false;
    // An eye does not attack a petrified hero: it gives up its attempt and goes back to its former
    // direction.
    if (IsEyeFacingStone(*monster)) {
        monster->ResetAttackAttemptCount();
        monster->ResumeFormerDirection();
        return false;
    }
    // The phase and the targets must be in place before StartAttack sets the attack going.
    monster->SetAttackingPhase(AddAttackingPhase(*monster, _game));
    monster->SetAttackTargets(Character::Targets(monster->Kind().Strikes, _game.GetHero()));
    monster->StartAttack();
    return true;
}

void MonsterManager::UpdateAttackingMonsters() {
    if (_attackingMonsters.empty()) return;
    const Ref<Character> attacker = _attackingMonsters.front();
    // The attack is over when the attacker is dead or gone, or is idle with no target left. Idle
    // alone is not enough: with a target still set it stays at the front.
    if (attacker && !attacker->IsDead() && (!attacker->IsIdle || attacker->CurrentAttackTarget)) return;
    _attackingMonsters.erase(_attackingMonsters.begin());
    StartMonsterAttackingPhase();
}

void MonsterManager::HandleMonstersAttack() {
    // Goes by index and reads the size anew at each step, because handling an attack may spawn
    // monsters, and the growing vector would invalidate iterators. A monster added on the way is
    // reached in the same pass.
    for (size_t i = 0; i < _monsters.size(); ++i) {
        Character* character = _monsters[i].Get();
        if (character && character->IsAttacking && !character->IsDead()) character->HandleAttackState();
    }
}

void MonsterManager::StartMonsterMovingPhase() {
    int startedCount = 0;
    for (auto mover = _movingMonsters.rbegin(); mover != _movingMonsters.rend(); ++mover) {
        // Emptied here and erased after the loop, so that the iteration is not upset.
        if (!CanAct(*mover)) {
            *mover = nullptr;
        } else if (TryStartMove(**mover)) {
            // The moves themselves start together; only the events are spread out, at 0, 0.1 and
            // 0.2 s for the first three. A blocked mover takes no step in the count but stays in
            // the list, so its turn still ends through OnMoveEnded.
            RoutineExtensions::Execute(Stagger(startedCount++), {this, &MonsterManager::OnMonsterMoved});
        }
    }
    std::erase(_movingMonsters, nullptr);
}

void MonsterManager::OnMonsterMoved() const {
    _game.Events().MonsterMovedEvent.Raise();
}

void MonsterManager::UpdateMovingMonsters() {
    for (auto mover = _movingMonsters.rbegin(); mover != _movingMonsters.rend(); ++mover) {
        if (IsOnBoard(*mover)) {
            // Still walking, so it stays in the list for the next update.
            if (!(*mover)->IsIdle) continue;
            // Called for movers on the board only, as OnMoveEnded reads the cell without testing
            // it.
            OnMoveEnded(**mover);
        }
        *mover = nullptr;
    }
    std::erase(_movingMonsters, nullptr);
}

// A walker turns round on the outer ring. On the inner one, a monster with no period of its own attacks or retreats.
void MonsterManager::OnMoveEnded(Character& mover) const {
    if (mover.CurrentCell()->IsLastLayer() && mover.IsGoingBackward()) mover.SetMovingForward();

    const auto monster = Ref(mover).As<Monster>();
    // Bystanders leave here, as do monsters with an attack period, whose attacks are announced by
    // Schedule.
    if (!monster || !mover.CurrentCell()->IsFirstLayer() || monster->AttackEachRoundCount() > 0) return;
    if (!monster->CanAttack()) return;
    // With two ordinary attackers already waiting, a third turns back instead of standing on the
    // inner ring.
    if (MayWaitToAttack(mover)) {
        mover.SetWaitingToAttack();
    } else {
        mover.SetMovingBackward();
    }
}

void MonsterManager::StartMonsterCastingPhase() {
    StartOutermost(_castingMonsters, [this](const auto& each) { return CanCast(each) && TryStartCast(*each); });
}

bool MonsterManager::TryStartCast(Character& caster) {
    const auto monster = Ref(caster).As<Monster>();
    if (!monster) return false;
    switch (caster.GetSpellType()) {
        case SpellType::AttackAll:
            caster.SetCastingSpellPhase(AddPhase<CharacterCastingAttackAll>(*monster, _game, _game.GetHero()));
            // The phase is set before this message, so that it is there when the state machine
            // begins the cast.
            caster.FSM.OnMessage(CharacterStateMessage::CharacterCastBegin);
            return true;
        case SpellType::SpawnMonster:
            caster.SetCastingSpellPhase(AddPhase<CharacterCastingSpawnMonsters>(*monster));
            caster.FSM.OnMessage(CharacterStateMessage::CharacterCastBegin);
            return true;
        case SpellType::None: break;
    }
    // Every spell there is has its case above, and the compiler asks for one for any new spell: this is a row that
    // casts with no spell, or with a misspelt one read as none. The audit of the shipped tables rejects such a row.
    Log::Warning("{} casts, but its spell {} is none that a monster can cast", caster.ToString(),
                 ToString(caster.GetSpellType()));
    // The caster is dropped from the queue and the next one is tried, so the turn goes on.
    return false;
}

void MonsterManager::UpdateCastingMonsters() {
    if (_castingMonsters.empty()) return;
    const Ref<Character> caster = _castingMonsters.front();
    // The front caster keeps its place while IsCasting holds; after that, or when it is dead or
    // gone, the next one starts.
    if (caster && !caster->IsDead() && caster->IsCasting) return;
    _castingMonsters.erase(_castingMonsters.begin());
    StartMonsterCastingPhase();
}

void MonsterManager::OnCastingEnded() {
    if (_castingMonsters.empty()) {
        Log::Warning("Something went wrong, we shouldn't received OnCastingEnded if no monster are currently casting");
    } else {
        // Only the state machine is told here. The caster leaves the queue in
        // UpdateCastingMonsters, once it no longer counts as casting.
        _castingMonsters.front()->FSM.OnMessage(CharacterStateMessage::CharacterCastEnd);
    }
}

void MonsterManager::OnMonsterTurnEnded() {
    // The dead that have not been cleared away are told of the turn's end too, but only those on
    // the board are scheduled. This runs in spawning order, and each announcement counts for those
    // after it, so earlier monsters get the free attack places first.
    for (const auto& character : GetMonsters()) {
        const auto monster = character.As<Monster>();
        if (!monster) continue;
        monster->OnMonsterTurnEnded();
        if (IsOnBoard(monster) && !IsEyeFacingStone(*monster)) Schedule(*monster);
    }
}

void MonsterManager::Schedule(Monster& monster) const {
    if (IsDueNextTurn(monster, monster.AttackEachRoundCount()) && MayWaitToAttack(monster))
        monster.SetWaitingToAttack();
    // Attack goes before cast. With periods of 2 and 3 and a total of 5, both are due: the monster
    // attacks if there is a place, and casts if the limit kept it from attacking.
    if (!IsDueNextTurn(monster, monster.CastSpellEachRoundCount()) || monster.IsWaitingToAttack()) return;

    // For such a kind, one waiting caster with the same id is enough to hold back the others;
    // different ids do not hinder one another.
    if (!monster.Kind().CastsOneAtATime || GetWaitingToCastSpellCount(monster.Id()) == 0) {
        monster.SetWaitingToCastSpell();
    }
}

int MonsterManager::GetWaitingToAttackCount() const {
    // The handles need no null test, as they come from OnBoard. Two ordinary attackers and one
    // sacrifice count as 2.
    const auto counts = [](const Ref<Character>& each) { return each->IsWaitingToAttack() && !IsSacrifice(*each); };
    return static_cast<int>(std::ranges::count_if(OnBoard(), counts));
}

bool MonsterManager::MayWaitToAttack(const Character& character) const {
    // A sacrifice passes whatever the count; others pass while 0 or 1 are waiting.
    return IsSacrifice(character) || GetWaitingToAttackCount() < WaitingToAttackMax;
}

bool MonsterManager::IsEyeFacingStone(const Monster& monster) const {
    return monster.Kind().AttackPhase == MonsterAttackPhase::Eye && _game.GetHero().IsPetrified();
}

}  // namespace pelrook
