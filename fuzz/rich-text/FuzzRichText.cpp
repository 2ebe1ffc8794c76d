// Reads rich text as the text renderer does: tags, sizes, colours, inline pictures and broken UTF-8.
#include <cmath>

#include "Harness.h"
#include "engine/text/Markup.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Any text with its broken sequences replaced decodes to the same characters again.
void CheckUtf8(std::string_view text) {
    const std::u32string codes = pelrook::DecodeUtf8(text);
    if (pelrook::DecodeUtf8(pelrook::EncodeUtf8(codes)) != codes) Fail("Decoded text did not survive encoding");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelrook;
    const Fuzz::QuietLog quiet;
    const std::string_view text = Fuzz::Text(data, size);
    for (const float baseSize : {36.0f, 0.0f}) {
        for (const StyledCharacter& character : ParseMarkup(text, baseSize)) {
            if (!std::isfinite(character.Size) || character.Size < 0) Fail("A character has no usable size");
        }
    }
    const std::string plain = StripMarkup(text);
    CheckUtf8(text);
    CheckUtf8(plain);
    return 0;
}
