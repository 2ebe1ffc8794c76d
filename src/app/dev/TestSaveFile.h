// The record that the saved-game test bench stores in place of a profile: how long the bench has been shown. Its JSON
// is an object with that one member, {"TimePlayed": 12.5}.
#pragma once

#include <optional>
#include <string>

namespace pelrook {

struct TestSaveFile {
    // Seconds.
    float TimePlayed = 0;

    std::string ToJson() const;

    // None for a text that is no such object, or whose time is negative or not a number; the problem says why.
    static std::optional<TestSaveFile> Parse(const std::string& json, std::string* problem = nullptr);
};

}  // namespace pelrook
