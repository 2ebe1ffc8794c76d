/*
 * Walks the text's brackets and throws at the first one past the limit, the 129th open at once.
 */
#include "engine/core/JsonDepth.h"

#include "engine/core/JsonBrackets.h"

namespace pelrook::JsonDepth {

void CheckDepth(std::string_view text) {
    JsonBrackets walk(text, 0);
    while (walk.Next()) {
        if (walk.Depth() > Limit) throw TooDeep();
    }
}

}  // namespace pelrook::JsonDepth
