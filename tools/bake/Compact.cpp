#include "bake/Compact.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "bake/Fonts.h"
#include "bake/Image.h"
#include "bake/Ledger.h"
#include "bake/Process.h"
#include "bake/Text.h"
#include "bake/audio/Wave.h"

namespace pelrook::bake {
namespace {

using Json = nlohmann::ordered_json;

// pngquant's own scale: below the lower bound a picture keeps all its colours. The art is drawn in flat fills with
// smooth edges, which lose nothing seen at 95 and take fewer colours there; a large picture (a world's background or
// map, a page of the story, the loading screen) spreads gradients across the screen, where fewer colours would show as
// bands, and it is held to 100. None is dithered: dithering adds a grain that the eye does not miss and that compresses
// poorly, and a world's pictures come a quarter smaller without it.
constexpr const char* QuantisedQuality = "--quality=80-95";
constexpr const char* LargeQuantisedQuality = "--quality=80-100";
constexpr int LargePictureTexels = 512 * 512;
constexpr int QualityTooLow = 99;

constexpr uintmax_t SmallestEncodedClip = 16 * 1024;

// Music and the ambiances' beds last 5 s or more and play under everything else; their Vorbis can be leaner than the
// effects', whose sharp starts a lower quality would smear. At this quality the encoder keeps what lies below 16 kHz,
// where the tunes have little above, 80 dB under their loudest.
constexpr double LongClipSeconds = 5;
constexpr double LongClipQuality = 0.1;

// Raise this whenever the compact set comes to be made differently from the same baked files.
constexpr int CompactVersion = 2;

// What the job's result depends on: the baked file, which the baker rewrites only when its bytes change.
std::string Stamp(const fs::path& file) {
    return fmt::format("{} {} {}", CompactVersion, fs::file_size(file),
                       fs::last_write_time(file).time_since_epoch().count());
}

// Vorbis's headers alone take some 4 KB, so that the shortest sounds are smaller as they are.
bool IsWorthEncoding(const fs::path& clip) {
    return fs::file_size(clip) >= SmallestEncodedClip;
}

Asset CompactAsset(const fs::path& baked, Asset asset) {
    if (asset.Section == "clips" && IsWorthEncoding(baked / asset.File)) {
        asset.File = fs::path(asset.File).replace_extension(".ogg").generic_string();
    }
    return asset;
}

void ShrinkPicture(const Asset& sprite, const fs::path& from, const fs::path& to) {
    Image image = Image::ReadPng(from);
    const Json entry = Json::parse("{" + sprite.Details + "}");
    const std::vector<float> content = entry.at("content").get<std::vector<float>>();
    const auto side = [&](float units, int texels) {
        return std::min(texels, static_cast<int>(std::ceil(units * MostDrawnScale)));
    };
    // A sliced sprite's borders are drawn at their own size whatever it is stretched to, so it keeps its texels.
    if (!entry.contains("slice"))
        image = image.Shrunk(side(content[2], image.Width()), side(content[3], image.Height()));

    const ScratchFolder scratch;
    WriteFile(scratch / "full.png", image.EncodePng());
    const bool isLarge = image.Width() * image.Height() >= LargePictureTexels;
    std::string printed;
    const int status =
        RunProgramForStatus({"pngquant", isLarge ? LargeQuantisedQuality : QuantisedQuality, "--nofs", "--speed=1",
                             "--strip", "--force", "--output", scratch / "quantised.png", "--", scratch / "full.png"},
                            {from}, printed);
    if (status != 0 && status != QualityTooLow) {
        throw SourceError({from},
                          "pngquant failed: " + (printed.empty() ? "no message" : Split(printed, "\n").front()));
    }
    // zopfli packs the same texels, every one of them, some 7 % tighter than pngquant's own compression.
    const fs::path packed = scratch / (status == 0 ? "quantised.png" : "full.png");
    RunProgram({"zopflipng", "-y", packed, scratch / "packed.png"}, {from});
    WriteFile(to, ReadFile(scratch / "packed.png"));
}

// A clip that comes back longer or shorter would leave a gap or a pile-up where its loop meets itself.
void EncodeClip(const fs::path& from, const fs::path& to) {
    const Wave wave = Wave::Read(from);
    const ScratchFolder scratch;
    wave.Write(scratch / "clip.ogg", wave.Seconds() >= LongClipSeconds ? LongClipQuality : VorbisQuality);
    const Wave back = Wave::Read(scratch / "clip.ogg");
    if (back.Frames() != wave.Frames()) {
        throw SourceError({from}, fmt::format("{} frames came back as {}", wave.Frames(), back.Frames()));
    }
    WriteFile(to, ReadFile(scratch / "clip.ogg"));
}

}  // namespace

void PlanCompact(const Folders& folders, const std::vector<fs::path>& sources, Jobs& jobs) {
    // The ledger, unlike the index, names every file that the baker made, the settings among them. Each of its jobs is
    // one here, under the same name, so that the index lists everything in the same order: the draw order of pictures
    // at one depth follows it.
    const Ledger ledger = ReadLedger(folders.Source);
    if (ledger.empty()) throw SourceError({folders.Source}, "this is no baked folder");
    // A font is cut again whenever the texts come to show a character that they did not.
    const std::u32string characters = ShownCharacters(folders.Source, sources);
    const std::string shown(reinterpret_cast<const char*>(characters.data()), characters.size() * sizeof(char32_t));
    for (const auto& [name, record] : ledger) {
        if (record.Digest == 0) throw SourceError({folders.Source}, name + " is not baked yet");
        std::vector<Asset> made;
        std::string input;
        for (const Asset& asset : record.Assets) {
            made.push_back(CompactAsset(folders.Source, asset));
            input += Stamp(folders.Source / asset.File) + asset.Details + "\n";
            if (IsFont(asset.File)) input += shown;
        }
        jobs.push_back({name, folders.Source / name, input, [=, record = record] {
                            // A file of templates holds many.
                            std::set<std::string> done;
                            for (size_t i = 0; i < made.size(); ++i) {
                                const std::string& file = record.Assets[i].File;
                                if (!done.insert(file).second) continue;
                                const fs::path from = folders.Source / file, to = folders.Out / made[i].File;
                                if (made[i].Section == "sprites") {
                                    ShrinkPicture(made[i], from, to);
                                } else if (IsFont(file)) {
                                    CutFont(from, to, characters);
                                } else if (made[i].File != file) {
                                    EncodeClip(from, to);
                                } else {
                                    WriteFile(to, ReadFile(from));
                                }
                            }
                            return made;
                        }});
    }
    // Music and sounds are the slowest, and come first so that no thread is left with one at the end.
    std::ranges::stable_partition(jobs, [](const Job& job) { return !job.Name.starts_with("art/"); });
}

}  // namespace pelrook::bake
