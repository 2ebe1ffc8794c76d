// Decides when each frame starts and how long it counts, so that the frame rate does not depend on the display.
#pragma once

#include <optional>

namespace pelrook {

class FramePacer {
public:
    struct Frame {
        double WaitSeconds;

        // Exactly one period while the frames are on time, else the time that has really passed.
        float Seconds;
    };

    // `now` is in seconds from any fixed moment.
    Frame Next(double now, int framesPerSecond);

    // After a pause, which is no late frame.
    void Restart() { _lastStart.reset(); }

private:
    std::optional<double> _lastStart;
};

}  // namespace pelrook
