// What the turn states ask of the controller while a round runs, and its answers to the characters' events.
#include "battle/GameController.h"
#include "battle/GameLevelManager.h"
#include "battle/GameState.h"
#include "battle/loot/LootDrop.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/WaveController.h"
#include "battle/traps/TrapManager.h"
#include "battle/turns/GameStateMessage.h"
#include "battle/turns/TurnStates.h"
#include "characters/Hero.h"
#include "characters/attacks/TrapPhases.h"
#include "characters/attacks/WeaponPhases.h"
#include "characters/objects/MapObjectsManager.h"
#include "characters/traps/Traps.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/weapons/WeaponShapes.h"
#include "common/utils/CollectionUtils.h"
#include "common/utils/RoutineExtensions.h"
#include "data/GameConfigs.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/WeaponData.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

// The hero holds the phase before it begins, because beginning already strikes.
template <class Phase>
Phase& GivePhase(Hero& hero) {
    // The phase becomes a component of the hero's own node, and the caller runs Init() on the
    // returned reference.
    const Ref<Phase> phase = hero.GetNode().Add<Phase>();
    hero.SetAttackingPhase(phase);
    return *phase;
}

}  // namespace

// ---- The round

void GameController::StartRound() {
    // The clean-up comes first, so that listeners, hero and monsters meet the new round with the
    // combo at 0 and one rotation to spend. The count goes up before the event: the first round is
    // announced as 1.
    PrepareHeroTurn();
    const int round = ++_gameState->TotalRoundCount;
    ++_gameState->WaveRoundCount;
    _events->RoundStartedEvent.Raise(round);
    _hero->StartRound(round);
    _monsterManager->StartRound(round);
}

// Shared by normal rounds and bonus turns. It touches no round counter, so a bonus turn takes
// nothing from RemainingTurns().
void GameController::PrepareHeroTurn() {
    ResetStrike();
    _monsterManager->CleanMonsters();
    _mapObjectsManager->CleanEntities();
    _hero->ResetAttackCount();
    _monsterManager->ResetAttackCount();
    _monsterManager->ResetTeleportFlag();
}

// Gives back exactly one rotation, which the next StartRotation() takes down to 0. Clearing the
// combo goes through SetComboCountCurrent(), so listeners also hear of the 0.
void GameController::ResetStrike() {
    _weaponShapes->ResetToFirstShape();
    _weaponShapes->ResetTouchedObjects();
    _gameState->WeaponRotationCount = 1;
    SetComboCountCurrent(0);
}

void GameController::StartLastTurnAnim() {
    if (_hud) _hud->StartLastTurnAnim();
}

// Without a HUD there is no animation to wait for, so the answer is true at once.
bool GameController::IsLevelLastTurnAnimOver() const {
    return !_hud || _hud->IsLevelLastTurnAnimOver();
}

// Raises no round event and leaves the monsters' statuses alone; only these three of the hero's
// are lifted, and only if they have run out.
void GameController::StartBonusRound() {
    using enum CharacterStatusType;
    PrepareHeroTurn();
    for (const CharacterStatusType status : {Stun, Blind, Electrocuted}) _hero->GetStatus().LiftIfExpired(status);
}

// Under water this costs the hero a hit point. If that is the last one, a later EndRound() finds
// the hero dead and ends the level.
void GameController::PreEndRound() {
    _gameLevelManager->OnRoundEnding();
}

void GameController::EndRound() {
    // Listeners hear of the end before the state judges the round, so what they change still
    // counts towards winning or ending the level.
    _events->RoundEndedEvent.Raise();
    _gameState->EndRound();
}

// ---- Statuses

bool GameController::HasExpiredStatus(CharacterStatusType status) const {
    // Electrocuted is asked of the hero alone: a monster whose Electrocuted has expired gives
    // false here, while one whose Stun has expired gives true. LiftExpiredStatus() makes the same
    // exception, and the two must stay matched, or a status could be reported and never lifted.
    if (_hero->GetStatus().HasExpired(status)) return true;
    return status != CharacterStatusType::Electrocuted && _monsterManager->HasExpiredStatus(status);
}

