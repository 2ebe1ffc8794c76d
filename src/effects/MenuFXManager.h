// The sounds and small effects that answer the screens' cues.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Node.h"

namespace pelrook {

class CommonFXManager;
struct MenuEvents;
struct WorldEvents;

class MenuFXManager : public Component {
public:
    void Setup(CommonFXManager& commonFXManager, MenuEvents& menuEvents, WorldEvents& worldEvents);

private:
    template <class... Args>
    void PlayOn(Event<Args...>& event, const char* sound, float volume = 1);

    // The pitch climbs with each particle of a flight, to the top at the last.
    void PlayRisingOn(Event<int>& event, const char* sound, float topPitch, float volume);
    void Play(const char* sound, float pitch = 1, float volume = 1) const;

    void ShowEffects(MenuEvents& events);
    void OnWeaponUnlockRevealed(Node& source, bool isNew);
    void OnHeroHealed(Node& parent, int healAmount, bool playParticles);
    void OnWorldUnlocked(const std::string& worldId, Vec3 position);

    Ref<CommonFXManager> _commonFXManager;
};

}  // namespace pelrook
