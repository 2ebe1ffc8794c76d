#include "engine/core/JsonDepth.h"

namespace pelrook::JsonDepth {

void CheckDepth(std::string_view text) {
    int depth = 0;
    bool isInString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (isInString) {
            if (c == '\\') {
                ++at;
            } else if (c == '"') {
                isInString = false;
            }
        } else if (c == '"') {
            isInString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > Limit) throw TooDeep();
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace pelrook::JsonDepth
