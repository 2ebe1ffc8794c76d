/*
 * Compares MD5, SHA-1 and HMAC-SHA1 with known digests, written as hexadecimal text. The texts are
 * chosen by their length, as these hashes work on blocks of 64 bytes and add a mark and the length
 * at the end.
 */
#include "engine/core/Digests.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace pelrook {
namespace {

// Writes two digits for each byte, with a leading zero where needed, so that the text has a fixed
// length and can be compared as a whole.
template <size_t Size>
std::string Hex(const std::array<uint8_t, Size>& digest) {
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string Repeated(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// The published test suites. Their longer texts leave too little room in their last block for the length, or fill
// whole blocks before it.
TEST(Digests, Md5MatchesItsPublishedSuite) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {Repeated("1234567890", 8), "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(Hex(Digests::Md5(text)), digest) << text;
}

TEST(Digests, Sha1MatchesItsPublishedSuite) {
    // The third text has 56 bytes. With one byte for the mark and eight for the length that makes
    // 65, so a second block is needed. The million letters fill exactly 15625 blocks, and the
    // padding gets a block of its own.
    const std::pair<std::string, std::string> cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1'000'000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    // The name of a failed case is cut short, or the last one would print a million letters.
    for (const auto& [text, digest] : cases) EXPECT_EQ(Hex(Digests::Sha1(text)), digest) << text.substr(0, 60);
}

TEST(Digests, HmacSha1MatchesItsPublishedSuite) {
    std::string counting;
    for (char byte = 1; byte <= 25; ++byte) counting += byte;
    // A key of 80 bytes is longer than a block, so HMAC has to hash it first and use the digest as
    // the key.
    const std::string longKey(80, '\xaa');
    const struct {
        std::string Key, Text, Digest;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {counting, std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {longKey, "Test Using Larger Than Block-Size Key - Hash Key First", "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {longKey, "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const auto& [key, text, digest] : cases) EXPECT_EQ(Hex(Digests::HmacSha1(key, text)), digest) << text;
}

}  // namespace
}  // namespace pelrook
