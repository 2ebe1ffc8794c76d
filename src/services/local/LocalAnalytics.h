// Analytics that go no further than analytics.jsonl in the data folder, one JSON object to a line.
#pragma once

#include <cstdint>

#include "services/analytics/AnalyticsClient.h"

namespace pelrook {

class LocalAnalytics : public IAnalyticsClient {
public:
    // A file that has reached this size takes the place of analytics.old.jsonl.
    static constexpr uintmax_t MaxFileBytes = uintmax_t{256} * 1024;

    void CustomEvent(const std::string& name, const std::optional<AnalyticsParameters>& parameters) override;
    void Initialize(const std::string& build, const std::vector<std::string>& currencies,
                    const std::vector<std::string>& itemTypes) override;
    void ResourceEvent(ResourceFlow flow, const std::string& currency, int amount, const std::string& itemType,
                       const std::string& itemId) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& first, const std::string& second) override;
    void DesignEvent(const std::string& name, std::optional<float> value) override;
    void SetCrashMetadata(const std::string& key, const std::string& value) override;
};

}  // namespace pelrook
