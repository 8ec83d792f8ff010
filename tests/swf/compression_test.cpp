#include "platform/budget.h"
#include "platform/scoped_value.h"
#include "swf/bitmap_tags.h"
#include "swf/compression.h"
#include "swf/file.h"
#include "swf/tag_codes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace lumetra::SwfLib {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t megabyte = 1 << 20;

/// Bytes drawn from so many values: the fewer, the slower they deflate.
Bytes drawnFrom(int values, std::size_t size, unsigned seed = 1) {
    std::minstd_rand random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random() % values);
    return bytes;
}

double workOfCompressing(ByteView source, CompressionLevel level) {
    const ScopedValue limits(budget, Budget{});
    Bytes stream;
    swfCompress(source, stream, level);
    return budget.workDone;
}

TEST(Compression, ALongStreamInflatesToItsSource) {
    // Those that deflate slowly are deflated a piece at a time. Pieces of a few values end at every bit of their last
    // byte, and incompressible ones in stored blocks.
    Bytes mixed;
    for (int piece = 0; piece < 24; ++piece)
        append(mixed, drawnFrom(2 + piece % 10, megabyte - piece, piece));
    append(mixed, drawnFrom(256, 2 * megabyte));
    using enum CompressionLevel;
    const std::pair<CompressionLevel, Bytes> cases[] = {
        {Best, Bytes(megabyte + 1)},
        {Best, drawnFrom(8, 12 * megabyte + 1)},
        {Best, mixed},
        {Default, drawnFrom(3, 16 * megabyte)},
        {Default, mixed},
    };
    for (const auto& [level, source] : cases) {
        Bytes stream = {1, 2, 3};
        const std::size_t length = swfCompress(source, stream, level);
        ASSERT_EQ(stream.size(), length + 3);
        EXPECT_EQ(swfUncompress(ByteView(stream).subspan(3), source.size()), source) << source.size();
    }
}

TEST(Compression, TheMovieIsCompressedBehindItsHeader) {
    Bytes image = drawnFrom(3, 16 * megabyte + 1);
    const Bytes header(image.begin(), image.begin() + 8);
    const Bytes body(image.begin() + 8, image.end());
    swfCompressInPlace(image, 8, CompressionLevel::Default);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 8), header);
    EXPECT_EQ(swfUncompress(ByteView(image).subspan(8), body.size()), body);
}

TEST(Compression, IsPricedByWhatItsSearchesMeet) {
    const auto price = [](const Bytes& source) { return workOfCompressing(source, CompressionLevel::Best); };
    const Bytes flat(8 * megabyte), incompressible = drawnFrom(256, 8 * megabyte), slow = drawnFrom(3, 8 * megabyte);
    EXPECT_GT(price(slow), 5 * price(incompressible));
    EXPECT_GT(price(incompressible), 1.5 * price(flat));

    // Slow everywhere but in every fourth window of 32 KiB, which are flat.
    Bytes windowed = slow;
    for (std::size_t start = 0; start < windowed.size(); start += 4 * 32768)
        std::fill_n(windowed.begin() + start, 32768, 0);
    EXPECT_GT(price(windowed), 0.6 * price(slow));
    // Slow in every eighth byte but one, where bytes of every value stand.
    Bytes strided = slow;
    for (std::size_t at = 0; at < strided.size(); at += 8)
        strided[at] = static_cast<std::uint8_t>(at * 2654435761u >> 24);
    EXPECT_GT(price(strided), 0.3 * price(slow));
}

/// A smooth picture of 1024 by 1024 pixels with alpha, each channel brought to two levels by `levelOf`.
Bytes dithered(const std::function<bool(int x, int y, int channel, double value)>& levelOf) {
    constexpr int side = 1024;
    Bytes pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            pixels.push_back(0xFF);
            for (int channel = 0; channel < 3; ++channel) {
                const double value = 0.5 + 0.45 * std::sin(x * 0.013 * (channel + 1) + y * 0.021);
                pixels.push_back(levelOf(x, y, channel, value) ? 0xFF : 0);
            }
        }
    }
    return pixels;
}

TEST(Compression, AnOrderedDitherCostsLessThanOneThatDiffusesItsErrors) {
    // Deflating takes ten times as long for the second, whose pattern never repeats.
    constexpr int bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                 {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                 {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                 {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
    const Bytes ordered = dithered([&](int x, int y, int, double value) { return value > bayer[y % 8][x % 8] / 64.0; });
    std::map<std::pair<int, int>, double> errors;
    const Bytes diffused = dithered([&](int x, int y, int channel, double value) {
        const double wanted = value + errors[{x * 3 + channel, y}];
        const bool high = wanted > 0.5;
        const double error = wanted - high;
        errors[{x * 3 + channel + 3, y}] += error * 7 / 16;
        errors[{x * 3 + channel - 3, y + 1}] += error * 3 / 16;
        errors[{x * 3 + channel, y + 1}] += error * 5 / 16;
        errors[{x * 3 + channel + 3, y + 1}] += error / 16;
        return high;
    });
    EXPECT_LT(workOfCompressing(ordered, CompressionLevel::Best),
              0.4 * workOfCompressing(diffused, CompressionLevel::Best));
}

TEST(Compression, EndsAtTheProcessorDeadlineWhileItDeflates) {
    // Several seconds of deflating in each, against a deadline that their price is reached well within.
    const auto pixels = [](const Bytes& source) {
        Bytes target;
        swfCompress(source, target, CompressionLevel::Best);
    };
    const auto movie = [](const Bytes& source) {
        SwfFile file(true, 8, 100, 100, 12);
        file.tags.add<SwfJpegTag>(TagCode::DefineBitsJPEG2).jpegData = source;
        std::move(file).write();
    };
    const std::pair<std::function<void(const Bytes&)>, Bytes> calls[] = {{pixels, drawnFrom(3, 32 * megabyte)},
                                                                         {movie, drawnFrom(4, 64 * megabyte)}};
    for (const auto& [call, source] : calls) {
        const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime() + 1s});
        EXPECT_THROW(call(source), OverBudget);
    }
}

} // namespace
} // namespace lumetra::SwfLib