void GameController::LiftExpiredStatus(CharacterStatusType status) {
    _hero->GetStatus().LiftIfExpired(status);
    if (status != CharacterStatusType::Electrocuted) _monsterManager->LiftExpiredStatus(status);
}

// Switches off the status that Type() reports whether or not it has expired, unlike
// LiftExpiredStatus().
void GameController::LiftAllHeroStatuses() {
    CharacterStatus& status = _hero->GetStatus();
    if (status.Type() != CharacterStatusType::None) status.Set(status.Type(), false);
}

// ---- The monsters' turn

void GameController::UpdateAttackingMonsters() {
    // A win is settled before the monsters act. The sign comes last, because their update can
    // change whether the hero is targeted.
    _gameState->MaybeSetLevelCompleted();
    _monsterManager->UpdateAttackingMonsters();
    UpdateHeroTargetSign();
}

void GameController::UpdateCastingMonsters() {
    _gameState->MaybeSetLevelCompleted();
    _monsterManager->UpdateCastingMonsters();
    UpdateHeroTargetSign();
}

void GameController::OnMonsterTurnEnded() {
    // Traps go first, so that a quest they complete is seen by the check on the next line before
    // the monsters' turn is closed.
    _trapManager->HandleTrapTurn();
    _gameState->MaybeSetLevelCompleted();
    _monsterManager->OnMonsterTurnEnded();
    UpdateHeroTargetSign();
}

// Waits only for the traps that OnMonsterTurnEnded() set to work.
bool GameController::IsMonsterTurnEnded() const {
    return _trapManager->IsHandlingTrapDone();
}

// Needs both a monster targeting the hero and main quests still open, so the sign goes out once
// they are completed, even under a monster's aim. Call it after anything that changes either one.
void GameController::UpdateHeroTargetSign() {
    _hero->Visual().SetRedTargetVisible(_monsterManager->IsHeroTargeted() && !_gameState->AreMainQuestsCompleted());
}

// ---- Spawns

bool GameController::MustSpawnMapObjects() const {
    // StartRound() has already counted the round when it begins, so round 5 gives true and round 6
    // gives false.
    return CollectionUtils::Contains(std::array{1, 5, 10, 14}, _gameState->TotalRoundCount);
}

bool GameController::SpawnMapObjects() {
    return _mapObjectsManager->SpawnMapObjects();
}

bool GameController::MustSpawnMoreNPC() const {
    // False during the intro, when the count is 0, and from the second round on.
    return _gameState->TotalRoundCount == 1;
}

bool GameController::SpawnNPC() {
    // The two lists run in parallel. An id with no config, or one that finds no free cell, adds to
    // neither, so the indices stay matched: if the second of three ids is unknown, index 1 holds
    // the third.
    std::vector<const NPCConfig*> configs;
    std::vector<Cell*> cells;
    for (const std::string& npcId : _level->NPCIds) {
        const NPCConfig* config = _player->Configs().NPC.Get(npcId);
        Cell* cell = config ? _grid->GetFreeCellForSpawn(2, GridCircle::LastLayer, cells) : nullptr;
        if (!cell) continue;
        configs.push_back(config);
        cells.push_back(cell);
    }
    // Only the last NPC carries this callback, so the message goes out once for the group. With
    // two of them, index 0 gets an empty callback and index 1 gets this one.
    const MonsterManager::SpawnCallback announce(
        this, [this](const std::string& npcId) { _events->GameStateMessageEvent.Raise(NPCSpawnedMessage(npcId)); });
    for (int i = 0; i < std::ssize(cells); ++i) {
        const bool isLast = i + 1 == std::ssize(cells);
        _monsterManager->SpawnNPC(MonsterManager::Stagger(i), *cells[i], *configs[i], _gameState->MonsterBoosts(),
                                  isLast ? announce : MonsterManager::SpawnCallback());
    }
    // False means that nothing was placed, and then no spawn message will follow.
    return !cells.empty();
}

