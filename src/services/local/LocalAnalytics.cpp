#include "services/local/LocalAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "services/local/ProviderLine.h"

namespace pelrook {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Nothing answers a report, so under any fault it is simply lost.
void Record(Json report) {
    if (!ProviderLine("Analytics").Has(ProviderFault::None)) return;
    report["time"] = Clock::NowUtc().ToString() + "Z";
    const fs::path file = Files::DataFolder() / "analytics.jsonl";
    std::error_code error;
    if (fs::file_size(file, error) >= LocalAnalytics::MaxFileBytes && !error) {
        fs::rename(file, Files::DataFolder() / "analytics.old.jsonl", error);
        if (error) return Log::Info("Cannot retire {}: {}", file.string(), error.message());
    }
    std::ofstream output(file, std::ios::app);
    output << report.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    if (!output) return Log::Info("Cannot write {}", file.string());
    Files::Keep();
}

}  // namespace

void LocalAnalytics::CustomEvent(const std::string& name, const std::optional<AnalyticsParameters>& parameters) {
    Json values;
    if (parameters) {
        values = Json::object();
        for (const auto& [key, value] : *parameters)
            values[key] = std::visit([](auto held) { return Json(held); }, value);
    }
    Record({{"kind", "custom"}, {"name", name}, {"parameters", values}});
}

void LocalAnalytics::Initialize(const std::string& build, const std::vector<std::string>& currencies,
                                const std::vector<std::string>& itemTypes) {
    Record({{"kind", "session"}, {"build", build}, {"currencies", currencies}, {"itemTypes", itemTypes}});
}

void LocalAnalytics::ResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                   const std::string& itemType, const std::string& itemId) {
    Record({{"kind", "resource"},
            {"flow", ToString(flow)},
            {"currency", currency},
            {"amount", amount},
            {"itemType", itemType},
            {"itemId", itemId}});
}

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& first, const std::string& second) {
    Record({{"kind", "progression"}, {"status", ToString(status)}, {"first", first}, {"second", second}});
}

void LocalAnalytics::DesignEvent(const std::string& name, std::optional<float> value) {
    Record({{"kind", "design"}, {"name", name}, {"value", value ? Json(*value) : Json()}});
}

void LocalAnalytics::SetCrashMetadata(const std::string& key, const std::string& value) {
    Record({{"kind", "metadata"}, {"key", key}, {"value", value}});
}

}  // namespace pelrook
