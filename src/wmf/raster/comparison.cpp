#include "wmf/raster/comparison.h"

#include "platform/image/pixels.h"

#include <algorithm>
#include <cmath>

namespace lumetra::SwfGdiLib {
namespace {

constexpr int blockSide = 50;
constexpr double maxMeanDifference = 20;

struct Block {
    int left, top, width, height;
};

/// How far red, green and blue lie below white, on average.
std::array<double, alphaChannel> meanDarkness(const Image& image, const Block& block) {
    std::array<int, alphaChannel> sums{};
    for (int y = block.top; y < block.top + block.height; ++y) {
        const std::uint8_t* row = image.pixels.data() + y * rowSize(image);
        for (int x = block.left; x < block.left + block.width; ++x) {
            const Pixel pixel = getPixel(row, x);
            for (std::size_t channel = 0; channel < sums.size(); ++channel)
                sums[channel] += (opaque - pixel[channel]) * pixel[alphaChannel];
        }
    }
    const double divisor = opaque * block.width * block.height;
    return {sums[0] / divisor, sums[1] / divisor, sums[2] / divisor};
}

bool blocksSimilar(const Image& a, const Image& b, const Block& block) {
    return std::ranges::equal(meanDarkness(a, block), meanDarkness(b, block),
                              [](double x, double y) { return std::abs(x - y) <= maxMeanDifference; });
}

} // namespace

bool ImagesSimilar(const Image& a, const Image& b) {
    if (a.width < blockSide && a.height < blockSide)
        return false;
    if (a.pixels == b.pixels)
        return true;
    // The last block of a row or column moves back to end at the edge, so that no margin goes unseen.
    const int width = std::min(blockSide, a.width), height = std::min(blockSide, a.height);
    for (int top = 0; top < a.height; top += blockSide)
        for (int left = 0; left < a.width; left += blockSide)
            if (!blocksSimilar(a, b,
                               {std::min(left, a.width - width), std::min(top, a.height - height), width, height}))
                return false;
    return true;
}

} // namespace lumetra::SwfGdiLib
