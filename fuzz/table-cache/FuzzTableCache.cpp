// Reads a table cache as the boot does: the bundle's JSON, its version, and the sheets it holds. Input that starts
// like gzip is read as the table tools' packed master file instead.
#include <unistd.h>

#include <filesystem>

#include "Harness.h"
#include "app/dev/ConfigFileIO.h"
#include "common/config/ConfigsData.h"
#include "common/config/ConfigsManager.h"
#include "data/GameConfigs.h"
#include "engine/core/Clock.h"
#include "engine/platform/Files.h"

namespace pelrook {
namespace {

std::filesystem::path folder;

void ReadMaster(std::string_view bytes) {
    const ConfigFileIO tools(folder);
    if (!Files::Write(tools.MasterFile(), bytes)) std::abort();
    if (const std::optional<ConfigMaster> master = tools.ReadMasterFromDisk()) {
        GameConfigs configs(FromMasterConfig(*master));
    }
}

void ReadBundle(std::string_view text) {
    ConfigsManager::ParseVersion(text);
    const std::optional<ConfigsData> bundle = ConfigsData::FromJson(text);
    if (!bundle) return;
    // The cache is written back as it was read, so what is read must survive writing.
    if (ConfigsData::FromJson(bundle->ToJson()) != bundle) {
        std::fprintf(stderr, "The bundle changed on its way through the cache\n");
        std::abort();
    }
    ConfigsManager::ParseVersion(bundle->Text(ConfigType::Version));
    GameConfigs configs(*bundle);
}

}  // namespace
}  // namespace pelrook

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pelrook::Fuzz::FixTheClock();
    std::string name = (std::filesystem::temp_directory_path() / "pelrook-fuzz-XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    pelrook::folder = name;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelrook;
    const Fuzz::QuietLog quiet;
    const std::string_view input = Fuzz::Text(data, size);
    input.starts_with("\x1f\x8b") ? ReadMaster(input) : ReadBundle(input);
    return 0;
}
