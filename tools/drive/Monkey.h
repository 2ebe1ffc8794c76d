// A monkey at the screen: random taps, drags, keys, pauses, time skips and kills, for as long as it is asked, with a
// watchdog that tells a game that waits for nothing from one that is busy.
#pragma once

#include <deque>

#include "drive/Driver.h"
#include "engine/core/Random.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

struct MonkeyOptions {
    float Minutes = 5;

    // Of game time: no control to tap for this long, or the same screen through this many minutes of inputs, is stuck.
    float ControllessSeconds = 120;
    float UnchangedMinutes = 10;

    // Of game time, long enough for any menu's animation and for a push that waits for others: a screen that stands on
    // no menu stack this long, or that is still on top this long after its close was tapped or its back-key button
    // pressed by the back key, is stuck.
    float StraySeconds = 2;
    float CloseSeconds = 1.5f;
};

struct MonkeyResult {
    int Inputs = 0;
    int Errors = 0;
    int Stuck = 0;

    // What went wrong, each with the screen and the inputs that led to it.
    std::vector<std::string> Reports;
};

class Monkey {
public:
    Monkey(Driver& driver, MonkeyOptions options);

    // Ends at the first error: the game's state after it says nothing more.
    MonkeyResult Play();

private:
    void Act();
    void TapControl();
    void PressBackKey();
    void TapAnywhere();
    void DragAnywhere();
    void PauseAWhile();
    void SkipTime();
    void Watch();
    void WatchStrays();
    void WatchClose(const Sighting& tapped);
    void WatchLeaving(const Ref<UIMenu>& menu, std::string_view pressed);
    void Stuck(std::string_view what);
    void Note(std::string input);
    std::string Report(std::string_view what) const;
    Vec2 AnyPoint();

    Driver& _driver;
    MonkeyOptions _options;
    RandomStream _dice;
    MonkeyResult _result;
    std::deque<std::string> _lastInputs;

    // Game time played, which skips of the clock do not count.
    double _seconds = 0;
    double _controllessSince = 0;
    double _unchangedSince = 0;
    std::string _lastScreen;

    // The screens that stand on no stack, and since when.
    std::vector<std::pair<Ref<UIMenu>, double>> _strays;
};

}  // namespace pelrook
