// The old save format: texts by key, kept in the preferences with an integrity code. The profile does not use it.
#pragma once

#include <optional>
#include <string>

#include "common/utils/ComponentSingleton.h"

namespace pelrook {

// Stored data that fails its integrity check counts as empty.
class SaveFile : public ComponentSingleton<SaveFile> {
public:
    void SetData(const std::string& key, const std::string& text);
    void SaveString(const std::string& key, const std::string& text) { SetData(key, text); }

    // None when what is stored under the key is no text.
    std::optional<std::string> GetData(const std::string& key, const std::string& fallback) const;
    std::optional<std::string> LoadString(const std::string& key, const std::string& fallback) const {
        return GetData(key, fallback);
    }

    void SaveOnDisk();

    // Deletes every preference, not just its own.
    void Reset();

private:
    void Init() override;

    // Always the text of a JSON object.
    std::string _table = "{}";
};

}  // namespace pelrook
