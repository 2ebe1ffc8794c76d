// Plays the running fight as a person does: it looks at the board, presses a weapon's button, and taps when the area
// comes round, a little early or late. It only queues input, so whoever owns the engine calls Act before each frame.
#pragma once

#include <optional>
#include <string>

#include "drive/Piece.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace pelrook {

class Driver;
class GameController;

enum class PlayStyle {
    ToWin,

    // Any weapon, at any moment.
    AtRandom,

    // As little harm as it can do.
    ToLose,
};

struct AutoplayerOptions {
    PlayStyle Style = PlayStyle::ToWin;

    // The standard deviation of its timing.
    float ErrorSeconds = 0.06f;

    // It draws from a stream of its own, which leaves the game's draws as they would be under a person.
    uint64_t Seed = 1;
};

class Autoplayer {
public:
    // A fight whose round takes longer is stuck.
    static constexpr float LongestRound = 120;

    explicit Autoplayer(const AutoplayerOptions& options = {}) : _options(options), _dice(options.Seed) {}

    // Waits for a fight to begin, and plays it until IsDone. The player outlives the piece.
    void Fight(Driver& driver);
    Piece FightCR(Driver& driver);

    // Throws DriveError when the fight is stuck, or none begins.
    void Act();

    // The level is closed or left, or the hero waits for an answer to the continue offer.
    bool IsDone() const;

    // The round in which the main quests were done and the level won; 0 while it is not.
    int WonInRound() const { return _wonInRound; }

private:
    struct Turn {
        int Slot = 0;
        float Degrees = 0;
        double BeganAt = 0;

        // Counts down once the weapon is in hand.
        std::optional<float> DegreesToGo{};
        float LastRotation = 0;
    };

    void Watch();
    void PlayTurn();
    Turn PlanTurn(bool mayChangeWeapon);
    void TakeWeapon(int slot);
    void TimeTap(Turn& turn);
    float DrawError();

    static bool TapControl(const std::string& name);
    static bool TapBoard();
    static void TapScreen(Vec2 position);

    AutoplayerOptions _options;
    RandomStream _dice;
    Ref<GameController> _game;
    std::optional<Turn> _turn;
    double _restsUntil = 0;
    int _round = 0;
    int _wonInRound = 0;
    float _secondsInRound = 0;
};

}  // namespace pelrook
