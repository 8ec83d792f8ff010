#include "platform/budget.h"
#include "platform/scoped_value.h"
#include "swf/bitmap_tags.h"
#include "swf/compression.h"
#include "swf/file.h"
#include "swf/tag_codes.h"

#include <gtest/gtest.h>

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
