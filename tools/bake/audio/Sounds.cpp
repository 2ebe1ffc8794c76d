/*
 * Plans one job for each .sounds file whose name does not start with an underscore, and leaves the
 * baking to the job's function: read the recipes, synthesise each, pass it through sox if it has
 * effects, and master it. Files with the underscore get no job and only lend their instruments to
 * the others.
 */
#include "bake/audio/Sounds.h"

#include <fmt/core.h>

#include "bake/Process.h"
#include "bake/audio/Master.h"
#include "bake/audio/Synth.h"

namespace pelrook::bake {
namespace {

using Texts = std::map<fs::path, std::string>;

Wave ThroughSox(Wave wave, const Recipe& recipe) {
    // sox clips between its effects, so the wave goes in well below full scale, and with room for a tail.
    wave.Amplify(0.25 / wave.Peak());
    wave.Samples.resize(wave.Samples.size() + FramesIn(3));
    const ScratchFolder scratch;
    wave.Write(scratch / "dry.wav");

    // -R keeps sox's random numbers, such as those of its dither, the same on each run.
    std::vector<std::string> command{"sox", "-R", "-V1", scratch / "dry.wav", scratch / "wet.wav"};
    command.insert(command.end(), recipe.SoxEffects.begin(), recipe.SoxEffects.end());
    RunProgram(command, recipe.Where);
    return Wave::Read(scratch / "wet.wav");
}

Asset BakeSound(const Recipe& recipe, const std::string& folder, const fs::path& out) {
    Wave wave = Synthesise(recipe);
    // A silent wave has no peak to scale by, so it skips sox; Master then refuses it with the
    // recipe's place.
    if (!recipe.SoxEffects.empty() && wave.Peak() > 0) wave = ThroughSox(std::move(wave), recipe);
    const ClipPlan plan{recipe.Path,
                        recipe.Where,
                        fmt::format("{}/{}.flac", folder, recipe.Path),
                        recipe.Loudness,
                        recipe.LoopSeconds ? PassageSeconds : MomentSeconds,
                        recipe.LoopSeconds};
    return Master(std::move(wave), plan, out);
}

}  // namespace

void PlanSounds(const Folders& folders, Jobs& jobs) {
    Texts families, shared;
    for (const fs::path& file : ListFiles(folders.Source / "sounds", ".sounds")) {
        (file.filename().string().starts_with('_') ? shared : families)[file] = ReadFile(file);
    }
    for (const auto& [file, text] : families) {
        std::string input = text;
        // The shared texts are part of the job's input because the clips depend on their
        // instruments too.
        for (const auto& [sharedFile, sharedText] : shared) input += sharedText;
        const std::string name = AssetPath(file, folders.Source);
        // clang 14 captures no structured binding, so these two are named again.
        const auto run = [=, file = file, text = text] {
            // A map for each job lets two families use the same instrument name.
            Instruments instruments;
            // Files are read in path order, so a shared file can build on those before it. Sounds
            // in them are dropped.
            for (const auto& [sharedFile, sharedText] : shared) ReadRecipes(sharedFile, sharedText, instruments);
            std::vector<Asset> clips;
            for (const Recipe& recipe : ReadRecipes(file, text, instruments)) {
                clips.push_back(BakeSound(recipe, name, folders.Out));
            }
            return clips;
        };
        jobs.push_back({name, file, input, run});
    }
}

}  // namespace pelrook::bake
