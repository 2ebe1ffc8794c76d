#include "bake/audio/Music.h"

#include <fmt/core.h>

#include <cstdio>

#include "bake/Process.h"
#include "bake/Text.h"
#include "bake/audio/Master.h"

namespace pelrook::bake {
namespace {

constexpr const char* SoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
constexpr double DefaultLoudness = -27;
constexpr double LongestTailSeconds = 4;

struct Field {
    Location Where;
    std::vector<double> Numbers;
};

// The first line that starts with `name`, which must go on with `count` numbers ("Q:3/8=108" has three).
std::optional<Field> FindField(const fs::path& file, const std::string& text, const std::string& name, size_t count) {
    const size_t start = ("\n" + text).find("\n" + name);
    if (start == text.npos) return std::nullopt;
    Field field{{file, LineAt(text, start)}, {}};
    const size_t first = start + name.size();
    for (const std::string& word : Split(text.substr(first, text.find_first_of("%\n", first) - first), " \r/=")) {
        if (const auto number = ParseNumber(word); number && *number != 0) field.Numbers.push_back(*number);
    }
    if (field.Numbers.size() != count) throw SourceError(field.Where, fmt::format("{} needs {} numbers", name, count));
    return field;
}

// A wrong count of bars would leave a gap or a pile-up at the seam, so it is held against the performance.
double LoopSeconds(const Field& loop, const std::string& text, const Wave& performance) {
    const auto metre = FindField(loop.Where.File, text, "M:", 2);
    const auto tempo = FindField(loop.Where.File, text, "Q:", 3);
    if (!metre || !tempo) throw SourceError(loop.Where, "a loop needs a metre and a tempo, as M:4/4 and Q:1/4=120");
    const double beatsInBar = metre->Numbers[0] / metre->Numbers[1] * tempo->Numbers[1] / tempo->Numbers[0];
    const double barSeconds = beatsInBar * 60 / tempo->Numbers[2];
    const double seconds = loop.Numbers[0] * barSeconds;

    const double heard = static_cast<double>(AudibleFrames(performance)) / SampleRate;
    if (heard < seconds - barSeconds / 2 || heard > seconds + LongestTailSeconds) {
        throw SourceError(loop.Where, fmt::format("the tune sounds for {:.1f} bars", heard / barSeconds));
    }
    return seconds;
}

// abc2midi carries on past a bar of the wrong length or a stray letter; here any complaint is a fault.
void WriteMidi(const fs::path& file, const fs::path& midi) {
    for (const std::string& line : Split(RunProgram({"abc2midi", fs::absolute(file), "-o", midi}, {file}), "\n")) {
        if (!line.starts_with("Error") && !line.starts_with("Warning")) continue;
        int number = 1;
        std::sscanf(line.c_str(), "%*s in line-char %d", &number);
        const size_t colon = line.find(": ");
        throw SourceError({file, number}, colon == line.npos ? line : line.substr(colon + 2));
    }
    if (!fs::exists(midi)) throw SourceError({file}, "there is no tune here");
}

Wave Perform(const fs::path& file) {
    if (!fs::exists(SoundFont)) throw SourceError({file}, fmt::format("the instruments, {}, are missing", SoundFont));
    const ScratchFolder scratch;
    WriteMidi(file, scratch / "tune.mid");
    // The empty command file keeps a developer's own fluidsynth settings out of the result.
    RunProgram({"fluidsynth", "--quiet", "--no-midi-in", "--no-shell", "--load-config=/dev/null", "--chorus=0",
                "-osynth.dynamic-sample-loading=1", "-osynth.reverb.room-size=0.55", "-osynth.reverb.damp=0.4",
                fmt::format("--sample-rate={}", SampleRate), "--audio-file-format=float", "--fast-render",
                scratch / "tune.wav", SoundFont, scratch / "tune.mid"},
               {file});
    return Wave::Read(scratch / "tune.wav");
}

Asset BakeTune(const fs::path& file, const std::string& text, const std::string& name, const fs::path& out) {
    const auto loudness = FindField(file, text, "%%loudness", 1);
    const auto loop = FindField(file, text, "%%loop", 1);
    Wave performance = Perform(file);
    ClipPlan plan{"Music/" + name, {file}, "music/" + name + ".flac", DefaultLoudness, PassageSeconds, {}};
    if (loudness) plan.Loudness = loudness->Numbers[0];
    // Not in the braces above: g++ 12 destroys a nested aggregate twice when a later initialiser throws.
    if (loop) plan.LoopSeconds = LoopSeconds(*loop, text, performance);
    return Master(std::move(performance), plan, out);
}

}  // namespace

void PlanMusic(const Folders& folders, Jobs& jobs) {
    for (const fs::path& file : ListFiles(folders.Source / "music", ".abc")) {
        const std::string name = AssetPath(file, folders.Source / "music");
        const std::string text = ReadFile(file);
        const auto run = [=] { return std::vector{BakeTune(file, text, name, folders.Out)}; };
        jobs.push_back({"music/" + name, file, text, run});
    }
}

}  // namespace pelrook::bake
