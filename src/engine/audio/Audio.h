// Everything that is sounding. Voices move on with the clock, not with the speakers, so the game behaves the same with
// an audio device and without one. They ignore the time scale, and stand still while the engine is paused.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Assets.h"

namespace pelrook {

// One playing of a clip.
struct Voice {
    enum class Phase { Playing, Paused, Finished, Stopped };

    const AudioClip* Clip = nullptr;
    bool Loop = false;
    float Pitch = 1;
    float Volume = 1;
    double Position = 0;
    Phase State = Phase::Playing;

    // The position was set, and the speakers have yet to follow.
    bool HasJumped = false;

    bool IsOver() const { return State == Phase::Finished || State == Phase::Stopped; }
};

namespace Audio {

// Plays a clip to its end; nothing happens for none.
void PlayOneShot(const AudioClip* clip, float volume = 1, float pitch = 1);

// For tests and tools: the paths of the clips started since they were last taken, the latest thousand at most.
std::vector<std::string> TakePlayed();

// For AudioSource.
std::shared_ptr<Voice> Start(const Voice& voice);

// For the main loop. When no device can be opened, the game runs silent.
void OpenSpeakers();
void Advance(float seconds);
void UpdateSpeakers();
void SetPaused(bool paused);
void Reset();

}  // namespace Audio
}  // namespace pelrook
