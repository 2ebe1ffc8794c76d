/*
 * Plays a fight by polling: each call of Act looks at the game afresh, does at most one small
 * thing and returns. While the weapon's area rotates it plans a turn, gets the chosen weapon in
 * hand, and then counts down the degrees until its tap. The plan lives in _turn from call to call
 * and is dropped after the tap or when the rotating state ends. FightCR repeats Act once a frame
 * until the fight is done, and Watch keeps track of the fight and throws when a round takes too
 * long.
 */
#include "drive/Autoplayer.h"

#include "battle/GameController.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "battle/turns/GameStateMessage.h"
#include "battle/turns/TurnStates.h"
#include "characters/Hero.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/weapons/WeaponShapes.h"
#include "drive/Aim.h"
#include "drive/Script.h"
#include "engine/core/Clock.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/InputHandler.h"
#include "player/heroes/WeaponData.h"

namespace pelrook {
namespace {

// It lets an angle pass that comes sooner than this, and rests as long after pressing a button.
constexpr float ReactionSeconds = 0.25f;

// When a weapon's button has been out of reach for this long, it makes do with the weapon in hand.
constexpr float ButtonPatience = 2;

std::string WeaponButtonName(int slot) {
    return fmt::format("WeaponButton{}", slot);
}

bool IsInScene(const std::string& name) {
    return std::ranges::any_of(Scenes::Roots(), [&](const auto& root) { return bool(root->FindDescendant(name)); });
}

Piece PlayFight(Driver& driver, Arguments& arguments) {
    // The frame count enters the seed, so fights begun at different frames draw differently, while
    // a script that reaches this at the same frame repeats itself.
    AutoplayerOptions options{.Seed = driver.Seed() + static_cast<uint64_t>(Clock::FrameCount())};
    options.ErrorSeconds = arguments.TakeNumberOr(options.ErrorSeconds * 1000) / 1000;
    if (options.ErrorSeconds < 0) arguments.Fail();
    Autoplayer autoplayer(options);
    co_await autoplayer.FightCR(driver);
}

const Command FightCommand("fight [ERROR_MS]", PlayFight);

}  // namespace

void Autoplayer::Fight(Driver& driver) {
    FightCR(driver).Finish();
}

Piece Autoplayer::FightCR(Driver& driver) {
    // Forgets an earlier fight, whose end would otherwise make IsDone true at once.
    _game = {};
    _wonInRound = 0;
    for (Watch(); !IsDone();) {
        Act();
        co_await driver.StepCR();
    }
}

void Autoplayer::Act() {
    Watch();
    if (!_game || IsDone() || Clock::RealTime() < _restsUntil) return;
    if (_game->FSM().IsIn<GameStateRotating>()) return PlayTurn();
    _turn.reset();
    if (_game->Hud()) TapControl("TutorialNext");
    // Outside the rotation it looks for the tutorial's button only about four times a second.
    _restsUntil = Clock::RealTime() + ReactionSeconds;
}

bool Autoplayer::IsDone() const {
    // Without a game, a dead reference means that the fight was there and is gone; one that was
    // not yet set means that it is still to come.
    return _game ? _game->State().HasGameEnded || _game->GameOverManager().IsOfferActive() : _game.IsDead();
}

void Autoplayer::Watch() {
    if (!_game && !_game.IsDead()) {
        const auto game = Scenes::FindComponent<GameController>();
        if (game && game->IsReadyToStart() && game->FSM().CurrentState()) _game = game;
    }
    // Waiting for a fight counts as round -1, so the same time limit covers it.
    const int round = _game ? _game->State().TotalRoundCount : -1;
    if (_game && _wonInRound == 0 && _game->Level()->Win) _wonInRound = round;
    // A change of round starts the count anew. Unscaled time keeps the limit the same when the
    // game runs slower or faster.
    _secondsInRound = std::exchange(_round, round) == round ? _secondsInRound + Clock::UnscaledDeltaTime() : 0;
    if (_secondsInRound < LongestRound) return;
    if (!_game) throw DriveError("There is no fight");
    throw DriveError(fmt::format("Round {} of the fight is stuck in {}", round, _game->FSM().CurrentStateName()));
}

void Autoplayer::PlayTurn() {
    const Hero& hero = _game->GetHero();
    const bool isFirstRotation = hero.Visual().WeaponShape1() == &_game->GetWeaponShapes().Current();
    if (!_turn) _turn = PlanTurn(isFirstRotation);

    // The weapon in hand is compared anew on each call, so a press of the button shows here once
    // the game has acted on it.
    if (hero.GetWeapons()[_turn->Slot] == hero.GetCurrentWeapon()) return TimeTap(*_turn);
    if (Clock::RealTime() - _turn->BeganAt < ButtonPatience) return TakeWeapon(_turn->Slot);
    // Plans again with only the weapon in hand, so the next call can go on to the tap.
    _turn = PlanTurn(false);
}

Autoplayer::Turn Autoplayer::PlanTurn(bool mayChangeWeapon) {
    const Hero& hero = _game->GetHero();
    const Character::Weapons weapons = hero.GetWeapons();
    // At 200 degrees a second, an error of 0.06 seconds is 12 degrees.
    const float errorDegrees = _options.ErrorSeconds * std::abs(_game->GetWeaponShapes().Current().DegreesPerSecond());
    Turn turn{.BeganAt = Clock::RealTime()};
    float bestWorth = std::numeric_limits<float>::lowest();
    for (int slot = 0; slot < std::ssize(weapons); ++slot) {
        const WeaponData* weapon = weapons[slot];
        if (!weapon || (!mayChangeWeapon && weapon != hero.GetCurrentWeapon())) continue;

        Aim aim;
        if (_options.Style == PlayStyle::AtRandom) {
            aim = {.Degrees = _dice.Range(0.0f, 360.0f), .Worth = _dice.Value()};
        } else {
            Aim::Ratings ratings = Aim::Rate(*_game, *weapon);
            // Turned round before Best sees them, so that the highest result is the least useful
            // strike, for the angle and for the choice between weapons alike.
            for (float& rating : ratings) rating *= _options.Style == PlayStyle::ToLose ? -1 : 1;
            aim = Aim::Best(ratings, errorDegrees);
        }
        // On a tie the weapon in hand wins, which spares a change.
        if (aim.Worth < bestWorth || (aim.Worth == bestWorth && weapon != hero.GetCurrentWeapon())) continue;
        bestWorth = aim.Worth;
        turn.Slot = slot;
        turn.Degrees = aim.Degrees;
    }
    return turn;
}

// Without the weapon bar it does what the bar's button would.
void Autoplayer::TakeWeapon(int slot) {
    if (IsInScene(WeaponButtonName(slot))) {
        // A covered button is not tapped and brings no rest, so the next call tries again.
        if (TapControl(WeaponButtonName(slot))) _restsUntil = Clock::RealTime() + ReactionSeconds;
        return;
    }
    Hero& hero = _game->GetHero();
    WeaponData& weapon = *hero.GetWeapons()[slot];
    // Must be read before the change, after which the two would be the same.
    const bool isNewWeapon = &weapon != hero.GetCurrentWeapon();
    hero.OnWeaponChanged(weapon, slot);
    _game->Events().GameStateMessageEvent.Raise(WeaponSelected(isNewWeapon));
}

// It follows the area by eye instead of counting frames, and a tap stops the area where it stands now.
void Autoplayer::TimeTap(Turn& turn) {
    const WeaponShape& area = _game->GetWeaponShapes().Current();
    const float rotation = area.GetNode().LocalRotation();
    const float direction = Sign(area.DegreesPerSecond());
    const float speed = std::abs(area.DegreesPerSecond());
    // Later calls subtract what the area has turned since the last one. Wrapping keeps this right
    // across the full circle: from 350 to 5 degrees is 15.
    if (turn.DegreesToGo) {
        *turn.DegreesToGo -= Repeat((rotation - turn.LastRotation) * direction, 360);
    } else {
        const float soonest = ReactionSeconds * speed;
        // Picks the first pass that leaves time to react. At 200 degrees a second that takes 50
        // degrees: a target 90 ahead is met in 90, but one 30 ahead only in 390, a circle later.
        // The error is added after wrapping, so that a small early one doesn't cost a whole turn.
        turn.DegreesToGo = soonest + Repeat((turn.Degrees - rotation) * direction - soonest, 360) + DrawError() * speed;
    }
    turn.LastRotation = rotation;
    // Half a frame's turn is the limit, so the tap falls on the frame nearest to the aim and not
    // on the first one past it.
    if (*turn.DegreesToGo > speed * Clock::DeltaTime() / 2) return;
    if (!TapBoard()) TapControl("TutorialNext");
    _turn.reset();
}

float Autoplayer::DrawError() {
    // The Box-Muller method makes a normal deviate from two even draws. Taking the draw from 1
    // keeps a 0 away from the logarithm.
    const float radius = std::sqrt(-2 * std::log(1 - _dice.Value()));
    return _options.ErrorSeconds * radius * std::cos(2 * Pi * _dice.Value());
}

bool Autoplayer::TapControl(const std::string& name) {
    for (const Sighting& control : Sight::FindTappable(name)) {
        if (control.Cover) continue;
        TapScreen(control.Position);
        return true;
    }
    return false;
}

bool Autoplayer::TapBoard() {
    const Vec2 position = Screen::Size() * Vec2(0.5f, 0.4f);
    const std::vector<Ref<Graphic>> hits = RayCast(position);
    // Whatever lies on top would take the tap, so the board counts as free only if that is the
    // touch zone or nothing is hit.
    if (!hits.empty() && hits.front()->GetNode().Tag != BattleTags::TouchZone) return false;
    TapScreen(position);
    return true;
}

void Autoplayer::TapScreen(Vec2 position) {
    Input::Queue(Input::PointerDown{position});
    Input::Queue(Input::PointerUp{position});
}

}  // namespace pelrook
