/*
 * Keeps the list of voices and moves their positions on by the seconds it is given. A voice is
 * shared between this list, the speakers and whoever started it, so a change of its state by one
 * is seen by the others. The speakers are optional: each call passes them over when there are
 * none.
 */
#include "engine/audio/Audio.h"

#include <deque>
#include <utility>

#include "engine/audio/Speakers.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace pelrook::Audio {
namespace {

constexpr size_t RememberedClips = 1000;

struct State {
    std::vector<std::shared_ptr<Voice>> Voices;
    std::deque<std::string> Played;
    std::unique_ptr<Speakers> Output;
    bool IsPaused = false;
} state;

void Advance(Voice& voice, float seconds) {
    if (voice.State != Voice::Phase::Playing) return;
    const double length = voice.Clip->Seconds;
    // A pitch of 2 covers one second of the clip in half a second; a negative one counts as 0 and
    // stands still.
    voice.Position += seconds * std::max(voice.Pitch, 0.0f);
    if (voice.Loop && length > 0) {
        // What goes past the end is kept: 3.5 in a clip of 3 seconds becomes 0.5. A clip without
        // length would give NaN here, so it finishes instead, even when looped.
        voice.Position = std::fmod(voice.Position, length);
    } else if (voice.Position + Clock::Tolerance >= length) {
        voice.State = Voice::Phase::Finished;
    }
}

}  // namespace

void PlayOneShot(const AudioClip* clip, float volume, float pitch) {
    if (clip) Start({.Clip = clip, .Pitch = pitch, .Volume = volume});
}

std::vector<std::string> TakePlayed() {
    const auto played = std::exchange(state.Played, {});
    return {played.begin(), played.end()};
}

// The clip must not be null, which both callers check. A voice that the speakers turn away at
// their limit still runs its course here.
std::shared_ptr<Voice> Start(const Voice& voice) {
    if (state.Played.size() == RememberedClips) state.Played.pop_front();
    state.Played.push_back(voice.Clip->Path);
    auto started = state.Voices.emplace_back(std::make_shared<Voice>(voice));
    if (state.Output) state.Output->Add(started);
    return started;
}

void OpenSpeakers() {
    state.Output = Speakers::Open();
    if (!state.Output) Log::Warning("There is no audio device, so the game is silent");
}

void Advance(float seconds) {
    if (state.IsPaused) return;
    for (const auto& voice : state.Voices) Advance(*voice, seconds);
    // Only this list lets go; others who hold the voice can still see that it is over.
    std::erase_if(state.Voices, std::mem_fn(&Voice::IsOver));
}

void UpdateSpeakers() {
    if (state.Output) state.Output->Update();
}

void SetPaused(bool paused) {
    state.IsPaused = paused;
    if (state.Output) state.Output->SetPaused(paused);
}

void Reset() {
    state = {};
}

}  // namespace pelrook::Audio