// ---- The hero's turn

bool GameController::IsHeroIdle() const {
    return _hero->IsIdle;
}

bool GameController::IsHeroDead() const {
    return _hero->IsDead();
}

bool GameController::IsHeroMoving() const {
    return _hero->HasTargetPos();
}

// Also decides whether OnWeaponChanged() sets the new shape rotating at once.
bool GameController::CanChangeWeapon() const {
    return _fsm->IsIn<GameStateIdle>() || _fsm->IsIn<GameStateRotating>();
}

void GameController::OnIdle() {
    _hero->OnGameIdle();
    _monsterManager->OnGameIdle();
    // The hero's statuses are read afresh on each return to idle: stun bears on the direction of
    // the area, electrocution on its speed and blindness on its colour.
    _weaponShapes->UpdateRotationDirection(_hero->IsStun());
    _weaponShapes->UpdateRotationSpeed(_hero->IsElectrocuted());
    _weaponShapes->UpdateShapeColor(_hero->IsBlind());
}

void GameController::ShowWeaponsMenu() {
    if (_hud) _hud->ShowWeaponsMenu();
}

void GameController::HideWeaponsMenu() {
    if (_hud) _hud->HideWeapons(false);
}

void GameController::ActiveWeaponsMenu() {
    if (_hud) _hud->ActiveWeaponsMenu();
}

void GameController::DeactivateWeaponsMenu() {
    if (_hud) _hud->DeactivateWeaponsMenu();
}

void GameController::MaybeShowSkipButton() {
    // Nothing is offered once the level has ended. Before that, the skip button waits for the main
    // quests, while the quest button does not.
    if (!_hud || _gameState->IsLevelEnded()) return;
    _hud->ShowTutorialQuestButton();
    if (_gameState->AreMainQuestsCompleted()) _hud->ShowSkipButton();
}

void GameController::HideSkipButton() {
    if (!_hud) return;
    _hud->HideSkipButton(false);
    _hud->HideTutorialQuestButton();
}

void GameController::ShowTutorial(TutorialType type) {
    // Without a HUD nobody could close the tutorial, so its end is announced straight away.
    if (_hud) return _hud->ShowTutorial(type);
    _events->GameStateMessageEvent.Raise(TutorialEnded{});
}

void GameController::StartRotation() {
    int& count = _gameState->WeaponRotationCount;
    if (count == 0) Log::Warning("We should not start a weapon rotation when WeaponRotationCount reached 0");
    // Goes from 1 to 0 and then stays there: a start at 0 logs the warning but still rotates, and
    // the count never turns negative.
    count = std::max(count - 1, 0);
    _weaponShapes->StartRotation();
}

void GameController::HideWeaponShape() {
    _weaponShapes->Hide();
    _monsterManager->HideAllTargetsOverMonsters();
}

void GameController::OnTouch() {
    // Only passes the tap on as a message; GameInputController has already held back taps made
    // during a pause or on the interface.
    _events->GameStateMessageEvent.Raise(UserTapMessage{});
}

bool GameController::TryConsumeBoost(const std::string& boostId) {
    BoostManager& boosts = _player->GetBoostManager();
    // A negative index means that the boost is not equipped. Slot 0 is a real slot, hence the
    // comparison with >= 0.
    const int slotIndex = boosts.GetEquippedSlotIndex(boostId);
    if (slotIndex >= 0) boosts.ConsumeBoost(slotIndex);
    return slotIndex >= 0;
}

