/*
 * Decides whether two pictures look alike by averaging colour over a grid of square blocks, which
 * forgives small shifts of edges and text. Equal pixels settle the matter early, and pictures too
 * narrow or too low for a block are compared by whether anything is drawn at all. Both pictures
 * must have the same size, because the grid is laid out by the first and read from both.
 */
#include "wmf/raster/comparison.h"

#include "platform/image/pixels.h"

#include <algorithm>
#include <cmath>

namespace lumetra::SwfGdiLib {
namespace {

constexpr int blockSide = 50;
constexpr double maxMeanDifference = 20;

struct Block {
    int left, top;
};

/// How far red, green and blue lie below white, on average.
std::array<double, alphaChannel> meanDarkness(const Image& image, const Block& block) {
    std::array<int, alphaChannel> sums{};
    for (int y = block.top; y < block.top + blockSide; ++y) {
        const std::uint8_t* row = image.pixels.data() + y * rowSize(image);
        for (int x = block.left; x < block.left + blockSide; ++x) {
            const Pixel pixel = getPixel(row, x);
            // Weighting by alpha makes a transparent pixel count as white, whatever colour it
            // holds.
            for (std::size_t channel = 0; channel < sums.size(); ++channel)
                sums[channel] += (opaque - pixel[channel]) * pixel[alphaChannel];
        }
    }
    // One factor of `opaque` undoes the alpha weight, so the means are on the scale of a channel.
    constexpr double divisor = opaque * blockSide * blockSide;
    return {sums[0] / divisor, sums[1] / divisor, sums[2] / divisor};
}

bool blocksSimilar(const Image& a, const Image& b, const Block& block) {
    return std::ranges::equal(meanDarkness(a, block), meanDarkness(b, block),
                              [](double x, double y) { return std::abs(x - y) <= maxMeanDifference; });
}

bool isBlank(const Image& image) {
    return std::ranges::all_of(image.pixels, [](std::uint8_t channel) { return channel == 0; });
}

} // namespace

bool ImagesSimilar(const Image& a, const Image& b) {
    // Comes before the test for equality, so even identical pictures of this size are refused.
    if (a.width < blockSide && a.height < blockSide)
        return false;
    if (a.pixels == b.pixels)
        return true;
    // A banner holds no whole block, but one that is nothing but a bitmap must not come out blank.
    if (a.width < blockSide || a.height < blockSide)
        return isBlank(a) == isBlank(b);
    // A remainder narrower than a block is not compared: of 120 columns, the last 20 are skipped.
    for (int top = 0; top + blockSide <= a.height; top += blockSide)
        for (int left = 0; left + blockSide <= a.width; left += blockSide)
            if (!blocksSimilar(a, b, {left, top}))
                return false;
    return true;
}

} // namespace lumetra::SwfGdiLib
