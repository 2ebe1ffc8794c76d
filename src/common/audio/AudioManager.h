// The player of sound effects, and the set of sources that it and the music each play on.
#pragma once

#include <string>
#include <vector>

#include "common/audio/VolumeSettings.h"
#include "common/utils/ComponentSingleton.h"
#include "engine/resources/Assets.h"

namespace pelrook {

class AudioSource;

// For a clip that the game counts on: a missing one is null, with a warning.
const AudioClip* LoadSound(const std::string& path);

// Nothing starts while it follows no settings, or the sound volume is 0, not even music.
class AudioPlayer : public Component {
public:
    static constexpr int AudioSourceMax = 16;

    // Multiplies every level.
    float Volume = 0;

    // Those of the player, while there is one.
    Ref<const IVolumeSettings> Settings;

    // Without a source it takes the next free one. Empty when nothing started.
    Ref<AudioSource> PlayClip(Ref<AudioSource> source, const AudioClip* clip, float pitch, float clipVolume, bool loop);

    // When all are busy, one of them all the same.
    Ref<AudioSource> GetAudioSource();

    Ref<AudioSource> FadeIn(const Ref<AudioSource>& source, const AudioClip* clip, float target, float duration,
                            bool loop, Action onComplete = {});
    Ref<AudioSource> FadeOut(const Ref<AudioSource>& source, float start, float duration, Action onComplete = {});

private:
    struct Channel {
        Ref<AudioSource> Source;
        RoutineHandle Fade;
    };

    Channel* FindChannel(const Ref<AudioSource>& source);
    void Fade(const Ref<AudioSource>& source, float from, float to, float duration, Action onComplete);
    Routine FadeCR(Ref<AudioSource> source, float from, float to, float duration, Action onComplete);

    std::vector<Channel> _channels;
    int _lastAssignSourceIndex = 0;
};

class AudioManager : public ComponentSingleton<AudioManager> {
public:
    // A clip asked for again at the same pitch in the same frame is not started twice: identical copies would only add
    // up to a clipping mix, as when every monster left on the board puffs away at once.
    Ref<AudioSource> PlaySound(const AudioClip* clip, float pitch = 1, float volume = 1);

    // For the sounds started from now on.
    void UpdateVolume(float volume) { _player->Volume = volume; }

    // Plays at the player's sound volume from now on, and nothing once those settings are gone.
    void Follow(const IVolumeSettings& settings);

protected:
    void Init() override;

private:
    struct Started {
        const AudioClip* Clip;
        float Pitch;
        Ref<AudioSource> Source;
    };

    Ref<AudioPlayer> _player;
    int _frame = -1;
    std::vector<Started> _startedThisFrame;
};

}  // namespace pelrook
