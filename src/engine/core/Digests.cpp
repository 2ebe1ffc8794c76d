/*
 * Computes MD5, SHA-1 and a keyed digest built on SHA-1. ForEachBlock cuts and pads the message
 * and hands each block to a lambda, which mixes it into a few running state words; after the last
 * block those words are written out as bytes. MD5 is little-endian throughout and SHA-1
 * big-endian: in the words read, the length and the output. Nothing is kept between calls.
 */
#include "engine/core/Digests.h"

#include <algorithm>
#include <bit>
#include <string>

namespace pelrook::Digests {
namespace {

constexpr size_t BlockSize = 64;
using Block = std::array<uint8_t, BlockSize>;

// Built from shifts, so the result does not depend on the machine's byte order or the pointer's
// alignment. Each byte is widened first, since a plain uint8_t would be promoted to signed int
// before the shift.
uint32_t LittleEndianWord(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint32_t BigEndianWord(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

// Both digests read the message in blocks of 64 bytes, the last ones padded with a one bit, zeros and the message's
// length in bits: MD5 writes that length least significant byte first, SHA-1 most significant first.
template <typename Compress>
void ForEachBlock(std::string_view bytes, bool bigEndianLength, Compress compress) {
    Block block;
    // For 120 bytes, whole is 64 and rest is 56. An empty message has no whole block and still
    // gets one padded block.
    const size_t whole = bytes.size() - bytes.size() % BlockSize;
    for (size_t at = 0; at < whole; at += BlockSize) {
        std::copy_n(bytes.data() + at, BlockSize, block.begin());
        compress(block);
    }
    const size_t rest = bytes.size() - whole;
    block.fill(0);
    std::copy_n(bytes.data() + whole, rest, block.begin());
    block[rest] = 0x80;
    // The last 8 bytes are kept for the length. With rest at 55 the 0x80 lands on byte 55 and the
    // length still fits; from 56 on, this block goes out without a length and a block of zeros
    // carries it.
    if (rest >= BlockSize - 8) {
        compress(block);
        block.fill(0);
    }
    const uint64_t bits = uint64_t(bytes.size()) * 8;
    for (size_t i = 0; i < 8; ++i) {
        // A 3-byte message has 24 bits: the byte 24 is written at index 56 for MD5 and at index 63
        // for SHA-1.
        const size_t shift = bigEndianLength ? 56 - 8 * i : 8 * i;
        block[BlockSize - 8 + i] = uint8_t(bits >> shift);
    }
    compress(block);
}

constexpr std::array<uint32_t, 64> Md5Sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// The left rotations of each round's four steps.
constexpr std::array<std::array<int, 4>, 4> Md5Shifts = {
    {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}}};

}  // namespace

std::array<uint8_t, 16> Md5(std::string_view bytes) {
    std::array<uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    ForEachBlock(bytes, false, [&](const Block& block) {
        std::array<uint32_t, 16> words;
        for (size_t i = 0; i < 16; ++i) words[i] = LittleEndianWord(&block[4 * i]);
        // These are copies, so state keeps the values from before the block for the addition after
        // the loop.
        auto [a, b, c, d] = state;
        for (uint32_t i = 0; i < 64; ++i) {
            const uint32_t round = i / 16;
            uint32_t mixed = 0, word = 0;
            // Each round reads all 16 words once, in its own order: round 1 starts with words 1, 6
            // and 11, round 2 with 5, 8 and 11, round 3 with 0, 7 and 14.
            switch (round) {
                case 0: mixed = (b & c) | (~b & d), word = i; break;
                case 1: mixed = (d & b) | (~d & c), word = (5 * i + 1) % 16; break;
                case 2: mixed = b ^ c ^ d, word = (3 * i + 5) % 16; break;
                default: mixed = c ^ (b | ~d), word = (7 * i) % 16; break;
            }
            // Must be taken before the shuffle below, which overwrites a. Unsigned arithmetic
            // wraps modulo 2^32, as the algorithm requires.
            const uint32_t sum = a + mixed + Md5Sines[i] + words[word];
            a = d, d = c, c = b;
            // b still holds its old value here, already copied to c, so the new b is the old one
            // plus the rotated sum.
            b += std::rotl(sum, Md5Shifts[round][i % 4]);
        }
        state[0] += a, state[1] += b, state[2] += c, state[3] += d;
    });
    std::array<uint8_t, 16> digest;
    // Lowest byte of each word first: digest[5] is bits 8 to 15 of state[1].
    for (size_t i = 0; i < digest.size(); ++i) digest[i] = uint8_t(state[i / 4] >> (8 * (i % 4)));
    return digest;
}

std::array<uint8_t, 20> Sha1(std::string_view bytes) {
    std::array<uint32_t, 5> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    ForEachBlock(bytes, true, [&](const Block& block) {
        std::array<uint32_t, 80> words;
        for (size_t i = 0; i < 16; ++i) words[i] = BigEndianWord(&block[4 * i]);
        // Stretches the block's 16 words to 80, each made from earlier ones, so the loop must run
        // upwards. Word 16 comes from words 13, 8, 2 and 0.
        for (size_t i = 16; i < 80; ++i) {
            words[i] = std::rotl(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
        }
        auto [a, b, c, d, e] = state;
        for (size_t i = 0; i < 80; ++i) {
            uint32_t mixed = 0, constant = 0;
            if (i < 20) {
                mixed = (b & c) | (~b & d), constant = 0x5a827999;
            } else if (i < 40) {
                mixed = b ^ c ^ d, constant = 0x6ed9eba1;
            } else if (i < 60) {
                mixed = (b & c) | (b & d) | (c & d), constant = 0x8f1bbcdc;
            } else {
                mixed = b ^ c ^ d, constant = 0xca62c1d6;
            }
            const uint32_t next = std::rotl(a, 5) + mixed + e + constant + words[i];
            // Assigned from e back to a, so that each variable is read before it is overwritten;
            // next was computed from the old values.
            e = d, d = c, c = std::rotl(b, 30), b = a, a = next;
        }
        state[0] += a, state[1] += b, state[2] += c, state[3] += d, state[4] += e;
    });
    std::array<uint8_t, 20> digest;
    // Highest byte of each word first: digest[5] is bits 16 to 23 of state[1].
    for (size_t i = 0; i < digest.size(); ++i) digest[i] = uint8_t(state[i / 4] >> (24 - 8 * (i % 4)));
    return digest;
}

std::array<uint8_t, 20> HmacSha1(std::string_view key, std::string_view text) {
    // A key longer than a block is first digested to a key of its own.
    std::array<uint8_t, BlockSize> padded{};
    // A 64-byte key is used as it is; a 65-byte key becomes 20 digest bytes and 44 zeros. Shorter
    // keys are filled up with zeros too.
    if (key.size() > BlockSize) {
        const std::array<uint8_t, 20> digest = Sha1(key);
        std::copy(digest.begin(), digest.end(), padded.begin());
    } else {
        std::copy(key.begin(), key.end(), padded.begin());
    }
    std::string inner(BlockSize, '\0'), outer(BlockSize, '\0');
    for (size_t i = 0; i < BlockSize; ++i) {
        inner[i] = char(padded[i] ^ 0x36);
        outer[i] = char(padded[i] ^ 0x5c);
    }
    // The inner digest covers the 64 masked key bytes and then the text; the outer one covers 64
    // differently masked bytes and these 20, so 84 in all.
    const std::array<uint8_t, 20> innerDigest = Sha1(inner.append(text));
    outer.append(innerDigest.begin(), innerDigest.end());
    return Sha1(outer);
}

}  // namespace pelrook::Digests
