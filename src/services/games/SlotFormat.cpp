#include "services/games/SlotFormat.h"

#include <cstdint>

namespace pelrook::SlotFormat {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view Opening =
    "\x00"              // The stream header,
    "\x01\x00\x00\x00"  // with its root object's id,
    "\xff\xff\xff\xff"  // its own id
    "\x01\x00\x00\x00"  // and the version, 1.0.
    "\x00\x00\x00\x00"
    "\x06"  // A string, and its id.
    "\x01\x00\x00\x00"sv;
constexpr char EndRecord = 0x0b;

// A length is written seven bits to a byte, lowest first, with the top bit set on all but the last.
constexpr int LengthBits = 7;
constexpr unsigned MoreFollows = 0x80;
constexpr int MostLengthBytes = 5;

std::optional<uint64_t> TakeLength(std::string_view& bytes) {
    uint64_t length = 0;
    for (int index = 0; index < MostLengthBytes && !bytes.empty(); ++index) {
        const uint64_t byte = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        length |= byte % MoreFollows << index * LengthBits;
        if (byte < MoreFollows) return length;
    }
    return std::nullopt;
}

}  // namespace

std::string JsonToBinary(std::string_view json) {
    std::string bytes(Opening);
    size_t length = json.size();
    for (; length >= MoreFollows; length >>= LengthBits) bytes += static_cast<char>(length | MoreFollows);
    bytes += static_cast<char>(length);
    return bytes.append(json) + EndRecord;
}

std::optional<std::string> BinaryToJson(std::string_view bytes) {
    if (bytes.empty()) return "";
    if (!bytes.starts_with(Opening)) return std::nullopt;
    bytes.remove_prefix(Opening.size());
    const std::optional<uint64_t> length = TakeLength(bytes);
    if (!length || *length >= bytes.size() || bytes[*length] != EndRecord) return std::nullopt;
    return std::string(bytes.substr(0, *length));
}

}  // namespace pelrook::SlotFormat
