// What the boot spends on the tables: reading the built-in bundle and parsing every sheet.
#include <benchmark/benchmark.h>

#include "data/GameConfigs.h"
#include "engine/Engine.h"
#include "shell/config/ConfigLoader.h"

namespace pelrook {
namespace {

void LoadAllTables(benchmark::State& state) {
    const auto dataFolder = std::filesystem::temp_directory_path() / "pelrook-bench-tables";
    {
        const Engine engine({.DataFolder = dataFolder});
        for (auto _ : state) {
            const GameConfigs configs(ConfigLoader::LoadFromDisk().value());
            benchmark::DoNotOptimize(configs.Rewards.GetConfigCount());
        }
    }
    std::filesystem::remove_all(dataFolder);
}

BENCHMARK(LoadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelrook
