// Plays one clip at a time. It stops when it is disabled.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace pelrook {

class AudioSource : public Component {
public:
    // A new clip is heard from the next Play; the other fields take effect within the frame.
    const AudioClip* Clip = nullptr;
    bool Loop = false;
    float Pitch = 1;

    // May be above 1.
    float Volume = 1;

    // Starts the clip anew, or from where it was paused or placed. Does nothing without a clip or while disabled.
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;

    // Seconds into the clip.
    float Position() const;
    void SetPosition(float seconds);

protected:
    void Describe(Fields& fields) override;
    void OnLateUpdate() override;
    void OnDisable() override { Stop(); }

private:
    bool IsIn(Voice::Phase phase) const { return _voice && _voice->State == phase; }

    std::shared_ptr<Voice> _voice;

    // Where the next voice starts.
    float _startPosition = 0;
};

}  // namespace pelrook