bool GameController::CollectLoot() {
    bool hasCollected = false;
    for (const Ref<Node>& touched : _weaponShapes->GetLastTouchedObjects({"LootLife"})) {
        // A touched entry may be empty or carry no LootDrop; such entries are skipped and do not
        // count as collected.
        const auto loot = touched ? touched->Get<LootDrop>() : nullptr;
        if (!loot) continue;
        loot->ForceCollect();
        hasCollected = true;
    }
    return hasCollected;
}

// Here and in the next, every kind gets its go, whatever the ones before it did.
bool GameController::HandleTraps() {
    TrapManager& traps = *_trapManager;
    // The braced list calls all three, from left to right, before max compares them, and one true
    // is enough for true. Joining them with || would stop at the first true and leave the later
    // kinds unhandled.
    return std::max({traps.HandleBombs(), traps.HandleChestnuts(), traps.HandleRocks()});
}

bool GameController::CheckTrapCollision() {
    TrapManager& traps = *_trapManager;
    return std::max({traps.CheckBombCollision(), traps.CheckChestnutsCollision(), traps.CheckRockCollision()});
}

void GameController::StartHeroAttackPhase() {
    Hero& hero = *_hero;
    const WeaponShapes& area = *_weaponShapes;
    // With no weapon, no phase is given, and the checks below then treat the attack as over on the
    // hero's side.
    if (!hero.HasWeapon()) return Log::Error("This weapon isn't handled");

    if (hero.IsMeleeWeapon()) {
        GivePhase<CharacterAttackingPhaseWeapon>(hero).Init(hero, area);
    } else if (hero.IsRangedWeapon() && hero.IsKunaiWeapon()) {
        // Comes before the plain ranged branch, which would otherwise take the kunai too, since
        // both ask for IsRangedWeapon().
        GivePhase<CharacterAttackingPhaseKunai>(hero).Init(hero, area);
    } else if (hero.IsRangedWeapon()) {
        GivePhase<CharacterAttackingPhaseWeaponRangedAttack>(hero).Init(hero, area);
    } else if (hero.IsBombWeapon()) {
        // This phase and the two below also get the controller and the grid, which give them
        // access to calls such as AddTrap() and GetCellAtPos().
        GivePhase<CharacterAttackingPhaseBomb>(hero).Init(*this, hero, area, *_grid);
    } else if (hero.IsChestnutsWeapon()) {
        GivePhase<CharacterAttackingPhaseChestnuts>(hero).Init(*this, hero, area, *_grid);
    } else if (hero.IsSlingshotWeapon()) {
        GivePhase<CharacterAttackingPhaseSlingshot>(hero).Init(*this, hero, area, *_grid);
    } else {
        Log::Error("StartHeroAttackPhase() failed to create attack phase for attack type of: {}",
                   ToString(hero.GetAttackType()));
    }
}

bool GameController::IsHeroDoneWithCharacterTargets() const {
    // No phase counts as done, so a weapon that started none cannot hold up the turn.
    return !_hero->AttackingPhase() || _hero->AttackingPhase()->IsHeroDoneWithCharacterTargets();
}

bool GameController::IsHeroAttackPhaseOver() const {
    // Asks more than the check above: the monsters must be idle again as well, even when the hero
    // has no phase.
    return _monsterManager->AreMonstersIdle() && (!_hero->AttackingPhase() || _hero->AttackingPhase()->IsOver());
}

void GameController::EndHeroAttackPhase() {
    // Both checks only log; the phase is dropped whatever they find. A hero who is dead or still
    // moving is accepted without the second warning.
    if (_hero->IsAttacking) {
        Log::Warning("Something went wrong, we should NOT end the hero attack phase while in Attack state isn't done");
    }
    if (!IsHeroDead() && !IsHeroIdle() && !IsHeroMoving()) {
        Log::Warning("EndHeroAttackPhase() expect the hero to be idle at this point...");
    }
    _hero->SetAttackingPhase(nullptr);
    UpdateHeroTargetSign();
}

// ---- For the attacks

