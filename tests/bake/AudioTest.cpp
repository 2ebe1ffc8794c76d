/*
 * Bakes small sounds and tunes and measures the waves that come out for pitch, length, loudness
 * and sameness. Clips are found by their position in the index, so a test that adds a sound also
 * shifts the numbers. The last test bakes faulty sources and expects the line at fault and a
 * telling word.
 */
#include "Workshop.h"
#include "bake/audio/Master.h"

namespace pelrook::bake {
namespace {

class AudioBaker : public Workshop {
protected:
    Wave Clip(size_t index) const { return Wave::Read(Out(Index()["clips"].at(index)["file"])); }

    // Four crotchets of two seconds in all, then `bars`.
    static std::string Tune(const std::string& directive, const std::string& bars) {
        return "X:1\nT:Test\n" + directive + "\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nCEGc |\n" + bars + "\n";
    }
};

double Hertz(const Wave& wave, double from, double to) {
    int cycles = 0;
    for (size_t i = FramesIn(from); i < FramesIn(to); ++i)
        cycles += wave.Samples.at(i) < 0 && wave.Samples.at(i + 1) >= 0;
    return cycles / (to - from);
}

TEST_F(AudioBaker, PlaysSharedInstrumentsAtThePitchTimeAndLoudnessAsked) {
    Write("sounds/_shared.sounds", "instrument octave\n sine x2 x.5 release .01\n");
    Write("sounds/a.sounds", "loudness -12\nsound UI/run # a comment\n octave A4,C#5 1 every .5\n");
    BakeCleanly();

    EXPECT_EQ(Index()["clips"][0]["path"], "UI/run");
    EXPECT_NEAR(Index()["clips"][0]["seconds"].get<double>(), 1, 0.01);
    EXPECT_NEAR(Hertz(Clip(0), 0.05, 0.45), 880, 4);
    EXPECT_NEAR(Hertz(Clip(0), 0.55, 0.95), 1109, 4);
    EXPECT_NEAR(Clip(0).Loudness(MomentSeconds), -12, 0.1);

    Write("sounds/_shared.sounds", "instrument octave\n sine x.5 x.5 release .01\n");
    BakeCleanly();
    // Only the shared file changed, yet the clip that uses it must be baked again: 440 × 0.5 =
    // 220.
    EXPECT_NEAR(Hertz(Clip(0), 0.05, 0.45), 220, 4);
}

TEST_F(AudioBaker, ASoundIsTheSameWhateverElseItsFileHolds) {
    const std::string rain = "sound rain\n noise 2000 .02 scatter 20 1 6\n sox reverb 30\n";
    Write("sounds/a.sounds", rain);
    BakeCleanly();
    const Wave alone = Clip(0);
    Write("sounds/a.sounds", "sound wind\n noise 500 1\n" + rain);
    BakeCleanly();
    EXPECT_TRUE(Clip(1).Samples == alone.Samples);
}

TEST_F(AudioBaker, ALoopIsExactlyItsBarsLongAndItsTailRingsOverItsStart) {
    Write("music/tune.abc", "X:1\nT:Test\n%%loop 1\nM:6/8\nL:1/8\nQ:3/8=60\nK:C\nz3 CEG |\n");
    BakeCleanly();
    Wave loop = Clip(0);
    EXPECT_EQ(Index()["clips"][0]["path"], "Music/tune");
    EXPECT_EQ(loop.Frames(), FramesIn(2));
    // The bar opens with a one-second rest, so what sounds in its first tenth is the tail wrapped
    // round from the end.
    loop.Samples.resize(FramesIn(0.1));
    EXPECT_GT(Decibels(loop.Peak()), -40);
}

TEST_F(AudioBaker, NamesTheLineOfAFault) {
    const std::string file = "sounds/a.sounds";
    ExpectFault(file, "sound a\n\n kazoo C4 1", 3, "kazoo");
    ExpectFault(file, "sound a\n sine H4 1", 2, "H4");
    ExpectFault(file, "sound a\n sine x2 1", 2, "multiple");
    ExpectFault(file, "sound a\n sine C4 1 gain", 2, "gain");
    ExpectFault(file, "instrument echo\n echo x1 x1", 2, "defined above");
    ExpectFault(file, "\nsound a\n", 2, "silent");
    // Clipping shows only in the finished sound, so the fault is put on the sound's heading and
    // not on the loudness line.
    ExpectFault(file, "sound a\n sine C4 1\n loudness 0", 1, "would clip");
    ExpectFault(file, "sound a\n sine C4 1\n sox reverb much", 1, "sox");
    ExpectFault("music/a.abc", Tune("%", "CEG | C4 |"), 9, "Bar");
    ExpectFault("music/a.abc", Tune("%%loop 8", "C4 |"), 3, "bars");
}

}  // namespace
}  // namespace pelrook::bake
