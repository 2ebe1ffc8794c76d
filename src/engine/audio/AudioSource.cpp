/*
 * Controls at most one voice, by writing to the state that it shares with the audio code. While no
 * voice is under way, the place to start from is kept here, until a Play uses it up or a Stop
 * clears it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(AudioSource);

void AudioSource::Play() {
    if (IsIn(Voice::Phase::Paused) && _voice->Clip == Clip) {
        _voice->State = Voice::Phase::Playing;
        return;
    }
    // Copied first, since Stop sets it back to 0. After SetPosition(2) on a silent source, one
    // Play starts at 2 and the next at 0.
    const float position = _startPosition;
    Stop();
    if (!Clip || !IsLive()) return;
    _voice = Audio::Start({.Clip = Clip, .Loop = Loop, .Pitch = Pitch, .Volume = Volume, .Position = position});
}

void AudioSource::Pause() {
    if (IsPlaying()) _voice->State = Voice::Phase::Paused;
}

void AudioSource::Stop() {
    if (_voice && !_voice->IsOver()) _voice->State = Voice::Phase::Stopped;
    _voice.reset();
    _startPosition = 0;
}

bool AudioSource::IsPlaying() const {
    return IsIn(Voice::Phase::Playing);
}

float AudioSource::Position() const {
    return _voice && !_voice->IsOver() ? static_cast<float>(_voice->Position) : _startPosition;
}

void AudioSource::SetPosition(float seconds) {
    seconds = std::max(seconds, 0.0f);
    if (IsPlaying() && _voice->Clip == Clip) {
        _voice->Position = seconds;
        _voice->HasJumped = true;
    } else {
        // A paused voice ends here too, so the next Play starts a new one at this place instead of
        // resuming.
        Stop();
        _startPosition = seconds;
    }
}

void AudioSource::Describe(Fields& fields) {
    fields("Clip", Clip);
    fields("Loop", Loop);
    fields("Pitch", Pitch);
    fields("Volume", Volume);
}

void AudioSource::OnLateUpdate() {
    if (!_voice) return;
    _voice->Loop = Loop;
    _voice->Pitch = Pitch;
    _voice->Volume = Volume;
}

}  // namespace pelrook