Cell* GameController::GetCellAtPos(Vec2 position) const {
    return _grid->GetCell(position);
}

void GameController::AddTrap(Trap& trap) {
    _trapManager->Add(trap);
}

void GameController::ForceTrapExpiration(const std::string& groupName) {
    _trapManager->ForceTrapExpiration(groupName);
}

std::vector<Ref<Character>> GameController::GetMonsters() const {
    return _monsterManager->GetMonsters();
}

void GameController::OnCastingEnded() {
    _monsterManager->OnCastingEnded();
}

bool GameController::CheckTrapCollision(Cell* cell) {
    // A character may stand on no cell, which simply means no collision. Unlike the overload
    // without arguments, this one looks at a single cell.
    return cell && TrapManager::CheckCollision(cell);
}

// ---- The characters' events

void GameController::SubscribeToCharacters() {
    CharacterEvents& events = *_characterEvents;
    events.WeaponChangedEvent.Subscribe(this, &GameController::OnWeaponChanged);
    events.DamagedEvent.Subscribe(this, &GameController::OnDamaged);
    events.TargetReachedEvent.Subscribe(this, &GameController::OnTargetReached);
    // Waiting to attack and waiting to cast share one handler, since either can change whether the
    // hero is targeted.
    events.WaitingToAttackEvent.Subscribe(this, &GameController::OnWaiting);
    events.WaitingToCastSpellEvent.Subscribe(this, &GameController::OnWaiting);
    events.PushedBackEvent.Subscribe(this, &GameController::OnPushedBack);
    events.CastingSpellEvent.Subscribe(this, &GameController::OnCastingSpell);
    events.AttackTrapBlockedEvent.Subscribe(this, &GameController::OnAttackTrapBlocked);
}

void GameController::OnWeaponChanged(Character& character, const WeaponData& weapon, int /*slotIndex*/) {
    if (!character.IsHero()) return;
    _weaponShapes->SetShape(weapon, _hero->GetStatus());
    // Starts the rotation on the shapes directly, so changing weapon spends nothing from
    // WeaponRotationCount. In other states the new shape is set but not started from here.
    if (CanChangeWeapon()) _weaponShapes->StartRotation();
    _events->GameStateMessageEvent.Raise(HeroWeaponChange{});
}

void GameController::OnDamaged(const DamageReport& report) {
    if (!report.Defender.IsMonster()) return;
    // The check above is what permits the cast. The kill is counted before the combo, so its event
    // precedes the combo's.
    OnMonsterDamaged(static_cast<Character&>(report.Defender), report.Weapon);
    // Damage may come without an attacker. It can still count as a kill, but it never feeds the
    // combo.
    if (report.Attacker && report.Attacker->IsHero()) OnHeroHit(report.Weapon);
}

void GameController::OnMonsterDamaged(Character& monster, const WeaponData* weapon) {
    if (weapon) _events->WeaponUsedEvent.Raise(weapon->GetSpriteName());
    const bool isKilled = monster.IsDead() || monster.IsEnteringBombMode;
    // Entering bomb mode already counts as a kill. The list keeps the same monster from being
    // reported again when it dies later or is struck once more.
    if (isKilled && !CollectionUtils::Contains(_countedKills, &monster)) {
        _countedKills.emplace_back(monster);
        _events->MonsterKilledEvent.Raise(monster.Report(), weapon ? weapon->Id() : "", *_level);
    }
    if (monster.IsDead()) UpdateHeroTargetSign();
}

