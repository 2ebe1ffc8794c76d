/*
 * Builds PNG files byte by byte and checks that reading them a few rows at a time gives the same
 * pixels as loading them whole. The fixture writes a file from seeded random bytes; the tests then
 * read it both ways, or damage it first and look at the error. Opening gives null for a kind that
 * is left to the whole reading, and throws for a broken or lost file.
 */
#include "engine/render/textures/PngRows.h"

#include <zlib.h>

#include <fstream>
#include <random>

#include "support/EngineTest.h"

namespace pelrook {
namespace {

class PngRowsTest : public EngineTest {
protected:
    struct Kind {
        const char* Name;
        int ColorType;
        int Depth;
        bool IsInterlaced = false;
    };

    // A file of random rows, each with a random filter, and a full palette with some entries part transparent:
    // whatever the bytes, every reader must make the same pixels of them. An interlaced one is only its header's.
    std::filesystem::path Write(const Kind& kind, int width, int height) {
        const int channels = kind.ColorType == 3 ? 1 : kind.ColorType == 4 ? 2 : kind.ColorType == 6 ? 4 : 3;
        // Rounded up to whole bytes, as several small pixels share one: 131 pixels of 1 bit take
        // (131 + 7) / 8 = 17.
        const size_t rowBytes = (static_cast<size_t>(width) * channels * kind.Depth + 7) / 8;
        std::vector<uint8_t> raw;
        for (int y = 0; y < height; ++y) {
            raw.push_back(static_cast<uint8_t>(_random() % 5));
            for (size_t i = 0; i < rowBytes; ++i) raw.push_back(static_cast<uint8_t>(_random()));
        }
        std::vector<uint8_t> compressed(compressBound(raw.size()));
        uLongf size = compressed.size();
        EXPECT_EQ(compress2(compressed.data(), &size, raw.data(), raw.size(), 9), Z_OK);
        compressed.resize(size);

        std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        const auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
            for (const int shift : {24, 16, 8, 0}) file.push_back(static_cast<uint8_t>(data.size() >> shift));
            // The checksum covers the type and the data but not the length, so it starts here.
            const size_t start = file.size();
            file.insert(file.end(), type, type + 4);
            file.insert(file.end(), data.begin(), data.end());
            const uLong crc = crc32(0, &file[start], static_cast<uInt>(file.size() - start));
            for (const int shift : {24, 16, 8, 0}) file.push_back(static_cast<uint8_t>(crc >> shift));
        };
        std::vector<uint8_t> header;
        for (const int side : {width, height}) {
            for (const int shift : {24, 16, 8, 0}) header.push_back(static_cast<uint8_t>(side >> shift));
        }
        header.insert(header.end(), {static_cast<uint8_t>(kind.Depth), static_cast<uint8_t>(kind.ColorType), 0, 0,
                                     static_cast<uint8_t>(kind.IsInterlaced)});
        chunk("IHDR", header);
        if (kind.ColorType == 3) {
            const int entries = 1 << kind.Depth;
            std::vector<uint8_t> palette(3 * entries);
            for (uint8_t& value : palette) value = static_cast<uint8_t>(_random());
            chunk("PLTE", palette);
            // Entries past the end of this list count as opaque: 256 colours get 128 alphas, 4 get
            // these three. A palette of two gets none, as three alphas would be more than it has
            // entries.
            std::vector<uint8_t> alphas{0, 255, 128};
            for (int i = 3; i < entries / 2; ++i) alphas.push_back(static_cast<uint8_t>(_random()));
            if (entries > 2) chunk("tRNS", alphas);
        }
        // Cut at 1000 bytes, so a longer stream runs on from chunk to chunk wherever the cut
        // falls.
        for (size_t at = 0; at < compressed.size(); at += 1000) {
            chunk("IDAT", {compressed.begin() + static_cast<ptrdiff_t>(at),
                           compressed.begin() + static_cast<ptrdiff_t>(std::min(at + 1000, compressed.size()))});
        }
        chunk("IEND", {});
        const std::filesystem::path path = DataFolder / fmt::format("{}.png", kind.Name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
        return path;
    }

private:
    // The fixed seed gives the same files on every run.
    std::mt19937 _random{11};
};

// Read a few rows at a time, the files that the baker writes give the pixels that the whole reading gives; the rest
// are left to it.
TEST_F(PngRowsTest, ReadsRowsAsTheWholeReadingDoesAndLeavesItOtherKinds) {
    const std::vector<std::pair<Kind, bool>> kinds{
        {{"palette8", 3, 8}, true}, {{"palette4", 3, 4}, true},  {{"palette2", 3, 2}, true},
        {{"palette1", 3, 1}, true}, {{"greyAlpha", 4, 8}, true}, {{"colorAlpha", 6, 8}, true},
        {{"color", 2, 8}, false},   {{"deep", 6, 16}, false},    {{"interlaced", 6, 8, true}, false},
    };
    for (const auto& [kind, isReadInRows] : kinds) {
        SCOPED_TRACE(kind.Name);
        // A width of 131 leaves the last byte of a row partly used at 1, 2 and 4 bits.
        const std::filesystem::path file = Write(kind, 131, 67);
        const std::unique_ptr<PngRows> rows = PngRows::Open(file);
        ASSERT_EQ(rows != nullptr, isReadInRows);
        if (!rows) continue;
        const Bitmap whole = Bitmap::Load(file);

        // Larger than the picture, which goes in at 2, 1, so the comparison also catches pixels
        // written outside its place.
        Bitmap read = Bitmap::Blank(rows->Width() + 3, rows->Height() + 1);
        int slices = 1;
        // Read gives true with the last rows, and the loop does not count that call, so slices
        // starts at 1: 13 calls of 5 rows make 65, and the 14th takes the other 2.
        for (; !rows->Read(read, 2, 1, 5); ++slices) {
        }
        EXPECT_EQ(slices, 14);
        const Bitmap inside = [&] {
            Bitmap bitmap = Bitmap::Blank(whole.Width + 3, whole.Height + 1);
            for (int y = 0; y < whole.Height; ++y)
                std::ranges::copy_n(&whole.At(0, y), whole.Width, &bitmap.At(2, y + 1));
            return bitmap;
        }();
        EXPECT_TRUE(read.Pixels == inside.Pixels);
    }
}

// A damaged file is reported as the whole reading reports one, with its name.
TEST_F(PngRowsTest, ABrokenFileIsReportedAndOneOfAnotherFormatIsLeftToTheWholeReading) {
    const std::filesystem::path file = Write({"broken", 6, 8}, 40, 40);
    const auto damage = [&](std::streamoff at, int bytes) {
        // Opened for both in and out, as out alone would empty the file. The stream closes with
        // the lambda, so the bytes are written before the next Open.
        std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
        stream.seekp(at);
        stream.write("\xff\xff\xff\xff\xff\xff\xff\xff", bytes);
    };
    // The signature takes 8 bytes and the header chunk 25, so byte 60 is in the data of the first
    // IDAT, which starts at 41.
    damage(60, 8);
    EXPECT_THAT([&] { PngRows::Open(file); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("broken.png: it is damaged")));
    // Byte 8 starts the header chunk's length: 0xffffffff asks for more than the file has.
    damage(8, 4);
    EXPECT_THAT([&] { PngRows::Open(file); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("broken.png: it ends early")));

    std::ofstream(DataFolder / "text.png") << "not a picture";
    EXPECT_FALSE(PngRows::Open(DataFolder / "text.png"));
    EXPECT_THROW(PngRows::Open(DataFolder / "lost.png"), std::runtime_error);
}

}  // namespace
}  // namespace pelrook
