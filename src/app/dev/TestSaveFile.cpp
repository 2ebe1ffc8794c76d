/*
 * Writes the record as a JSON object with one member and reads it back. Reading checks the text
 * from the outside in, and the first check that fails ends it with no record and a reason of its
 * own.
 */
#include "app/dev/TestSaveFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"

namespace pelrook {
namespace {

constexpr const char* TimePlayedKey = "TimePlayed";

std::optional<TestSaveFile> Fail(std::string* problem, std::string reason) {
    if (problem) *problem = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string TestSaveFile::ToJson() const {
    return nlohmann::json{{TimePlayedKey, TimePlayed}}.dump();
}

std::optional<TestSaveFile> TestSaveFile::Parse(const std::string& json, std::string* problem) {
    const nlohmann::json parsed = JsonDepth::ParseOrDiscarded<nlohmann::json>(json);
    if (parsed.is_discarded()) return Fail(problem, "it is not JSON");
    if (!parsed.is_object() || !parsed.contains(TimePlayedKey)) return Fail(problem, "it has no TimePlayed");
    const nlohmann::json& time = parsed.at(TimePlayedKey);
    if (!time.is_number()) return Fail(problem, "its TimePlayed is no number");
    const auto seconds = time.get<float>();
    // Checked as a float, because 1e39 is a valid JSON number but lies beyond a float's range.
    // Zero passes.
    if (!std::isfinite(seconds) || seconds < 0) return Fail(problem, "its TimePlayed is out of range");
    return TestSaveFile{seconds};
}

}  // namespace pelrook
