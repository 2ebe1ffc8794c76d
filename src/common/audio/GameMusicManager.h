// Plays the music, the jingles and the worlds' ambiance loops.
#pragma once

#include <string>
#include <string_view>

#include "common/audio/AudioManager.h"

namespace pelrook {

enum class GameMusic { None, Battle, BattleBoss, BattleWin, GameOver };

class GameMusicManager : public ComponentSingleton<GameMusicManager> {
public:
    void PlayMusicMenu();
    void PlayMusicBattle() { PlayGameMusic(GameMusic::Battle); }
    void PlayMusicBattleBoss() { PlayGameMusic(GameMusic::BattleBoss); }
    void PlayBattleWin() { PlayGameMusic(GameMusic::BattleWin); }
    void PlayGameOver() { PlayGameMusic(GameMusic::GameOver); }
    void PlayGameMusic(GameMusic music);

    // Loops "Ambiance/" + name under the music, until that stops.
    void PlayAmbiance(const std::string& name);

    void StopMusic();
    void InstantStopMusic();

    // The last battle music, without its ambiance, or else the menu's.
    void ResumeLastMusicPlayed();

    void UpdateVolume(float volume);
    bool IsMusicOn() const;

    // Plays at the player's music volume from now on, and nothing once those settings are gone.
    void Follow(const IVolumeSettings& settings);

protected:
    void Init() override;

private:
    void PlayMusic(const std::string& name);
    void PlayJingle(const std::string& name);

    GameMusic _currentGameMusic = GameMusic::None;
    Ref<AudioPlayer> _player;
    Ref<AudioSource> _currentMusicSource;
    Ref<AudioSource> _currentAmbianceSource;
};

}  // namespace pelrook
