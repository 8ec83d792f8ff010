// The bounds that keep hostile input from taking unbounded memory or stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumetra {

/// A fetched resource, an inflated movie or a decoded sound.
constexpr std::size_t maxResourceBytes = std::size_t{512} << 20;

/// An image or a drawing surface.
constexpr std::int64_t maxImageSide = 65'535;
constexpr std::int64_t maxImagePixels = 64'000'000;

/// Elements, sprites, expressions, includes and class loads.
constexpr int maxNesting = 256;

/// The budget of a load. With the program and its libraries, that much memory fits into 3 GiB.
constexpr std::size_t maxHeldBytes = std::size_t{2304} << 20;
constexpr int workSeconds = 40;
constexpr int maxWorkSecondsPerInput = 10;
constexpr int maxInputWorkSeconds = 20;
/// Waiting, which is not processor time: a load of about a minute waits as long again at most.
constexpr int maxFetchSeconds = 60;
/// What a load may use of a processor, measured, whatever its estimated work: so that only data made to be slow meets
/// it, well above the 50 seconds that a hundred photographs of 12 megapixels took here before the estimate refused
/// them, and far enough below 90 that a load ends by then, its checks being a library call apart.
constexpr int maxProcessorSeconds = 80;

/// The entities that a document declares for itself.
constexpr int maxEntities = 1000;
constexpr std::size_t maxEntityLength = 1024;
constexpr std::size_t maxEntityExpansions = 10'000;

constexpr bool isImageSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide &&
           width * height <= maxImagePixels;
}

/// Why `isImageSizeAllowed` refuses a size: "0 x 5 pixels is empty".
inline std::string describeRefusedSize(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels is " +
           (width > 0 && height > 0 ? "over the size limit" : "empty");
}

} // namespace lumetra