// A chain of two or more hits charges the special power with a point for each.
void GameController::OnHeroHit(const WeaponData* weapon) {
    // A trap's hit does not lengthen the chain, while a hit without weapon data does.
    if (!weapon || !IsTrap(weapon->GetAttackType())) SetComboCountCurrent(_comboCountCurrent + 1);
    const bool isCombo = _comboCountCurrent >= 2;
    if (isCombo) {
        // The second hit pays for the first one too, which earned nothing at the time. Four hits
        // in a row, none from a trap, add 0 + 2 + 1 + 1 = 4 points.
        const float points = _comboCountCurrent == 2 ? 2 : 1;
        _gameState->SetSpecialPowerCurrentPoints(_gameState->SpecialPowerCurrentPoints() + points);
    }
    // While living targets remain the strike is not over, so the combo stays open and the boosts
    // are not spent yet.
    if (_hero->HasPendingAliveTargets()) return;

    if (isCombo) {
        // Reports the hits after the first: a chain of 4 raises 3. The count itself is cleared
        // only after a delay, and a single hit stays until ResetStrike().
        _events->ComboFinishedEvent.Raise(_comboCountCurrent - 1);
        RoutineExtensions::Execute(this, 1, [this] { SetComboCountCurrent(0); });
    }
    // The results are ignored because a boost that is not equipped is simply not consumed.
    TryConsumeBoost(LootConfigs::LOOT_BOOST_ATTACK_BONUS);
    TryConsumeBoost(LootConfigs::LOOT_BOOST_DOUBLE_ATTACK);
}

// Change the count through here: setting the field alone would leave the hero and the listeners
// with the old number.
void GameController::SetComboCountCurrent(int amount) {
    _comboCountCurrent = amount;
    _hero->SetComboCount(amount);
    _events->ComboUpdatedEvent.Raise(amount);
}

void GameController::OnWaiting(Character& character, bool /*isWaiting*/) {
    if (character.IsMonster()) UpdateHeroTargetSign();
}

void GameController::OnAttackTrapBlocked(Character& attacker, Trap& trap) {
    // Sends the trap along with whether it is a Chestnuts, tested by casting.
    _events->MonsterAttackTrapBlockedEvent.Raise(attacker.Id(), {&trap, bool(Ref(trap).As<Chestnuts>())});
}

void GameController::OnTargetReached(Character& character) {
    // A monster that arrives sets off the check on its cell alone; the hero's own arrival does
    // not.
    if (!character.IsHero()) CheckTrapCollision(character.CurrentCell());
}

void GameController::OnPushedBack(Character& character) {
    // A push can end in death or off any cell, and in both cases there are no traps to check.
    if (character.IsDead() || !character.CurrentCell()) return;
    for (const Ref<Trap>& trap : character.CurrentCell()->OccupiedByTraps()) trap->CheckCollision();
}

void GameController::OnCastingSpell(Character& caster, SpellType spell, const std::string& monsterId,
                                    int monsterCount) {
    // Other spells need nothing from the controller. For a summons, the caster's kind picks the
    // pattern and the arguments that go with it.
    if (spell != SpellType::SpawnMonster) return;
    if (caster.Kind().SummonsInAWall) {
        _waveController->SpawnMonsters(monsterId, monsterCount, SpawnPattern::LineWall, {0, 0}, true);
    } else {
        _waveController->SpawnMonsters(monsterId, monsterCount, SpawnPattern::Triangle, {2, 4}, false);
    }
}

void GameController::OnMainQuestCompleted() {
    // Stays silent until the last main quest is done: with two of them, completing the first
    // raises nothing. The event says only whether there are tokens to win, not how many.
    if (!_level->AreMainQuestsCompleted()) return;
    const int tokens = _player->WorldManager().GetMainQuestKingTokenRewardAmount(_level->WorldId, _level->LevelIndex);
    _events->MainQuestCompletedEvent.Raise(tokens > 0);
}

void GameController::OnSecondaryQuestCompleted() {
    const PlayerWorldManager& worlds = _player->WorldManager();
    const int tokens = worlds.GetSecondaryQuestKingTokenRewardAmount(_level->WorldId, _level->LevelIndex);
    _events->SecondaryQuestCompletedEvent.Raise(tokens > 0);
}

}  // namespace pelrook
