/*
 * Answers menu events with sounds and small effects. Setup stores the sound player first, then
 * ties each event to a plain sound, a sound of rising pitch or a handler, and ShowEffects adds the
 * effects that are placed on screen. Some events are subscribed twice, once for the sound and once
 * for the picture.
 */
#include "effects/MenuFXManager.h"

#include "common/events/MenuEvents.h"
#include "common/utils/Extensions.h"
#include "effects/CommonFXManager.h"
#include "effects/FX.h"
#include "effects/FloatingText.h"
#include "player/Player.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

// Sorting orders: the higher one is drawn on top, so effects over the flags also cover those over
// the map.
constexpr int OverTheMap = 102;
constexpr int OverTheFlags = 110;

// The effects are sized for the world, which they keep under a canvas's rectangle.
void PlaceOnScreen(const char* path, Vec3 position, const Ref<Node>& parent, int order) {
    const Ref<Node> effect = FX::Place(path, position);
    if (!effect) return;
    // The effect is placed first and parented afterwards, and Keep::World holds its place and
    // size. An empty parent leaves it under no node.
    effect->SetParent(parent, Keep::World);
    Extensions::SetSortingOrder(effect, order);
}

}  // namespace

template <class... Args>
void MenuFXManager::PlayOn(Event<Args...>& event, const char* sound, float volume) {
    event.Subscribe(this, [this, sound, volume] { Play(sound, 1, volume); });
}

void MenuFXManager::Setup(CommonFXManager& commonFXManager, MenuEvents& menuEvents, WorldEvents& worldEvents) {
    // Everything subscribed below plays through this, so it is set before the first event can
    // arrive.
    _commonFXManager = commonFXManager;
    PlayOn(menuEvents.WeaponEquippedEvent, "equipWeapon");
    PlayOn(menuEvents.WeaponUnlockTranslatedEvent, "whoosh02", 0.55f);
    PlayOn(menuEvents.TrompetAppearedEvent, "ending_trumpet_short");
    PlayOn(menuEvents.KnightAppearedEvent, "horses");
    PlayOn(menuEvents.TokenTextEnteringEvent, "heroAttack");
    PlayOn(menuEvents.TokenTextExitingEvent, "whoosh_fast");
    PlayOn(menuEvents.CardXpSliderFilledEvent, "levelUpReached");
    PlayOn(menuEvents.TokenChestReachedEvent, "tokenChestReached");
    PlayOn(menuEvents.HeroRevivedEvent, "revive");
    PlayOn(menuEvents.HeroVictoryEvent, "woohoo");
    PlayOn(menuEvents.UIBerpEvent, "kingTokenReachedTarget");
    PlayOn(menuEvents.UIFadeEvent, "whoosh_fast");
    PlayOn(menuEvents.BossBannerMovedEvent, "whoosh_fast");
    PlayOn(menuEvents.BossBannerStampStartedEvent, "impact_10");
    PlayOn(menuEvents.IdleRewardsBoostedEvent, "idleRewardsBoosted");
    PlayOn(menuEvents.CheckpointRemovedEvent, "checkpointConsumed");
    PlayOn(menuEvents.CheckpointAddedEvent, "checkpointPlanted1");
    PlayRisingOn(menuEvents.KingTokenParticleSpawnedEvent, "kingTokenSpawned", 1.15f, 1);
    PlayRisingOn(menuEvents.KingTokenParticleReachedEvent, "kingTokenReachedTarget", 1.2f, 1);
    PlayRisingOn(menuEvents.CoinsParticleReachedEvent, "kingTokenReachedTarget", 1.15f, 0.75f);
    menuEvents.WeaponUnlockRevealedEvent.Subscribe(this, &MenuFXManager::OnWeaponUnlockRevealed);
    menuEvents.HeroHealedEvent.Subscribe(this, &MenuFXManager::OnHeroHealed);
    worldEvents.WorldUnlockedEvent.Subscribe(this, &MenuFXManager::OnWorldUnlocked);
    ShowEffects(menuEvents);
}

void MenuFXManager::ShowEffects(MenuEvents& events) {
    events.HeroRevivedEvent.Subscribe(this, [](Vec3 heroPosition, Node& path) {
        // The hero's position is measured from the middle of the path's rectangle. Adding the two
        // gives a point in the path's own space, which is then taken to the world; the depth is
        // the path's.
        const Vec2 position = path.LocalToWorld() * (path.LocalRect().Center() + Vec2(heroPosition));
        PlaceOnScreen("GameFX/FXResurrectionLight", Vec3(position, path.Position().z), path, OverTheMap);
    });
    events.BossBannerStampEndedEvent.Subscribe(
        this, [](Node& logo) { PlaceOnScreen("GameFX/FXFlareMobileCustom", logo.Position(), logo, OverTheMap); });
    events.IdleRewardsBoostedEvent.Subscribe(
        this, [](Vec3 position) { FX::Place("GameFX/ToonConfettiBlastPastel", position - Vec3(0, 0, 5)); });
    events.CheckpointAddedEvent.Subscribe(this, [](Vec3 position) {
        PlaceOnScreen("GameFX/FXMiniUnlock", position - Vec3(0, 0.6f, 5), {}, OverTheFlags);
    });
}

void MenuFXManager::PlayRisingOn(Event<int>& event, const char* sound, float topPitch, float volume) {
    // The count lives behind a shared pointer because a lambda that is not mutable cannot change
    // an int it holds by value. Each subscription makes its own, so coins and tokens do not
    // disturb each other.
    event.Subscribe(this, [=, this, count = std::make_shared<int>(0)](int total) {
        const int number = *count + 1;
        *count = number < total ? number : 0;
        // With total 3 and a top pitch of 1.15, the particles play at 1.05, 1.1 and 1.15, and the
        // count is back at 0 for the next flight. max keeps a total of 0 from dividing by zero;
        // that single sound plays at the top pitch.
        Play(sound, Lerp(1.0f, topPitch, static_cast<float>(number) / static_cast<float>(std::max(total, 1))), volume);
    });
}

void MenuFXManager::Play(const char* sound, float pitch, float volume) const {
    _commonFXManager->PlaySoundFX(sound, pitch, volume);
}

void MenuFXManager::OnWeaponUnlockRevealed(Node&, bool isNew) {
    // Something new gets two sounds together in place of the plain reveal.
    if (!isNew) return Play("weaponReveal");
    Play("newContent");
    Play("newContent2");
}

void MenuFXManager::OnHeroHealed(Node& parent, int healAmount, bool playParticles) {
    if (healAmount <= 0) return;
    Play("heal_old");
    // The flag governs only the floating number; the sound above plays for any heal over 0.
    if (playParticles) FloatingText::CreateHeal(healAmount, parent.Position() + Vec3(0, 0.75f, -3));
}

void MenuFXManager::OnWorldUnlocked(const std::string&, Vec3 position) {
    Play("worldUnlocked");
    Play("newContent2");
    FX::Place("GameFX/ToonConfettiDirectionalPastel", position - Vec3(0, 0, 5));
}

}  // namespace pelrook
