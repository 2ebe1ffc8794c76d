#include "engine/core/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>

namespace pelrook {
namespace {

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonDepth, CountsOnlyTheBracketsOutsideStrings) {
    const std::string brackets(1000, '[');
    const struct {
        std::string Text;
        bool IsTooDeep;
    } cases[] = {
        {Nested(JsonDepth::Limit), false},
        {Nested(JsonDepth::Limit + 1), true},
        {"[\"" + brackets + "\"]", false},
        // An escaped quote does not end the string, an escaped backslash before the quote does.
        {"[\"\\\"" + brackets + "\"]", false},
        {"[\"\\\\\"" + brackets, true},
        // Closing brackets inside a closed string take nothing from the depth of what follows it.
        {"[\"" + std::string(200, ']') + "\"," + Nested(JsonDepth::Limit) + "]", true},
        {"\"" + brackets, false},
    };
    for (const auto& [text, isTooDeep] : cases) {
        if (isTooDeep) {
            EXPECT_THROW(JsonDepth::CheckDepth(text), JsonDepth::TooDeep) << text.substr(0, 12);
        } else {
            EXPECT_NO_THROW(JsonDepth::CheckDepth(text)) << text.substr(0, 12);
        }
    }
}

}  // namespace
}  // namespace pelrook
