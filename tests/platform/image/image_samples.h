// Small pictures, and the means to build and check the files that hold them.
#pragma once

#include "platform/image/pixels.h"
#include "platform/scoped_value.h"

#include <gmock/gmock.h>

namespace lumetra {

constexpr Pixel black{0, 0, 0, 255};
constexpr Pixel white{255, 255, 255, 255};
constexpr Pixel red{255, 0, 0, 255};
constexpr Pixel green{0, 255, 0, 255};
constexpr Pixel blue{0, 0, 255, 255};

inline Image imageOf(int width, const std::vector<Pixel>& pixels, bool hasAlpha = false) {
    Image image{width, static_cast<int>(pixels.size()) / width, hasAlpha};
    for (const Pixel& pixel : pixels)
        append(image.pixels, pixel);
    return image;
}

inline void expectImage(const Image& actual, const Image& expected, int tolerance = 0) {
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.hasAlpha, expected.hasAlpha);
    ASSERT_EQ(actual.pixels.size(), expected.pixels.size());
    for (std::size_t i = 0; i < actual.pixels.size(); ++i)
        ASSERT_NEAR(actual.pixels[i], expected.pixels[i], tolerance) << "pixel " << i / 4 << ", channel " << i % 4;
}

inline void expectRefused(ByteView file, const std::string& cause) {
    EXPECT_THAT([&] { decodeImage(file); }, testing::ThrowsMessage<ImageError>(testing::HasSubstr(cause)));
}

/// For a file that takes far longer to decode than the few milliseconds that are left to the load: the ceiling on its
/// processor time ends the decoding, within the library's call where that is what takes the time.
inline void expectEndedByProcessorTime(ByteView file, std::chrono::milliseconds left = std::chrono::milliseconds(20)) {
    const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime() + left});
    EXPECT_THAT([&] { decodeImage(file); }, testing::ThrowsMessage<OverBudget>(testing::HasSubstr("processor time")));
}

/// A file cut short is an error, unless all that it lost comes after the pixels. Nothing is printed either way.
inline void expectTruncationNoticed(const Bytes& file, Image (*decode)(ByteView) = decodeImage) {
    const Bytes whole = decode(file).pixels;
    testing::internal::CaptureStderr();
    for (std::size_t size = 0; size < file.size(); ++size) {
        try {
            EXPECT_TRUE(decode(Bytes(file.begin(), file.begin() + size)).pixels == whole) << "cut to " << size;
        } catch (const ImageError&) {
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

inline Bytes joined(std::initializer_list<Bytes> pieces) {
    Bytes bytes;
    for (const Bytes& piece : pieces)
        append(bytes, piece);
    return bytes;
}

/// Little-endian fields of `size` bytes each.
inline Bytes fields(int size, std::initializer_list<std::int64_t> values) {
    Bytes bytes;
    for (const std::int64_t value : values)
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return bytes;
}

} // namespace lumetra
