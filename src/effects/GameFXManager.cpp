/*
 * Answers a battle's events with sound effects, placed effects and camera shakes. Init stores the
 * sound player and the camera, then subscribes everything, and from there on the events drive the
 * code. An event that needs just a sound goes through PlayOn; the others reach a handler or lambda
 * that picks effects from the event's data. A hit runs through OnDamaged, which shakes the camera,
 * then leaves the picture to ShowHit and the noise to PlayHitSounds. Sound effects end in the
 * CommonFXManager, so Init has to come before any of this.
 */
#include "effects/GameFXManager.h"

#include "board/GridCircle.h"
#include "characters/CharacterEvents.h"
#include "characters/Hero.h"
#include "characters/IStatusBar.h"
#include "characters/Monster.h"
#include "characters/traps/Traps.h"
#include "characters/visual/CharacterVisual.h"
#include "common/audio/GameMusicManager.h"
#include "common/utils/RoutineExtensions.h"
#include "common/utils/TransformExtensions.h"
#include "effects/AutoDestruct.h"
#include "effects/CommonFXManager.h"
#include "effects/world/AmbianceFX.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "player/Player.h"
#include "player/events/GameEvents.h"
#include "player/heroes/WeaponData.h"
#include "player/quests/LevelQuestManager.h"
#include "player/rewards/Rewards.h"

