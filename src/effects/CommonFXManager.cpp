/*
 * Turns requests by name into sounds and particle effects, and listens to the player's loot and
 * card events to play their sounds. Setup comes first: until it stores the settings, sounds asked
 * for by name stay silent. A named sound passes the volume check, then the cooldown, and only then
 * is its clip loaded and handed to the AudioManager.
 */
#include "effects/CommonFXManager.h"

#include "common/audio/AudioManager.h"
#include "data/LootConfigs.h"
#include "effects/FX.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/render/ParticleEmitter.h"
#include "player/Player.h"
#include "player/account/PlayerSettingsManager.h"
#include "player/heroes/PlayerCardManager.h"
#include "player/wallet/PlayerLootManager.h"

namespace pelrook {
namespace {

// The frames that each of the limited sounds holds the next one back.
const std::map<std::string, int> SoundsToLimit = {
    {"bomb_explosion", 5},         {"barrelExplosion", 5}, {"kingTokenSpawned", 5},
    {"kingTokenReachedTarget", 5}, {"coinsReached", 7},
};

}  // namespace

void CommonFXManager::Setup(Player& player) {
    _settings = player.SettingsManager();
    player.LootManager().Events.LootUpdatedEvent.Subscribe(this, &CommonFXManager::OnLootUpdated);
    player.CardManager().Events.LevelUpEvent.Subscribe(this, &CommonFXManager::OnCardLevelUp);
}

bool CommonFXManager::IsSoundOn() const {
    return _settings && _settings->SoundVolume() > 0;
}

const AudioClip* CommonFXManager::PlaySoundFX(const std::string& name, float pitch, float volume) {
    // The order matters: while the sound is off, no cooldown is begun for a sound that nobody
    // heard.
    if (!IsSoundOn() || IsCoolingDown(name)) return nullptr;
    return PlaySoundFX(LoadSound(name), pitch, volume);
}

// Checks neither the settings nor the cooldown itself; the overload by name has done so before it
// comes here.
const AudioClip* CommonFXManager::PlaySoundFX(const AudioClip* clip, float pitch, float volume) {
    return AudioManager::Instance().PlaySound(clip, pitch, volume) ? clip : nullptr;
}

// Skips the cooldown, so a limited sound played through its own source is not held back. When
// there is no clip, the source keeps the one it had.
const AudioClip* CommonFXManager::PlaySoundFX(AudioSource& source, const std::string& fileName) {
    const AudioClip* clip = IsSoundOn() ? LoadSound(fileName) : nullptr;
    if (clip) {
        source.Clip = clip;
        source.Play();
    }
    return clip;
}

void CommonFXManager::PlayParticleFX(const std::string& name, Vec3 position) {
    const Ref<Node> effect = FX::Place("GameFX/" + name, position);
    if (const auto emitter = effect ? effect->GetInChildren<ParticleEmitter>() : nullptr) emitter->Play();
}

// A start that ends a cooldown does not begin the next.
bool CommonFXManager::IsCoolingDown(const std::string& name) {
    const auto limit = SoundsToLimit.find(name);
    if (limit == SoundsToLimit.end()) return false;
    // An entry that exists is left as it is, so refused calls do not lengthen the wait.
    // "coinsReached" started at frame 100 stores 107: frame 106 is refused, and frame 107 plays
    // and erases the entry. The next start after that stores a new one.
    const auto [cooldown, isNew] = _frameCooldown.try_emplace(name, Clock::FrameCount() + limit->second);
    if (isNew) return false;
    if (Clock::FrameCount() < cooldown->second) return true;
    _frameCooldown.erase(cooldown);
    return false;
}

// The battle plays its own sounds for what is picked up there.
void CommonFXManager::OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason) {
    // Losses and spending have a delta of 0 or less and make no sound here.
    if (delta <= 0 || reason == TransactionReason::inGameDrop) return;
    if (loot.LootId == "lootCoin") PlaySoundFX("coinsAdded");
    if (loot.LootId == "lootRuby") PlaySoundFX("lootRubyDrop");
}

}  // namespace pelrook
