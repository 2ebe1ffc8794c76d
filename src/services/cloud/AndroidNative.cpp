#include "services/cloud/AndroidNative.h"

#include <fmt/format.h>

#include "engine/core/Digests.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Files.h"

namespace pelrook::AndroidNative {
namespace {

// A file and no preference, so that it outlasts a reset as a machine's own id does.
std::string InstallationId() {
    const std::filesystem::path file = Files::DataFolder() / "installation-id";
    std::string id = Files::Read(file).value_or("");
    if (!id.empty()) return id;
    id = fmt::format("{:016x}", Random::Cosmetic().Bits());
    return Files::Write(file, id) ? id : "";
}

}  // namespace

std::string GetDeviceId(const std::string& machineId) {
    std::string digest = GetMd5Hash(machineId.empty() ? InstallationId() : machineId);
    if (digest.empty()) Log::Warning("AndroidNative GetDeviceID failed!");
    return digest;
}

std::string GetMd5Hash(std::string_view input) {
    if (input.empty()) return "";
    return fmt::format("{:02x}", fmt::join(Digests::Md5(input), ""));
}

}  // namespace pelrook::AndroidNative
