/*
 * Packs and unpacks whole texts in memory: Compress and Decompress each set up a zlib stream and
 * hand it to Pump, which runs it and frees it.
 */
#include "app/dev/FileCompression.h"

#define ZLIB_CONST
#include <zlib.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace pelrook::FileCompression {
namespace {

// zlib's way to ask for gzip, whose header it writes with no modification time.
constexpr int GzipWindowBits = MAX_WBITS + 16;

// Runs the whole input through a stream that has been set up, and ends the stream.
std::optional<std::string> Pump(z_stream& stream, std::string_view input, int (*step)(z_stream*, int), int flush,
                                int (*end)(z_stream*)) {
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    int status = Z_OK;
    // Each step fills at most one block, so 2500 bytes of output come as 1024, 1024 and 452. zlib
    // returns Z_OK while there is more to do. Input that is cut short ends in Z_BUF_ERROR once no
    // progress is possible, so the loop stops and the result is none.
    while (status == Z_OK) {
        Bytef block[1024];
        stream.next_out = block;
        stream.avail_out = sizeof block;
        status = step(&stream, flush);
        output.append(block, stream.next_out);
    }
    // Reached whatever the status, so the memory that zlib took at the set-up is released after a
    // failure too.
    end(&stream);
    return status == Z_STREAM_END ? std::optional(output) : std::nullopt;
}

std::optional<std::string> Compress(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GzipWindowBits, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return std::nullopt;
    return Pump(stream, text, deflate, Z_FINISH, deflateEnd);
}

}  // namespace

bool CompressToFile(const std::filesystem::path& file, std::string_view text) {
    const std::optional<std::string> bytes = Compress(text);
    if (!bytes) Log::Warning("Cannot compress {}", file.string());
    // The file is touched only after the whole text has been compressed.
    return bytes && Files::Write(file, *bytes);
}

std::optional<std::string> Decompress(std::string_view bytes) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return std::nullopt;
    return Pump(stream, bytes, inflate, Z_NO_FLUSH, inflateEnd);
}

}  // namespace pelrook::FileCompression