namespace pelrook {
namespace {

// Smaller z lies in front here, so a position at z 0 brought nearer by 5 ends at z -5. x and y
// stay as they are.
Vec3 Nearer(Vec3 position, float by) {
    return position - Vec3(0, 0, by);
}

// Characters turn by mirroring their pivot, so the sign of its x scale tells the side: 1 for
// unmirrored, -1 for mirrored.
float Facing(const Character& character) {
    return Sign(character.Visual().FacingPivot().LocalScale().x);
}

// A little over the head.
float OverHead(const Character& character) {
    // The result is a height above the feet, not a position. A skin 1.2 high gives 1.36; an id
    // without a skin falls back to 1.5.
    const CharacterSkin* skin = CharacterVisual::LoadSkin(character.Id());
    return skin ? skin->Height() + 0.16f : 1.5f;
}

// Where a word about a blow shows. The hero's is always over its head.
Vec3 GetStatusPos(const Character& defender, Vec3 position) {
    // For a hero the y passed in is replaced, not raised, so whatever the callers added to y
    // counts for other defenders only. The z offset puts the word in front of the character.
    return {position.x + 0.1f, defender.IsHero() ? OverHead(defender) + 0.25f : position.y, position.z - 3};
}

Vec3 GetHitStatusPos(const Character& defender) {
    Vec3 position = defender.GetPosition();
    if (defender.StatusBar()) {
        position.y += OverHead(defender) + 0.42f;
    } else {
        position.y += 0.75f * TransformExtensions::GetHeight(defender.Pivot());
    }
    return GetStatusPos(defender, position);
}

// The first match wins: an area attack sounds the same on a chest as on anyone else, and a chest
// sounds the same for every weapon. A critical shot by the hero skips the arrow sound and takes
// one of the numbered impacts. Attacker and Weapon may be null, so both are tested before use.
std::string GetImpactSound(const DamageReport& hit, bool isCritical) {
    if (hit.Attacker && hit.Attacker->IsAreaAttack()) return "hitImpactFirebreath";
    if (hit.Defender.IsChest()) return "hitImpactChest";
    const bool isHerosShot = hit.Weapon && hit.Weapon->IsRangedAttack() && hit.Attacker && hit.Attacker->IsHero();
    return isHerosShot && !isCritical ? "arrow_impact" : "hitImpact" + std::to_string(Random::Cosmetic().Range(1, 4));
}

// The attacked cell goes before the defender. If there is a cell, only its occupant is considered,
// and a cell that holds no character gives its own map position. The defender counts only without
// a cell, and with neither the result is the origin.
Vec3 GetSnowballTarget(const Character& snowman, const Entity* defender) {
    const Cell* cell = snowman.CurrentCellAttackTarget;
    const auto* target = dynamic_cast<const Character*>(cell ? cell->OccupiedBy().Get() : defender);
    return target ? target->FXPivot().Position() : cell ? cell->ToMapPos() : Vec3(0);
}

}  // namespace

template <class... Args>
void GameFXManager::PlayOn(Event<Args...>& event, const char* sound, float volume) {
    // The lambda takes no arguments although the event passes some, so one helper serves events of
    // every signature used here. It keeps the pointer and not a copy of the text, so pass string
    // literals, which live as long as the program.
    event.Subscribe(this, [this, sound, volume] { Play(sound, 1, volume); });
}

void GameFXManager::Init(CommonFXManager& commonFXManager, GameEvents& gameEvents, CharacterEvents& characterEvents,
                         QuestEvents& levelQuestEvents, Camera& camera) {
    _commonFXManager = commonFXManager;
    _camera = camera;
    // Take this while the camera is at rest, because every shake ends by putting it back here.
    _cameraDefaultPos = camera.GetNode().Position();
    ListenToLevel(gameEvents);
    ListenToTraps(gameEvents);
    ListenToCharacters(characterEvents);
    ListenToSpecialAttacks(characterEvents);
    PlayOn(levelQuestEvents.QuestCompletedEvent, "questCompleted");
}

void GameFXManager::Play(const std::string& sound, float pitch, float volume) const {
    _commonFXManager->PlaySoundFX(sound, pitch, volume);
}

void GameFXManager::PlayAt(const char* sound, std::initializer_list<float> delays) {
    // Each delay counts from this call, not from the sound before it: {0, 0.15, 0.3} plays three
    // sounds 0.15 apart.
    for (const float delay : delays) RoutineExtensions::Execute(this, delay, [this, sound] { Play(sound); });
}

// Shakes may overlap, and each would end where it found the camera.
void GameFXManager::ShakeCamera(float strength, int vibrato, float randomness) {
    Tweens::ShakePosition(_camera, 0.1f, Vec2(strength), vibrato, randomness).Unscaled().OnComplete(this, [this] {
        // The return is to the position stored by Init. Code that moves the camera for good during
        // a battle must update that value too, or the next shake undoes the move.
        _camera->GetNode().SetPosition(_cameraDefaultPos);
    });
}

void GameFXManager::ListenToLevel(GameEvents& events) {
    PlayOn(events.WeaponRotationStartedEvent, "rotationStart");
    PlayOn(events.WeaponRotationStoppedEvent, "rotationStop");
    PlayOn(events.MonsterSpawnedEvent, "enemySpawn");
    PlayOn(events.MonsterMovedEvent, "enemyWalking");
    PlayOn(events.FlowMainQuestCompletedPart1Event, "victory_quick");
    PlayOn(events.FlowMainQuestCompletedPart2Event, "woohoo");
    PlayOn(events.SkipButtonFirstAppearanceEvent, "skip_button");
    events.LevelFinishedEvent.Subscribe(this, &GameFXManager::OnLevelFinished);
    events.LootDropEvent.Subscribe(this, &GameFXManager::OnLootDrop);
    events.LootPickupEvent.Subscribe(this, &GameFXManager::OnLootPickup);
    events.HeroRevivedEvent.Subscribe(this, &GameFXManager::OnHeroRevived);
    events.MonsterExpulsedEvent.Subscribe(this, [this] { ShakeCamera(0.075f, 25, 35); });
    events.GameStartedEvent.Subscribe(this, [this](const LevelData& level) {
        // The assignment inside the condition is intended: the member is set either way, and Play
        // is called only if a world's ambiance was made.
        if ((_ambianceFX = AmbianceFX::Create(level.WorldId, _fx))) _ambianceFX->Play();
    });
    events.GameOverContinuePushBackEvent.Subscribe(this, [](const std::vector<Ref<Character>>& monsters) {
        for (const Ref<Character>& monster : monsters) {
            // An entry may have become empty or may be a monster that has died, and neither gets
            // the light.
            if (monster && !monster->IsDead()) FX::Place("GameFX/FXHitLightAir", Nearer(monster->GetPosition(), 5));
        }
    });
}

void GameFXManager::ListenToTraps(GameEvents& events) {
    PlayOn(events.BombDropEvent, "bomb_drop");
    PlayOn(events.ChestnutsDropEvent, "chestnuts_drop");
    PlayOn(events.RockDropEvent, "stone_drop");
    PlayOn(events.RockJumpStartedEvent, "stone_jump");
    PlayOn(events.RockJumpEndedEvent, "stone_drop");
    PlayOn(events.SlingshotThrowEvent, "slingshot", 1.5f);
    PlayOn(events.BarrelDropEvent, "bomb_drop");
    PlayOn(events.BarrelExplosionEvent, "barrelExplosion");
    events.BombExplosionEvent.Subscribe(this, [this](Bomb& bomb) { OnExplosion(bomb.GetNode().Position()); });
    events.CrabExplosionEvent.Subscribe(this, [this](Vec3 position, Color) { OnExplosion(position); });
    // This event also plays a sound through PlayOn above. Sound and effect are separate
    // subscriptions, so changing one leaves the other alone.
    events.RockJumpEndedEvent.Subscribe(this, [](Vec3 position) { FX::CreateBrokenRock({}, Nearer(position, 1)); });
    events.BarrelExplosionEvent.Subscribe(this, [](Vec3 barrel, Color color) {
        // x and y follow the barrel with a small shift, but the depth comes from GridCircle and
        // not from the barrel's own z.
        const Vec3 position(barrel.x - 0.1f, barrel.y + 0.4f, GridCircle::GetPositionZ(barrel));
        FX::CreateBarrelExplosion({}, position, color);
        FX::CreateBarrelExplosionParticle({}, position);
    });
}

void GameFXManager::ListenToCharacters(CharacterEvents& events) {
    events.DamagedEvent.Subscribe(this, &GameFXManager::OnDamaged);
    events.AttackThrownEvent.Subscribe(this, &GameFXManager::OnAttackThrown);
    events.DodgedEvent.Subscribe(this, &GameFXManager::OnDodged);
    events.SkillActivatedEvent.Subscribe(this, &GameFXManager::OnSkillActivated);
    events.CharacterStatusChangedEvent.Subscribe(this, &GameFXManager::OnCharacterStatusChanged);
    events.ProjectileLandedEvent.Subscribe(this, [](Vec3 from, Vec3 to, const Node* landing, float groundDuration) {
        FX::CreateProjectileLanded({}, Nearer(to, 2), landing, Sign(to.x - from.x), groundDuration);
    });
    // Only a monster's heal gets this sound and effect. The number comes from FloatingTextManager,
    // which listens to the same event and shows it for heroes as well.
    events.HealedEvent.Subscribe(this, [this](Character& character, int, bool skipFX) {
        if (!character.IsMonster() || skipFX) return;
        Play("heal");
        _fx.CreateHealing({}, character.GetPosition());
    });
    events.AttackMovementStartedEvent.Subscribe(this, [this](Character& attacker) {
        // The hero is left out because PlayHeroAttack picks its sound by weapon; playing one here
        // too would double it.
        if (!attacker.IsHero()) Play("heroAttack");
    });
    events.ScaleToDeadEvent.Subscribe(this, [this](Character& character) {
        FX::Place("FXSmokePuff", Nearer(character.GetPosition(), 0.1f));
        Play("smoke");
    });
    // Both events share a signature, so one loop can hold pointers to them. The flag is true when
    // the wait begins, and its end stays silent.
    for (auto* event : {&events.WaitingToAttackEvent, &events.WaitingToCastSpellEvent}) {
        event->Subscribe(this, [this](Character&, bool isWaiting) {
            if (isWaiting) Play("exclamation");
        });
    }
}

void GameFXManager::ListenToSpecialAttacks(CharacterEvents& events) {
    PlayOn(events.SippedEvent, "sip");
    PlayOn(events.SmackedEvent, "smack");
    PlayOn(events.InkSmokeEvent, "ink_attack");
    PlayOn(events.SquidJumpEvent, "bloop_out");
    PlayOn(events.PetrificationEndedEvent, "stone");
    PlayOn(events.DivedInEvent, "dive_in");
    PlayOn(events.DivedOutEvent, "dive_out");
    PlayOn(events.ToxicCloudSpawnedEvent, "gaz");
    PlayOn(events.GasCounterSpawnedEvent, "gaz");
    PlayOn(events.KingPhantomAttackedEvent, "blueFlame");
    events.PreCastingSpellEvent.Subscribe(this, &GameFXManager::OnPreCastingSpell);
    events.PetrificationStartedEvent.Subscribe(this, &GameFXManager::OnPetrificationStarted);
    events.InkSmokeEvent.Subscribe(this, [](Vec3 position) {
        // The effect may fail to appear, so it is created first and moved only if there is a node.
        if (const Ref<Node> smoke = FX::CreateInkSmoke({})) smoke->SetPosition(Nearer(position, 0.5f));
    });
    // Plays when the spell is cast. The summoner's own gesture comes earlier, from
    // OnPreCastingSpell.
    events.CastingSpellEvent.Subscribe(this, [this](Character& caster, SpellType spell, const std::string&, int) {
        if (spell == SpellType::AttackAll && caster.Kind().SingsItsSpell) Play("mermaid_metal");
        if (spell == SpellType::SpawnMonster) Play("invoke_ice_fire");
    });
    // Fire sounds as the breath starts, while ice waits for BreathFXSpawnedEvent below, when its
    // effect appears.
    events.BreathStartedEvent.Subscribe(this, [this](AttackAreaType area) {
        if (area == AttackAreaType::Firebreath) Play("firebreath");
    });
    events.BreathFXSpawnedEvent.Subscribe(this, [this](AttackAreaType area) {
        if (area == AttackAreaType::Icebreath) Play("ice_spell");
    });
    for (auto* event : {&events.DivedInEvent, &events.DivedOutEvent}) {
        event->Subscribe(this, [this](Character& diver) { _fx.CreateDiveSplash({}, diver.GetPosition()); });
    }
    events.GasCounterSpawnedEvent.Subscribe(this, [this](Vec3 attacker) { ReleaseGas(attacker, 0, 1); });
    events.ToxicCloudSpawnedEvent.Subscribe(this, [this](Vec3 attacker, Vec3 defender) {
        ReleaseGas(Nearer(defender, 5), 0, 1);
        // Two small clouds leave the attacker, tilted opposite ways: side -1 stands 0.5 to the
        // left at 45 degrees, side 1 stands 0.5 to the right at -45. The full-size cloud above
        // belongs to the defender.
        for (const float side : {-1.0f, 1.0f}) ReleaseGas(attacker + Vec3(0.5f * side, 0.45f, -5), -45 * side, 0.4f);
    });
    events.KingPhantomAttackedEvent.Subscribe(this, [this](Vec3 attacker, Vec3) {
        for (const float side : {-1.0f, 1.0f}) _fx.CreateBlueFlame({}, attacker + Vec3(0.74f * side, 1.05f, -0.2f));
    });
}

// A hero who died has had the jingle already.
void GameFXManager::OnLevelFinished(bool hasWon, bool isHeroDead) {
    // The member is emptied before the node is destroyed, so a hit that lands after the end finds
    // no ambiance, and a second call has nothing to destroy.
    if (const Ref<AmbianceFX> ambiance = std::exchange(_ambianceFX, {})) ambiance->GetNode().Destroy();
    if (hasWon) {
        GameMusicManager::Instance().PlayBattleWin();
    } else if (!isHeroDead) {
        GameMusicManager::Instance().PlayGameOver();
    }
}

void GameFXManager::OnLootDrop(Vec3 position, const std::string& lootId) {
    if (lootId == LootConfigs::LOOT_COIN) return _fx.CreateStarFX(position);
    // Coins have returned already and other loot stops here, so below this line the loot is a ruby
    // or a king token and one test tells them apart.
    if (lootId != LootConfigs::LOOT_RUBY && lootId != LootConfigs::LOOT_KING_TOKEN) return;
    Play("lootRubyDrop");
    FX::Place(lootId == LootConfigs::LOOT_RUBY ? "GameFX/FXRubyDrop" : "GameFX/FXKingTokenDrop", Nearer(position, 5));
}

void GameFXManager::OnLootPickup(const std::string& lootId, const std::shared_ptr<Reward>& reward) {
    if (reward && reward->IsCard) {
        // The second sound starts after twice the length of the first, so a clip of 0.4 seconds
        // puts it at 0.8. If the first gives no clip there is no length to count from, and the
        // second is left out.
        if (const AudioClip* first = _commonFXManager->PlaySoundFX("card_collect1"))
            PlayAt("card_collect2", {2 * first->Seconds});
    } else if (lootId == LootConfigs::LOOT_COIN) {
        Play("coinsAdded");
    } else if (lootId == LootConfigs::LOOT_LIFE || lootId == LootConfigs::LOOT_LIFE_MAX ||
               lootId == LootConfigs::LOOT_LIFE_WEAPON) {
        Play("life");
    }
}

// Both effects stand at fixed places near the origin, as the handler is given no position. The
// light comes at once, the shockwave and its whoosh 0.35 later.
void GameFXManager::OnHeroRevived() {
    Play("revive");
    FX::Place("GameFX/FXResurrectionLight", {0, 0, -3});
    RoutineExtensions::Execute(this, 0.35f, [this] {
        Play("whoosh02");
        FX::Place("GameFX/FXReviveShockwave", {0, 0, -1});
    });
}

void GameFXManager::OnExplosion(Vec3 position) {
    Play("bomb_explosion");
    FX::CreateBombExplosion({}, position + Vec3(-0.1f, 0.4f, -1));
}

// Does not look at the amount, so a hit of 0 damage still shakes and sounds, though
// FloatingTextManager shows no number for it. A defender that is not a Character skips ShowHit. An
// attacker whose kind hits silently mutes the sounds but not the picture, and a hit without an
// attacker is heard.
void GameFXManager::OnDamaged(const DamageReport& hit) {
    ShakeCamera(0.05f, 20, 30);
    if (auto* defender = dynamic_cast<Character*>(&hit.Defender)) ShowHit(*defender, hit);
    if (!hit.Attacker || !hit.Attacker->Kind().HitsSilently) PlayHitSounds(hit);
}

void GameFXManager::ShowHit(Character& defender, const DamageReport& hit) {
    const Vec3 wound = defender.FXPivot().Position() + Vec3(0, 0.35f, -1);
    if (hit.Type != AttackType::Underwater) _fx.CreateImpact({}, wound, defender.IsReceivingCriticalDamage);
    // At most one word shows, and the order decides: blocked, then weak, then critical. A
    // combo-blocking defender in bomb mode is not called blocked and goes on to the next tests.
    // The impact above gets the critical flag whichever word wins.
    if (defender.IsComboBlocking && !defender.IsBombMode()) {
        FX::CreateStatusBlock({}, GetHitStatusPos(defender));
    } else if (defender.IsDamageResistant) {
        FX::CreateStatusWeak({}, GetHitStatusPos(defender));
    } else if (defender.IsReceivingCriticalDamage) {
        FX::CreateStatusCritical({}, GetHitStatusPos(defender));
    }
    if (_ambianceFX) _ambianceFX->PlayHitFXAt(wound);
}

void GameFXManager::PlayHitSounds(const DamageReport& hit) {
    const auto* character = dynamic_cast<const Character*>(&hit.Defender);
    // A dynamic_cast of a null pointer gives null, so a defender that is not a Character needs no
    // check of its own here.
    const auto* monster = dynamic_cast<const Monster*>(character);
    const bool isCritical = character && character->IsReceivingCriticalDamage;
    if (hit.Type == AttackType::Underwater) {
        Play("AmbianceInterval/w04", Random::Cosmetic().Range(0.85f, 1.15f));
        if (_ambianceFX) _ambianceFX->AddOffset(2);
    } else {
        // The impact is the base layer. The sounds below are added on top of it, so one critical,
        // electric blow that kills a boss plays four.
        Play(GetImpactSound(hit, isCritical));
    }
    if (hit.Attacker && hit.Attacker->Kind().Electrocutes) Play("electric");
    if (isCritical) Play("critical_hit", 1, 0.8f);
    // Works only if the boss already counts as dead when the event arrives, so damage must be
    // applied before the event is raised.
    if (monster && monster->IsBoss() && monster->IsDead()) Play("wilhelm_scream");
}

void GameFXManager::OnAttackThrown(const AttackReport& attack) {
    auto* attacker = dynamic_cast<Character*>(&attack.Attacker);
    if (!attacker) return;
    const Ref<Node> swing = FX::CreateAttackFX(attacker->FXPivot(), attacker->Id());
    // x and y are set outright, while z keeps the effect's own depth and comes 5 nearer: -1
    // becomes -6.
    if (swing && attacker->Kind().SwingsLow) swing->SetLocalPosition(Vec3(0.4f, -0.23f, swing->LocalPosition().z - 5));
    if (attacker->Kind().AttackPhase == MonsterAttackPhase::IceFire && attack.Defender) {
        if (const Ref<Node> ice = FX::CreateIceFX({})) ice->SetPosition(Nearer(attack.Defender->GetPosition(), 0.5f));
    }
    // The hero is tested first, so it gets its sounds even with an area attack. Another attacker
    // with an area attack gets none from here.
    if (attacker->IsHero()) {
        PlayHeroAttack(*attacker, attack);
    } else if (!attacker->IsAreaAttack()) {
        PlayMonsterAttack(*attacker, attack);
    }
}

void GameFXManager::PlayHeroAttack(Character& hero, const AttackReport& attack) {
    const std::string ownSound = "attack" + hero.GetCurrentWeaponId();
    // A weapon has its own sound if a clip named "attack" plus its id exists. Looking for the clip
    // first lets a weapon without one fall back to the common sound.
    Play(Resources::Load<AudioClip>(ownSound) ? ownSound : "heroAttack");
    const auto* monster = dynamic_cast<const Monster*>(attack.Defender);
    if (monster && monster->Blocks(attack.Type, attack.ComboCount)) {
        Play("block");
    } else if (attack.ComboCount > 0 || attack.IsDoingCombo) {
        // Five sounds go round: count 1 plays combo2, 4 plays combo5, and 5 is back at combo1. A
        // combo that is under way with count 0 plays combo1. A blocked attack never gets this far.
        Play("combo" + std::to_string(attack.ComboCount % 5 + 1), 1, 2.5f);
    }
}

void GameFXManager::PlayMonsterAttack(Character& monster, const AttackReport& attack) {
    if (!monster.Kind().ThrowsSnowballs) return Play(monster.Kind().QuickShot ? "projectile" : "whoosh_fast");
    // The target is worked out from the cell under attack, since a snowball may be thrown at a
    // cell with no defender on it.
    _fx.CreateSnowballImpact({}, GetSnowballTarget(monster, attack.Defender) + Vec3(0, 0.35f, -1.25f));
    Play("snowball");
}

void GameFXManager::OnDodged(Character&, Character& defender, Vec3 position) {
    FX::CreateStatusMiss({}, GetStatusPos(defender, position + Vec3(0, 0.42f, 0)));
    Play("hitDodge");
}

void GameFXManager::OnSkillActivated(Character&, Vec3 position) {
    FX::CreateStatusPassiveSkill({}, position + Vec3(_passiveFXOffset, 2.4f, -0.5f));
    FX::Place("GameFX/FXImpactGlowing", position + Vec3(0, 0.5f, 1));
    // Flipped after use, so the first pop-up stands 1 to the left and the next 1 to the right. All
    // characters share the value, so two skills that fire together land on opposite sides.
    _passiveFXOffset = -_passiveFXOffset;
}

// The three states treat isGained differently. Frozen sounds on gain and on loss alike, Petrified
// acts only on loss because OnPetrificationStarted covers the start, and Stun acts only on gain.
void GameFXManager::OnCharacterStatusChanged(Character& character, CharacterStatusType status, bool isGained) {
    if (status == CharacterStatusType::Frozen) {
        Play("ice_cube");
    } else if (status == CharacterStatusType::Petrified && !isGained) {
        Play("ray");
        _fx.CreatePetrifyTarget({}, character.GetPosition());
    } else if (status == CharacterStatusType::Stun && isGained) {
        PlayAt("piou_piou", {0, 0.4f, 0.8f, 1.2f});
        // The cell is preferred to the character's own position, so the stars stand over the cell
        // even if the character is away from its middle. With a skin 1.2 high they hang 1.06 above
        // it.
        const Vec3 feet = character.CurrentCell() ? character.CurrentCell()->ToMapPos() : character.GetPosition();
        const Ref<Node> stars = FX::Place("GameFX/FXStun", feet + Vec3(0, OverHead(character) - 0.3f, -10));
        if (stars) stars->Add<AutoDestruct>()->Init(3);
    }
}

void GameFXManager::OnPreCastingSpell(Character& caster, SpellType spell) {
    if (spell != SpellType::SpawnMonster) return;
    const SummonFlourish flourish = caster.Kind().Flourish;
    if (flourish == SummonFlourish::Snap) PlayAt("snap", {0, 0.15f, 0.3f});
    // Snapping ends here too; what follows belongs to the snow witch alone.
    if (flourish != SummonFlourish::SnowWitch) return;
    Play("whoosh_fast");
    PlayAt("invokeSnowWitch", {0.1f});
    // Facing turns the offset around, so the sparkle is 0.6 to the side the caster looks to.
    FX::Place("GameFX/FXPickupDiamond", caster.GetPosition() + Vec3(Facing(caster) * 0.6f, 1, -2));
}

void GameFXManager::OnPetrificationStarted(Character& attacker, Vec3 position) {
    Play("ray");
    _fx.CreatePetrifyTarget({}, position);
    if (const Ref<Node> ray = _fx.CreatePetrifyRay({}, attacker.GetPosition())) {
        // abs drops any sign the effect came with, so only the attacker's side decides the
        // mirroring. With an x scale of 2, an attacker facing 1 gives -2 and one facing -1 gives
        // 2.
        ray->SetLocalScale({-Facing(attacker) * std::abs(ray->LocalScale().x), ray->LocalScale().y});
    }
}

void GameFXManager::ReleaseGas(Vec3 position, float degrees, float scale) {
    const Ref<Node> cloud = _fx.CreateToxicGaz({}, position);
    if (!cloud) return;
    cloud->SetLocalRotation(degrees);
    cloud->SetLocalScale(scale);
}

}  // namespace pelrook
