// Reads a picture's file a few rows at a time, as a big picture is read over frames: whatever the bytes, each row is
// read within the picture's bounds, or the file is refused with a message.
#include <stdexcept>

#include "Harness.h"
#include "engine/render/textures/PngRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelrook;
    const Fuzz::QuietLog quiet;
    try {
        const std::unique_ptr<PngRows> rows = PngRows::Open(std::vector<uint8_t>(data, data + size), "fuzzed.png");
        if (!rows) return 0;
        // One row's bitmap, which each row is read into in turn, so that a picture as large as the reader allows
        // needs no more memory than its widest row.
        Bitmap row = Bitmap::Blank(rows->Width() + 2, 1);
        for (int y = 0; !rows->Read(row, 1, -y, 1); ++y) {
        }
    } catch (const std::runtime_error&) {
        // Refused, with a message: as it should be.
    }
    return 0;
}
