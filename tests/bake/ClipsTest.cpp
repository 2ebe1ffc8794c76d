// Measures the game's own baked clips.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numbers>

#include "bake/Text.h"
#include "bake/audio/Master.h"
#include "support/EngineTest.h"
#include "support/Tables.h"

namespace pelrook::bake {
namespace {

// These gains multiply the samples, so the limits below apply to what is heard and not to the
// files. 0.8 takes off about 1.9 dB, and 1.1 adds about 0.8 dB and eats into the headroom.
constexpr double MusicGain = 0.8;
constexpr double AmbianceGain = 1.1;

struct Family {
    std::vector<std::string> Paths;
    double Gain = 1;  // the most that the game gives them
};

const Family Themes{Split("Music/musicMenu Music/musicBattle Music/musicBoss"), MusicGain};
const Family Jingles{Split("Music/musicWinBattle Music/musicGameOver")};
const Family Ambiances{Split("Ambiance/w00 Ambiance/w01 Ambiance/w02 Ambiance/w03 Ambiance/w04"), AmbianceGain};
// The order matters, since the scale test walks these from low to high. The constant must also
// stand above Effects, which copies it while it is being initialised.
const Family Combos{Split("combo1 combo2 combo3 combo4 combo5"), 2.5};
// Each entry is held to an even loudness within itself, so moving a clip to another entry changes
// the neighbours it is measured against. Gain is 1 where none is given.
const std::vector<Family> Effects = {
    Combos,
    {{"slingshot"}, 1.5},
    {Split("hitImpact1 hitImpact2 hitImpact3 hitImpactFirebreath hitImpactChest arrow_impact critical_hit block smack "
           "snowball electric bomb_explosion barrelExplosion impact_10")},
    {Split("heroAttack attackweaponSword attackweaponHammer attackweaponBow attackweaponGloves attackweaponDoubleAxe "
           "attackweaponSpear attackweaponHatchet attackweaponMace attackweaponKunai attackweaponBombs "
           "attackweaponChestNuts attackweaponSlingshot projectile hitDodge whoosh_fast whoosh02 swipe")},
    {Split("rotationStart rotationStop enemySpawn enemyWalking exclamation bomb_drop chestnuts_drop stone_drop "
           "stone_jump smoke piou_piou AmbianceInterval/w00 AmbianceInterval/w01 AmbianceInterval/w02 "
           "AmbianceInterval/w03 "
           "AmbianceInterval/w04")},
    {Split("heal sip ink_attack bloop_out dive_in dive_out mermaid_metal invoke_ice_fire invokeSnowWitch snap ray "
           "stone firebreath ice_spell ice_cube gaz blueFlame wilhelm_scream")},
    {Split("coinsAdded coinsReached lootRubyDrop card_collect1 card_collect2 life kingTokenSpawned "
           "kingTokenReachedTarget")},
    {Split("buttonClicked skip_button equipWeapon heal_old checkpointPlanted1 checkpointConsumed horses ocean")},
    {Split("questCompleted victory_quick woohoo revive levelUp levelUpReached weaponReveal newContent newContent2 "
           "tokenChestReached idleRewardsBoosted worldUnlocked ending_trumpet_short")},
};

// As the game plays it. Throws when there is no such clip.
Wave Load(const std::string& path, double gain = 1) {
    const fs::path folder = PELROOK_ASSET_DIR;
    // Parsed on the first call and kept for the rest of the run, so a later change to the index
    // goes unnoticed.
    static const auto clips = nlohmann::json::parse(ReadFile(folder / "index.json")).at("clips");
    const auto clip = std::ranges::find_if(clips, [&](const auto& entry) { return entry.at("path") == path; });
    if (clip == clips.end()) throw std::runtime_error("there is no clip " + path);
    Wave wave = Wave::Read(folder / clip->at("file").get<std::string>());
    wave.Amplify(gain);
    return wave;
}

// Sorted from quietest to loudest, so callers compare whole families through front and back alone.
// That needs at least one path in the family. Which clip had which level is lost.
std::vector<double> Loudnesses(const Family& family, double seconds) {
    std::vector<double> levels;
    for (const std::string& path : family.Paths) levels.push_back(Load(path, family.Gain).Loudness(seconds));
    std::ranges::sort(levels);
    return levels;
}

// The sharpest corner in the waveform between two frames, which count on round the loop.
float SharpestCorner(const Wave& wave, size_t from, size_t to) {
    const auto at = [&](size_t i) { return wave.Samples[i % wave.Samples.size()]; };
    float sharpest = 0;
    for (size_t i = from * wave.Channels; i < to * wave.Channels; ++i) {
        // The second difference is 0 along a straight line and grows with a kink: 0, 0.5, 0 gives
        // 1. Neighbours are one frame apart, so channels are not mixed. `from` must be at least 1,
        // because the frame before it is read too.
        sharpest = std::max(sharpest, std::abs(at(i - wave.Channels) - 2 * at(i) + at(i + wave.Channels)));
    }
    return sharpest;
}

// The pitch that sounds the strongest between two moments, to a twelfth of a semitone, from the first channel.
double StrongestPitch(const Wave& wave, double from, double to) {
    double strongest = 0, pitch = 0;
    // Each step is a 144th of an octave. For every pitch the samples are multiplied by a cosine
    // and a sine and summed. The length of the two sums together does not depend on where in its
    // cycle the note starts.
    for (double hertz = 150; hertz < 2500; hertz *= std::exp2(1.0 / 144)) {
        double real = 0, imaginary = 0;
        for (size_t i = FramesIn(from); i < FramesIn(to); ++i) {
            const double turn = 2 * std::numbers::pi * hertz * static_cast<double>(i) / SampleRate;
            real += wave.Samples[i * wave.Channels] * std::cos(turn);
            imaginary += wave.Samples[i * wave.Channels] * std::sin(turn);
        }
        // A tie keeps the lower pitch, and pure silence returns 0.
        if (const double strength = std::hypot(real, imaginary); strength > strongest) {
            strongest = strength;
            pitch = hertz;
        }
    }
    return pitch;
}

TEST(Clips, EveryOneShotIsHeardAtOnceWithoutClippingOrAClick) {
    std::vector<Family> families = Effects;
    families.push_back(Jingles);
    for (const Family& family : families) {
        for (const std::string& path : family.Paths) {
            SCOPED_TRACE(path);
            Wave wave = Load(path, family.Gain);
            // −1 dB is a peak of about 0.89, measured after the gain.
            EXPECT_LT(Decibels(wave.Peak()), -1);
            EXPECT_NEAR(wave.Samples.front(), 0, 0.001);
            EXPECT_NEAR(wave.Samples.back(), 0, 0.001);
            // Cuts the wave to its first 0.15 seconds, so it has to follow the checks on the whole
            // peak and the last sample. A shorter clip is filled up with zeros, which cannot raise
            // its peak.
            wave.Samples.resize(FramesIn(0.15) * wave.Channels);
            EXPECT_GT(Decibels(wave.Peak()), -45);
        }
    }
}

TEST(Clips, LoopsHaveNeitherAClickNorAGapAtTheSeam) {
    for (const Family& family : {Themes, Ambiances}) {
        for (const std::string& path : family.Paths) {
            SCOPED_TRACE(path);
            const Wave wave = Load(path, family.Gain);
            EXPECT_GE(wave.Seconds(), path.starts_with("Music") ? 45 : 20);
            EXPECT_LT(Decibels(wave.Peak()), -1);
            const size_t seam = wave.Frames(), near = FramesIn(0.02);
            // `seam` is one past the last frame and wraps to the first, so the left side looks at
            // the frames on both sides of the join. It may be at most twice as sharp as the 20
            // milliseconds before it, which lets a noisy loop have a noisy seam.
            EXPECT_LE(SharpestCorner(wave, seam - 1, seam + 1), 2 * SharpestCorner(wave, seam - near, seam - 1));

            const auto edge = static_cast<ptrdiff_t>(FramesIn(0.1) * wave.Channels);
            // `edge` counts whole frames in samples, which keeps the channels in step in both
            // cuts.
            const Wave head{wave.Channels, {wave.Samples.begin(), wave.Samples.begin() + edge}};
            const Wave tail{wave.Channels, {wave.Samples.end() - edge, wave.Samples.end()}};
            // Catches a fade or a silence at either end, which would be heard as a gap on every
            // round.
            EXPECT_GT(std::min(head.Loudness(0.1), tail.Loudness(0.1)), wave.Loudness(PassageSeconds) - 18);
        }
    }
}

TEST(Clips, FamiliesAreEvenAndEffectsStandOverMusicAndMusicOverAmbiances) {
    const auto themes = Loudnesses(Themes, PassageSeconds);
    const auto ambiances = Loudnesses(Ambiances, PassageSeconds);
    EXPECT_LT(themes.back() - themes.front(), 2);
    EXPECT_LT(ambiances.back() - ambiances.front(), 2);
    // The loudest ambiance against the quietest theme, so the distance of 4 dB holds for every
    // pair.
    EXPECT_LT(ambiances.back(), themes.front() - 4);
    // A jingle takes over from a theme, and should neither drown nor vanish in the change.
    for (const double jingle : Loudnesses(Jingles, PassageSeconds)) {
        EXPECT_GT(jingle, themes.front() - 2);
        EXPECT_LT(jingle, themes.back() + 4);
    }
    for (const Family& family : Effects) {
        SCOPED_TRACE(family.Paths[0]);
        // Effects are measured over a moment and themes over a passage, so a short hit is not
        // averaged away with the quiet after it.
        const auto levels = Loudnesses(family, MomentSeconds);
        EXPECT_LT(levels.back() - levels.front(), 5.5);
        EXPECT_GT(levels.front(), themes.back() + 1);
    }
}

TEST(Clips, TheCombosClimbTheScale) {
    double below = 0;
    for (const std::string& path : Combos.Paths) {
        SCOPED_TRACE(path);
        const double pitch = StrongestPitch(Load(path), 0.01, 0.1);
        // Each combo must lie more than one and a half semitones over the last, a factor of about
        // 1.09. A whole tone passes and a single semitone does not. The first is compared with 0
        // and only has to sound.
        EXPECT_GT(pitch, below * std::exp2(1.5 / 12));
        below = pitch;
    }
}

TEST(Clips, ABossesLastMomentDoesNotClipAnywhereInItsTheme) {
    Wave blow = Load("combo5", Combos.Gain);
    // All in one frame, as a fight plays them: the swing, the blow, the coins that fly out, and the quest it closes.
    for (const char* path :
         {"attackweaponHammer", "hitImpact2", "critical_hit", "wilhelm_scream", "coinsAdded", "questCompleted"}) {
        blow.Mix(Load(path), 0, 1);
    }
    // A mono source is shared between the two speakers at equal power.
    EXPECT_LT(blow.Peak() * std::sqrt(0.5) + Load("Music/musicBoss", MusicGain).Peak(), 1);
}

using OfTheTables = EngineTest;

// Without its own, a weapon swings with the plain lunge of every other.
TEST_F(OfTheTables, EveryWeaponThatTheHeroCanHoldHasItsOwnSwing) {
    const auto configs = MakeConfigs();
    for (const WeaponConfig* weapon : configs->Weapons.GetConfigs()) {
        // Weapons with an empty WorldId are passed over.
        if (!weapon->WorldId.empty()) {
            // The clip's path is "attack" before the weapon's id, so weaponSword needs
            // attackweaponSword. Load throws when it is missing, and the loop still goes on to
            // name the other weapons.
            EXPECT_NO_THROW(Load("attack" + weapon->Id)) << weapon->Id;
        }
    }
}

}  // namespace
}  // namespace pelrook::bake
