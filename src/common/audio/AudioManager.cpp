/*
 * Plays clips on a pool of 16 sources, with fades run as routines, and keeps one sound from
 * doubling within a frame. A sound new to the frame goes from the manager to the player's
 * PlayClip, which takes a source, cuts the fade still tied to it and sets it up afresh. Each
 * channel pairs a source with its latest fade, so a reused source answers to one fade at a time.
 * Init makes the player that the manager's other calls go through, so it has to run first.
 */
#include "common/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"

namespace pelrook {

const AudioClip* LoadSound(const std::string& path) {
    const auto* clip = Resources::Load<AudioClip>(path);
    if (!clip) Log::Warning("There is no sound {}", path);
    return clip;
}

Ref<AudioSource> AudioPlayer::PlayClip(Ref<AudioSource> source, const AudioClip* clip, float pitch, float clipVolume,
                                       bool loop) {
    // The settings only decide here whether anything plays. The level comes from Volume, so a
    // changed setting needs an UpdateVolume call as well.
    if (!clip || !Settings || Settings->SoundVolume() <= 0) return {};
    if (!source) source = GetAudioSource();
    // The fade of the source's last clip must not turn down, or stop, this one.
    if (Channel* channel = FindChannel(source)) channel->Fade.Stop();
    source->Stop();
    source->Clip = clip;
    source->Loop = loop;
    source->Volume = Volume * clipVolume;
    source->Pitch = pitch;
    source->Play();
    return source;
}

// Fills the pool on first use, then goes round it so that the sources take turns. The 16th look
// settles for whatever it finds: starting at index 3 with all playing, it returns source 2 and
// leaves the index at 3.
Ref<AudioSource> AudioPlayer::GetAudioSource() {
    for (auto i = _channels.size(); i < AudioSourceMax; ++i) {
        _channels.push_back({Node::Create("AudioSource" + std::to_string(i), GetNode())->Add<AudioSource>()});
    }
    for (int looked = 1;; ++looked) {
        const Ref<AudioSource>& source = _channels[_lastAssignSourceIndex].Source;
        _lastAssignSourceIndex = (_lastAssignSourceIndex + 1) % AudioSourceMax;
        if (!source->IsPlaying() || looked == AudioSourceMax) return source;
    }
}

Ref<AudioSource> AudioPlayer::FadeIn(const Ref<AudioSource>& source, const AudioClip* clip, float target,
                                     float duration, bool loop, Action onComplete) {
    Ref<AudioSource> playing = PlayClip(source, clip, 1, 0, loop);
    Fade(playing, 0, target, duration, std::move(onComplete));
    return playing;
}

Ref<AudioSource> AudioPlayer::FadeOut(const Ref<AudioSource>& source, float start, float duration, Action onComplete) {
    Fade(source, start, 0, duration, std::move(onComplete));
    return source;
}

AudioPlayer::Channel* AudioPlayer::FindChannel(const Ref<AudioSource>& source) {
    const auto found = std::ranges::find(_channels, source, &Channel::Source);
    return found == _channels.end() ? nullptr : &*found;
}

void AudioPlayer::Fade(const Ref<AudioSource>& source, float from, float to, float duration, Action onComplete) {
    Channel* channel = FindChannel(source);
    if (channel) channel->Fade.Stop();
    const RoutineHandle fade = StartRoutine(FadeCR(source, from, to, duration, std::move(onComplete)));
    if (channel) channel->Fade = fade;
}

Routine AudioPlayer::FadeCR(Ref<AudioSource> source, float from, float to, float duration, Action onComplete) {
    for (float elapsed = 0; elapsed < duration && source; elapsed += Clock::DeltaTime()) {
        source->Volume = Lerp(from, to, elapsed / duration) * Volume;
        co_await NextFrame();
    }
    if (source) source->Volume = to * Volume;
    onComplete();
}

Ref<AudioSource> AudioManager::PlaySound(const AudioClip* clip, float pitch, float volume) {
    if (_frame != Clock::FrameCount()) {
        _frame = Clock::FrameCount();
        _startedThisFrame.clear();
    }
    // The volume is not compared, so a repeat gets the source already playing at the first
    // request's level.
    for (const Started& started : _startedThisFrame) {
        if (started.Clip == clip && started.Pitch == pitch) return started.Source;
    }
    Ref<AudioSource> source = _player->PlayClip({}, clip, pitch, volume, false);
    if (source) _startedThisFrame.push_back({clip, pitch, source});
    return source;
}

void AudioManager::Init() {
    Scenes::KeepAcrossScenes(GetNode());
    _player = GetNode().Add<AudioPlayer>();
}

void AudioManager::Follow(const IVolumeSettings& settings) {
    _player->Settings = &settings;
    UpdateVolume(settings.SoundVolume());
}

}  // namespace pelrook
