/*
 * Draws numbers by stepping a 64-bit state and scrambling it, and holds the two shared streams
 * that Seed restarts together.
 */
#include "engine/core/Random.h"

namespace pelrook {
namespace {

RandomStream game;
RandomStream cosmetic;

}  // namespace

// The SplitMix64 generator.
uint64_t RandomStream::Bits() {
    uint64_t bits = _state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

float RandomStream::Value() {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24 and
    // never rounds up to 1.
    return static_cast<float>(Bits() >> 40) / (1 << 24);
}

int RandomStream::Range(int min, int max) {
    // Also keeps the modulo below from dividing by zero; no draw is used up.
    if (max <= min) return min;
    // Subtracted in 64 bits, since the span from INT_MIN to INT_MAX overflows int.
    const auto count = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Bits() % count));
}

float RandomStream::Range(float min, float max) {
    return min + (max - min) * Value();
}

void Random::Seed(uint64_t seed) {
    RandomStream seeds(seed);
    game = RandomStream(seeds.Bits());
    cosmetic = RandomStream(seeds.Bits());
}

RandomStream& Random::Game() {
    return game;
}

RandomStream& Random::Cosmetic() {
    return cosmetic;
}

}  // namespace pelrook
