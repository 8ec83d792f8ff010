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

/// Records that a few characters of a document can ask for by the thousand: frames, the steps of `morphFrames`, the
/// removals of a blank frame and the pieces of long edges.
constexpr std::int64_t maxImpliedRecords = 2'000'000;

/// All that the images, sounds, fonts and imports of one movie decode to, and the records among that.
constexpr std::size_t maxContentBytes = std::size_t{2} << 30;
constexpr std::size_t maxContentRecords = 8'000'000;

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
