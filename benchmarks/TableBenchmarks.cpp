// What the boot spends on the tables: reading the built-in bundle and parsing every sheet, and auditing a bundle
// that a folder, the cache or a download offers.
#include <benchmark/benchmark.h>

#include "common/config/ConfigLoader.h"
#include "data/GameConfigs.h"
#include "data/TablesAudit.h"
#include "engine/Engine.h"

namespace pelrook {
namespace {

void LoadAllTables(benchmark::State& state) {
    const auto dataFolder = std::filesystem::temp_directory_path() / "pelrook-bench-tables";
    {
        const Engine engine({.DataFolder = dataFolder});
        for (auto _ : state) {
            const GameConfigs configs(ConfigLoader::LoadFromDisk(TablesAudit::WhatStopsTheGame).value());
            benchmark::DoNotOptimize(configs.Rewards.GetConfigCount());
        }
    }
    std::filesystem::remove_all(dataFolder);
}

void AuditTables(benchmark::State& state) {
    const auto dataFolder = std::filesystem::temp_directory_path() / "pelrook-bench-audit";
    {
        const Engine engine({.DataFolder = dataFolder});
        const ConfigsData bundle = ConfigLoader::LoadFromDisk(TablesAudit::WhatStopsTheGame).value();
        for (auto _ : state) benchmark::DoNotOptimize(TablesAudit::WhatStopsTheGame(bundle).size());
    }
    std::filesystem::remove_all(dataFolder);
}

BENCHMARK(LoadAllTables)->Unit(benchmark::kMillisecond);
BENCHMARK(AuditTables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelrook
