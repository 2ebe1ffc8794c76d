// A two-pole state-variable filter, which stays stable while its frequency is swept.
#pragma once

#include <algorithm>
#include <numbers>

#include "bake/audio/Wave.h"

namespace pelrook::bake {

class Filter {
public:
    struct Outputs {
        double Low, Band, High;
    };

    Filter(double hertz, double sharpness) : _damping(1 / sharpness) { Tune(hertz); }

    // At half the sample rate the tangent has its pole, so the ratio is held at 0.45, where the
    // gain is about 6.3.
    void Tune(double hertz) { _gain = std::tan(std::numbers::pi * std::min(hertz / SampleRate, 0.45)); }

    Outputs Step(double input) {
        // The new outputs depend on one another within the same sample; solving for the high one
        // first lets the other two follow without a delay.
        const double high = (input - (_damping + _gain) * _band - _low) / (1 + _gain * (_damping + _gain));
        const double band = _gain * high + _band;
        const double low = _gain * band + _low;
        _band = band + _gain * high;
        _low = low + _gain * band;
        // Unscaled, the band would peak at the sharpness, 1 / _damping; scaled, it peaks at 1.
        return {low, band * _damping, high};
    }

private:
    double _damping;
    double _gain = 0;
    double _band = 0;
    double _low = 0;
};

}  // namespace pelrook::bake
