/*
 * Keeps at most one music loop and one ambiance loop as current, and remembers which battle music
 * to come back to. New music fades in on its own source while StopMusic fades the old one out on
 * another, so the two overlap. StopMusic also ends the ambiance, so a caller that wants both asks
 * for the music first. The player is made in Init, before which no call here can work.
 */
#include "common/audio/GameMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"

namespace pelrook {
namespace {

// Levels are taken before the player's Volume multiplies them: at Volume 0.5 the music fades up to
// 0.8 * 0.5 = 0.4.
constexpr float MusicLevel = 0.8f;
constexpr float AmbianceLevel = 1.1f;
constexpr float FadeSeconds = 0.5f;

const AudioClip* LoadMusic(const std::string& name) {
    return LoadSound("Music/" + name);
}

void StopAndForget(Ref<AudioSource>& source) {
    if (source) source->Stop();
    source = {};
}

}  // namespace

void GameMusicManager::PlayMusicMenu() {
    _currentGameMusic = GameMusic::None;
    PlayMusic("musicMenu");
}

// The jingles and None leave _currentGameMusic alone, so ResumeLastMusicPlayed finds the battle's
// music again after a win. A battle is noted before it plays, and so even while the music is off.
void GameMusicManager::PlayGameMusic(GameMusic music) {
    switch (music) {
        case GameMusic::None: return StopMusic();
        case GameMusic::BattleWin: return PlayJingle("musicWinBattle");
        case GameMusic::GameOver: return PlayJingle("musicGameOver");
        case GameMusic::Battle:
        case GameMusic::BattleBoss:
            _currentGameMusic = music;
            return PlayMusic(music == GameMusic::Battle ? "musicBattle" : "musicBoss");
    }
}

void GameMusicManager::PlayAmbiance(const std::string& name) {
    const auto* clip = LoadSound("Ambiance/" + name);
    if (!IsMusicOn() || !clip || (_currentAmbianceSource && _currentAmbianceSource->Clip == clip)) return;
    StopAndForget(_currentAmbianceSource);
    _currentAmbianceSource = _player->FadeIn({}, clip, AmbianceLevel, FadeSeconds, true);
}

void GameMusicManager::StopMusic() {
    // Emptying the member first lets go of the source, which from here on belongs to its fade and
    // is stopped when that ends.
    if (const Ref<AudioSource> source = std::exchange(_currentMusicSource, {})) {
        // The fade multiplies by Volume again, so it is divided out here. Music caught at 0.2 with
        // Volume 0.5 fades from level 0.4, without a jump; a Volume of 0 must not be divided by.
        const float level = _player->Volume > 0 ? source->Volume / _player->Volume : 0;
        _player->FadeOut(source, level, FadeSeconds, {source.Get(), &AudioSource::Stop});
    }
    StopAndForget(_currentAmbianceSource);
}

void GameMusicManager::InstantStopMusic() {
    StopAndForget(_currentMusicSource);
    StopAndForget(_currentAmbianceSource);
}

void GameMusicManager::ResumeLastMusicPlayed() {
    if (_currentGameMusic == GameMusic::None) return PlayMusicMenu();
    PlayGameMusic(_currentGameMusic);
}

void GameMusicManager::UpdateVolume(float volume) {
    _player->Volume = volume;
    if (_currentMusicSource) _currentMusicSource->Volume = MusicLevel * volume;
    if (_currentAmbianceSource) _currentAmbianceSource->Volume = MusicLevel * volume;
}

bool GameMusicManager::IsMusicOn() const {
    return _player->Settings && _player->Settings->MusicVolume() > 0;
}

void GameMusicManager::Follow(const IVolumeSettings& settings) {
    _player->Settings = &settings;
    UpdateVolume(settings.MusicVolume());
}

void GameMusicManager::Init() {
    Scenes::KeepAcrossScenes(GetNode());
    _player = GetNode().Add<AudioPlayer>();
}

void GameMusicManager::PlayMusic(const std::string& name) {
    if (!IsMusicOn()) return;
    const AudioClip* clip = LoadMusic(name);
    if (!clip) return Log::Warning("Can't play music with filename of: {}", name);
    // Asking for the music that is already current neither restarts it nor cuts the ambiance,
    // which StopMusic would do.
    if (_currentMusicSource && _currentMusicSource->Clip == clip) return;
    StopMusic();
    _currentMusicSource = _player->FadeIn({}, clip, MusicLevel, FadeSeconds, true);
}

void GameMusicManager::PlayJingle(const std::string& name) {
    const AudioClip* clip = LoadMusic(name);
    if (!IsMusicOn() || !clip) return;
    StopMusic();
    // The source is not kept, so the jingle plays to its end by itself, and a later StopMusic does
    // not reach it.
    _player->PlayClip({}, clip, 1, 1, false);
}

}  // namespace pelrook
