/*
 * Builds a tiny DDS file in memory and checks how ReadDdsImage decodes it. One test compares the
 * size and both pixels of the good file. The other starts from the same bytes, overwrites one
 * 32-bit field or cuts the end, and expects a null image each time.
 */
#include "model/dds_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Writes the lowest byte first whatever the host's byte order, so 124 becomes 7C 00 00 00. The
// four bytes must already exist, because indexing does not grow the string.
void Put(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 2 x 1 A8R8G8B8 picture: opaque red, then half-transparent blue.
std::string TwoPixels() {
    std::string bytes(128, '\0');
    bytes.replace(0, 4, "DDS ");
    Put(bytes, 4, 124);
    Put(bytes, 12, 1);
    Put(bytes, 16, 2);
    Put(bytes, 76, 32);
    Put(bytes, 80, 0x41);
    Put(bytes, 88, 32);
    Put(bytes, 92, 0x00FF0000u);
    Put(bytes, 96, 0x0000FF00u);
    Put(bytes, 100, 0x000000FFu);
    Put(bytes, 104, 0xFF000000u);
    // Two pixels of 4 bytes follow the 128-byte header, and the room must exist before Put fills
    // it.
    bytes.resize(136);
    Put(bytes, 128, 0xFFFF0000u);
    Put(bytes, 132, 0x800000FFu);
    return bytes;
}

TEST(DdsImage, ReadsTheUncompressedArgbForm) {
    const QImage image = engine::model::ReadDdsImage(TwoPixels());
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(1, 0), 0x800000FFu);
}

TEST(DdsImage, RefusesEveryOtherOrBrokenFileWithoutReadingPastIt) {
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"another magic", 0, 0x20534444u + 1},
        {"compressed", 80, 0x4},
        {"24 bits", 88, 24},
        {"other masks", 92, 0x000000FFu},
        {"zero width", 16, 0},
        {"huge height", 12, 0x7FFFFFFFu},
        {"more rows than pixels", 12, 2},
    };
    for (const Case& c : cases) {
        std::string bytes = TwoPixels();
        Put(bytes, c.offset, c.value);
        EXPECT_TRUE(engine::model::ReadDdsImage(bytes).isNull()) << c.what;
    }
    // 133 bytes leave 5 of the 8 pixel bytes, so the second pixel is incomplete.
    EXPECT_TRUE(engine::model::ReadDdsImage(TwoPixels().substr(0, 133)).isNull()) << "cut pixels";
    EXPECT_TRUE(engine::model::ReadDdsImage(TwoPixels().substr(0, 60)).isNull()) << "cut header";
    EXPECT_TRUE(engine::model::ReadDdsImage("").isNull());
}

}  // namespace
