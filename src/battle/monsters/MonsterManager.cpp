/*
 * Keeps every spawned monster and bystander in one list, `_monsters`, and answers questions and
 * passes orders by walking it. A spawn builds the character, places it on its cell, gives it a bar
 * and enters it in the list, where it stays after death until CleanMonsters takes it out. Handles
 * in the list can be empty, so each walk filters them, by liveness or by presence on the board as
 * the question needs. Round events age the characters, and a status event can take one out of the
 * attack and cast queues that the turn code fills.
 */
#include "battle/monsters/MonsterManager.h"

#include <fmt/core.h>

#include "battle/GameController.h"
#include "characters/Hero.h"
#include "characters/IStatusBar.h"
#include "characters/Monster.h"
#include "characters/MonsterProtection.h"
#include "characters/NPC.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/visual/MovingPivot.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "player/Player.h"
#include "player/heroes/WeaponData.h"
#include "player/rewards/RewardFactory.h"

namespace pelrook {
namespace {

// The handle is tested first, as entries of the list can be empty.
bool IsLiving(const Ref<Character>& each) {
    return each && !each->IsDead();
}

// Stricter than IsLiving: a character can be alive and have no cell, and such a one is left out of
// whatever asks for the board.
bool IsOnBoard(const Ref<Character>& each) {
    return IsLiving(each) && each->CurrentCell();
}

// Blank ids and ids for which the factory gives nothing are skipped, so the list holds no null
// reward and may be shorter than the config's.
Rewards CreateRewardsOnHit(const MonsterConfig& config, const RewardFactory& factory) {
    Rewards rewards;
    for (const std::string& rewardId : config.RewardIdHit) {
        if (rewardId.empty()) continue;
        if (auto reward = factory.Create(rewardId)) rewards.push_back(std::move(reward));
    }
    return rewards;
}

// Sets the status bar and the markers at the heights of the character's skin.
Ref<IStatusBar> PlaceBarAndMarkers(Character& character, const char* barTemplate) {
    // Without a skin the markers keep the heights they have, and the bar goes to the default
    // height.
    const CharacterSkin* skin = CharacterVisual::LoadSkin(character.Id());
    if (skin) {
        MovingPivot& markers = character.Visual().Markers();
        markers.SetTargetSignHeight(skin->TargetArrowPosY);
        markers.SetExclamationHeight(skin->ExclamationPosY);
    }
    // Comes after the markers, since a monster without a bar still needs them placed.
    if (!barTemplate) return {};
    const float height = skin ? skin->StatusBarPosY : CharacterSkin::DefaultStatusBarPosY;
    Ref<IStatusBar> bar = character.CreateStatusBar(barTemplate, height);
    // A chest gets its bar too, but hidden.
    if (bar) bar->SetActive(!character.IsChest());
    return bar;
}

// Null for a monster that any hit kills.
const char* StatusBarTemplateOf(const Monster& monster) {
    if (monster.Config().HP <= 1) return nullptr;
    const bool hasShield = monster.HasComboProtection() || monster.GetProtectionType() == ProtectionType::Block;
    // The combo bar's template is loaded here to learn whether it exists. If it doesn't, a
    // shielded monster falls back on the plain bar instead of having none.
    const bool showsShield = hasShield && Resources::Load<Node>(IStatusBarCombos::TemplatePath);
    return showsShield ? IStatusBarCombos::TemplatePath : IStatusBar::TemplatePath;
}

// Waits for the animation, so that a dying character is not destroyed in the middle of it.
bool IsGone(const Character& character) {
    return (character.IsDead() || !character.CurrentCell()) && !character.IsAnimating();
}

}  // namespace

// Subscribes at once, so the controller must have its events and character events ready before it
// builds this object. Both references are kept and must outlive it.
MonsterManager::MonsterManager(GameController& controller, const GameConfigs& configs)
    : _game(controller), _configs(configs) {
    _game.Events().RoundEndedEvent.Subscribe(this, &MonsterManager::OnRoundEnded);
    _game.Events().RoundStartedEvent.Subscribe(this, &MonsterManager::OnRoundStarted);
    CharacterEvents& characterEvents = _game.GetCharacterEvents();
    characterEvents.WaitingToAttackEvent.Subscribe(this, &MonsterManager::OnWaiting);
    characterEvents.WaitingToCastSpellEvent.Subscribe(this, &MonsterManager::OnWaiting);
    characterEvents.CharacterStatusChangedEvent.Subscribe(this, &MonsterManager::OnCharacterStatusChanged);
}

Ref<Monster> MonsterManager::SpawnMonster(float delay, Cell& cell, const MonsterConfig& config,
                                          const CharacterStatBoost& boost, SpawnCallback after, bool isUnderwater) {
    const Rewards rewards = CreateRewardsOnHit(config, _game.GetPlayer().GetRewardFactory());
    // A monster without a weapon id, or with one that finds no config, is created with a null
    // weapon.
    const WeaponConfig* weaponConfig = config.WeaponId.empty() ? nullptr : _configs.Weapons.Get(config.WeaponId);
    const auto weapon = weaponConfig ? std::make_shared<WeaponData>(*weaponConfig, _configs) : nullptr;
    Ref<Monster> monster =
        Monster::Create(config, rewards, _game.GetCharacterEvents(), boost, weapon, isUnderwater, _game.Grid());
    Place(*monster, cell, Character::MonsterTag);

    const Ref<IStatusBar> bar = PlaceBarAndMarkers(*monster, StatusBarTemplateOf(*monster));
    // The shield display is filled in only when the bar has one among its children; with no bar
    // there is nothing to search.
    if (const auto shield = bar ? bar->GetNode().GetInChildren<IStatusBarCombos>() : nullptr) {
        shield->Init(*monster, _game.GetCharacterEvents(), config);
    }
    MonsterProtection::Attach(*monster);
    Enrol(*monster, delay, std::move(after));
    return monster;
}

// Unlike a monster, a bystander gets the plain bar whatever its HP, and no hit rewards, weapon or
// protection.
void MonsterManager::SpawnNPC(float delay, Cell& cell, const NPCConfig& config, const CharacterStatBoost& boost,
                              SpawnCallback after) {
    const Ref<NPC> npc = NPC::Create(config, _game.GetCharacterEvents(), boost, _game.Grid());
    Place(*npc, cell, Character::NPCTag);
    PlaceBarAndMarkers(*npc, IStatusBar::TemplatePath);
    Enrol(*npc, delay, std::move(after));
}

void MonsterManager::Place(Character& character, Cell& cell, const char* tag) {
    Node& node = character.GetNode();
    // The counter is shared by monsters and bystanders and goes up with each spawn, so two
    // characters with the same id still get different node names, such as ones ending in _0 and
    // _1.
    node.Name = fmt::format("{}_{}", character.Id(), _spawnCount++);
    node.SetParent(_game.GetNode());
    node.SetPosition(cell.ToMapPos());
    character.Visual().HideWeaponShapes();
    character.SetPosition(cell.ToMapPos());
    character.SetTag(tag);
    character.SetCollisionLayer(GameConstant::Layer_Monster);
    character.LookAt(_game.GetHero().GetPosition());
    character.SetCurrentCell(&cell);
}

// The character is listed before its tween starts, so it already counts as living and on the board
// while it is still invisible. With a delay of 0.3 it starts to grow at 0.3 s and is announced at
// 0.55 s.
void MonsterManager::Enrol(Character& character, float delay, SpawnCallback after) {
    _monsters.emplace_back(character);
    character.GetNode().SetLocalScale(0);
    // The id is captured by value because the announcement runs later, when the character may be
    // gone. The event is raised before the caller's callback.
    const auto announce = [this, id = character.Id(), after = std::move(after)] {
        _game.Events().MonsterSpawnedEvent.Raise();
        after(id);
    };
    Tweens::Scale(character, 1, AppearDuration).Delayed(delay).OnComplete({this, announce});
}

const MonsterConfig* MonsterManager::GetConfig(const std::string& monsterId) const {
    return _configs.Monsters.Get(monsterId);
}

// Callers loop over this copy, so a character that spawns or dies during the loop does not disturb
// it.
MonsterManager::Characters MonsterManager::GetMonsters() const {
    Characters characters = _monsters;
    std::erase_if(characters, [](const Ref<Character>& each) { return !each; });
    return characters;
}

MonsterManager::Characters MonsterManager::Living() const {
    Characters living;
    std::ranges::copy_if(_monsters, std::back_inserter(living), IsLiving);
    return living;
}

MonsterManager::Characters MonsterManager::OnBoard() const {
    Characters onBoard;
    std::ranges::copy_if(_monsters, std::back_inserter(onBoard), IsOnBoard);
    return onBoard;
}

void MonsterManager::StartRound(int roundCount) {
    for (const auto& character : GetMonsters()) character->StartRound(roundCount);
}

void MonsterManager::OnRoundStarted() {
    for (const auto& character : GetMonsters()) character->OnRoundStarted();
}

// The life turn is counted before the comparison, so the round just ended is included: with a
// duration of 3, a total of 2 stays and 3 is shrunk away. A duration of 0 or less sets no limit.
void MonsterManager::OnRoundEnded() {
    for (const auto& character : GetMonsters()) {
        character->IncreaseLifeTurn();
        const int lifeDuration = character->LifeDurationRoundCount();
        const bool hasLivedOut = lifeDuration > 0 && character->TotalLifeTurn >= lifeDuration;
        if (hasLivedOut && !character->IsDead()) character->ScaleToHideAndKill();
    }
}

void MonsterManager::OnGameIdle() {
    for (const auto& character : GetMonsters()) character->OnGameIdle();
}

// What the fight asks in every frame is asked of the monsters where they are, as a list of those on the board would
// take a handle to each and write to its count.
bool MonsterManager::HasExpiredStatus(CharacterStatusType status) const {
    return std::ranges::any_of(
        _monsters, [&](const auto& each) { return IsOnBoard(each) && each->GetStatus().HasExpired(status); });
}

void MonsterManager::LiftExpiredStatus(CharacterStatusType status) {
    for (const auto& character : OnBoard()) character->GetStatus().LiftIfExpired(status);
}

bool MonsterManager::IsHeroTargeted() const {
    return std::ranges::any_of(_monsters, [](const auto& each) { return IsOnBoard(each) && each->IsTargetingHero(); });
}

int MonsterManager::GetWaitingToCastSpellCount(const std::string& monsterId) const {
    return static_cast<int>(std::ranges::count_if(_monsters, [&](const auto& each) {
        // The id filter lets Schedule ask about one kind of monster, to keep two of them from
        // casting together.
        return IsOnBoard(each) && each->IsWaitingToCastSpell() && (monsterId.empty() || each->Id() == monsterId);
    }));
}

bool MonsterManager::AreMonstersIdle() const {
    // The dead are passed over, and an empty list counts as idle. A living character without a
    // cell is still waited for, unlike in the questions about the board.
    return std::ranges::all_of(_monsters, [](const auto& each) { return !IsLiving(each) || each->IsIdle; });
}

bool MonsterManager::AreMonstersAllDead() const {
    // Also true for an empty list, and a monster that has lost its cell no longer holds it back.
    return std::ranges::none_of(
        _monsters, [](const auto& each) { return IsOnBoard(each) && each->IsMonster() && !each->IsLockedChest(); });
}

int MonsterManager::GetAliveMonsterCount() const {
    // Counts bystanders and locked chests too, so with one bystander left this gives 1 while
    // AreMonstersAllDead is already true.
    return static_cast<int>(std::ranges::count_if(_monsters, IsOnBoard));
}

bool MonsterManager::IsThereChest() const {
    return std::ranges::any_of(_monsters, [](const auto& each) { return IsOnBoard(each) && each->IsChest(); });
}

void MonsterManager::HideAllTargetsOverMonsters() {
    for (const auto& character : OnBoard()) character->HideTarget();
}

void MonsterManager::ResetAttackCount() {
    for (const auto& character : OnBoard()) character->ResetAttackCount();
}

void MonsterManager::ResetTeleportFlag() {
    for (const auto& character : OnBoard()) {
        // Bystanders are no Monster, so the cast gives null and they are skipped.
        if (const auto monster = character.As<Monster>()) monster->ResetTeleportFlag();
    }
}

void MonsterManager::PushAllMonstersBack(int layerCount) {
    // The group is handed over whole, in one call, not pushed one by one.
    Character::PushAllBack(OnBoard(), layerCount);
}

void MonsterManager::CancelAllWaitingToAttackMonster() {
    for (const auto& character : Living()) {
        character->ResetLifeCountToLastAttack();
        if (character->IsWaitingToAttack()) character->CancelWaitingToAttack();
    }
}

void MonsterManager::HideAndWillMonsters() {
    // The characters stay in `_monsters` after this; CleanMonsters removes them once their
    // animation is over.
    for (const auto& character : Living()) character->ScaleToHideAndKill();
}

void MonsterManager::CleanMonsters() {
    std::erase_if(_monsters, [](const Ref<Character>& character) {
        if (character && IsGone(*character)) character->GetNode().Destroy();
        // Drops empty handles, the nodes destroyed just above and those doomed elsewhere. A dead
        // character that still animates stays for a later call.
        return !character || character->GetNode().IsDoomed();
    });
}

void MonsterManager::OnWaiting(Character& character, bool isWaiting) {
    // Turns a monster to the hero when it starts to wait, not when it stops; bystanders keep their
    // direction.
    if (isWaiting && character.IsMonster()) character.LookAt(_game.GetHero().GetPosition());
}

void MonsterManager::OnCharacterStatusChanged(Character& character, CharacterStatusType status, bool enabled) {
    _game.Events().CharacterStatusChangedEvent.Raise(character.Report(), status, enabled);
    // The event above is passed on for any status, but only the start of blindness changes the
    // queues here. Petrified and frozen characters stay queued and are turned away by CanAct or
    // CanCast when their turn to start comes.
    if (status != CharacterStatusType::Blind || !enabled) return;
    if (character.IsWaitingToAttack()) character.CancelWaitingToAttack();
    std::erase(_attackingMonsters, &character);
    std::erase(_castingMonsters, &character);
}

}  // namespace pelrook
