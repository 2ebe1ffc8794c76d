// The one seedable source of chance. A seed gives the same draws on every machine.
#pragma once

#include <cstdint>

namespace pelrook {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) : _state(seed) {}

    uint64_t Bits();

    // From 0 up to, not including, 1.
    float Value();

    // From min up to, not including, max; an empty range gives min.
    int Range(int min, int max);
    float Range(float min, float max);

private:
    uint64_t _state;
};

namespace Random {

void Seed(uint64_t seed);

// Draws that may decide something in the game.
RandomStream& Game();

// Draws for particles, shakes and flicker, kept apart so that changing an effect does not change a seeded fight.
RandomStream& Cosmetic();

inline float Value() {
    return Game().Value();
}
inline int Range(int min, int max) {
    return Game().Range(min, max);
}
inline float Range(float min, float max) {
    return Game().Range(min, max);
}

}  // namespace Random
}  // namespace pelrook
