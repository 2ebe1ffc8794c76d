// Plays sounds and particle effects by name for the whole application, and the sounds of what the player gains.
#pragma once

#include <map>
#include <string>

#include "engine/resources/Assets.h"
#include "engine/scene/Component.h"

namespace pelrook {

class AudioSource;
class Player;
class PlayerSettingsManager;
struct LootProfile;
enum class TransactionReason;

class CommonFXManager : public Component {
public:
    void Setup(Player& player);

    // Each gives the clip that it started, or null. The sounds that come in bursts are spaced out by a few frames.
    const AudioClip* PlaySoundFX(const std::string& name, float pitch = 1, float volume = 1);
    const AudioClip* PlaySoundFX(const AudioClip* clip, float pitch = 1, float volume = 1);
    const AudioClip* PlaySoundFX(AudioSource& source, const std::string& fileName);

    // The effect "GameFX/" + name, which has to end by itself.
    void PlayParticleFX(const std::string& name, Vec3 position);

private:
    bool IsSoundOn() const;
    bool IsCoolingDown(const std::string& name);
    void OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason);
    void OnCardLevelUp() { PlaySoundFX("levelUp"); }

    // The frame before which a sound does not start again.
    std::map<std::string, int> _frameCooldown;
    Ref<const PlayerSettingsManager> _settings;
};

}  // namespace pelrook
