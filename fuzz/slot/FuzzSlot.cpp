// Reads the bytes of a saved-game slot, and the packing and digests of the older save formats. The first line of the
// input is the key of the digests.
#include "Harness.h"
#include "app/dev/FileCompression.h"
#include "app/dev/Hashing.h"
#include "services/games/SlotFormat.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelrook;
    const Fuzz::QuietLog quiet;
    const std::string_view bytes = Fuzz::Text(data, size);

    if (const std::optional<std::string> json = SlotFormat::BinaryToJson(bytes)) {
        if (!json->empty() && SlotFormat::BinaryToJson(SlotFormat::JsonToBinary(*json)) != json) {
            Fail("A slot's profile changed when it was written again");
        }
    }
    if (SlotFormat::BinaryToJson(SlotFormat::JsonToBinary(bytes)) != bytes) Fail("A profile did not survive its slot");

    FileCompression::Decompress(bytes);

    std::string_view text = bytes;
    const std::string_view key = Fuzz::TakeLine(text);
    Hashing::ComputeHash(key, text);
    Hashing::HmacSha1(key, text);
    return 0;
}
