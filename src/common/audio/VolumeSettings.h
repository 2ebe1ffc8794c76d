// The volumes that the player has set, from 0 to 1, which the sound and the music follow.
#pragma once

#include "engine/core/Ref.h"

namespace pelrook {

class IVolumeSettings : public Tracked {
public:
    virtual float MusicVolume() const = 0;
    virtual float SoundVolume() const = 0;
};

}  // namespace pelrook
