#include "platform/drawing/surface.h"

#include "platform/image/pixels.h"
#include "platform/size_limits.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace lumetra::drawing {
namespace {

/// Cairo cannot address a surface of the largest size in one piece. Tiles also keep the layers of `combine` small.
constexpr double tileSide = 2048;

/// Well inside Cairo's fixed-point range, even with the widest line around it.
constexpr double maxCoordinate = 1 << 20;
constexpr double maxLineWidth = 1 << 17;

/// A fill that slips between so many samples would be too faint to see.
constexpr double maxSamplesEachWay = 32;
/// Keeps the memory, and the price of each fill, within reason when a huge picture is shrunk.
constexpr double maxSamples = 32'000'000;

/// A miter reaches this many line widths from its corner at most.
constexpr double maxMiterReach = 5;
constexpr double thinLineWidth = 1.5;

// Paid even for a figure that lies off the surface.
constexpr double figureCost = 500;
constexpr double segmentCost = 30;
constexpr double clipBoxCost = 10;

constexpr double averagedPixelCost = 30;
constexpr double finishedSampleCost = 2;

Point heldInRange(Point point) {
    return {std::clamp(point.x, -maxCoordinate, maxCoordinate), std::clamp(point.y, -maxCoordinate, maxCoordinate)};
}

/// Of the pixel in which a fill would begin at that coordinate. A line on the far edge belongs to the last pixel.
double pixelCentre(double coordinate, int samplesPerPixel, int samples) {
    const double sample = std::round(coordinate * samplesPerPixel);
    return std::floor((sample == samples ? sample - 1 : sample) / samplesPerPixel) + 0.5;
}

/// The whole samples that the figure may touch.
Box reachOf(const Figure& figure) {
    const Box box = figure.path.bounds().value_or(Box{});
    const double margin =
        figure.stroke ? figure.stroke->width * (figure.stroke->join == LineJoin::Miter ? maxMiterReach : 1) : 0;
    const double across = margin * figure.pixelSize.x, down = margin * figure.pixelSize.y;
    return {std::floor(box.left - across), std::floor(box.top - down), std::ceil(box.right + across),
            std::ceil(box.bottom + down)};
}

/// The figure alone, over the same area as `canvas`.
Bytes drawLayer(Canvas canvas, const Figure& figure, const Paint& paint) {
    canvas.stride = canvas.width * static_cast<int>(bytesPerPixel);
    Bytes layer(static_cast<std::size_t>(canvas.stride) * canvas.height);
    canvas.pixels = layer.data();
    canvas.draw(figure, paint);
    return layer;
}

/// Where nothing is drawn yet, an operation sees white paper.
Pixel combined(RasterOp op, bool readsDestination, Pixel pattern, Pixel source, Pixel destination) {
    Pixel paper = destination;
    for (std::uint8_t& channel : paper)
        channel = static_cast<std::uint8_t>(channel + opaque - destination[alphaChannel]);
    const auto bits = [](Pixel pixel) { return std::bit_cast<std::uint32_t>(pixel); };
    auto result = std::bit_cast<Pixel>(apply(op, bits(pattern), bits(source), bits(paper)));
    result[alphaChannel] = opaque;
    // The parts of a mask that change nothing stay transparent.
    return readsDestination && result == paper ? destination : result;
}

void combine(const Canvas& canvas, const Figure& figure, const Ink& ink) {
    const Bytes pattern = drawLayer(canvas, figure, dependsOn(ink.op, Operand::Pattern) ? ink.pattern : Paint{});
    const Bytes source = dependsOn(ink.op, Operand::Source) ? drawLayer(canvas, figure, ink.source) : pattern;
    const bool readsDestination = dependsOn(ink.op, Operand::Destination);
    std::size_t i = 0;
    for (int y = 0; y < canvas.height; ++y) {
        std::uint8_t* row = canvas.row(y);
        for (int x = 0; x < canvas.width; ++x, ++i) {
            const Pixel p = getPixel(pattern.data(), i), s = getPixel(source.data(), i);
            if (p[alphaChannel] != 0 && s[alphaChannel] != 0)
                setPixel(row, x, combined(ink.op, readsDestination, p, s, getPixel(row, x)));
        }
    }
}

Pixel meanOfSamples(const Image& samples, Sampling sampling, int x, int y) {
    const int count = sampling.across * sampling.down;
    std::array<int, bytesPerPixel> sums{};
    for (int down = 0; down < sampling.down; ++down) {
        const std::uint8_t* row = samples.pixels.data() + rowSize(samples) * (y * sampling.down + down);
        for (int across = 0; across < sampling.across; ++across)
            std::ranges::transform(sums, getPixel(row, x * sampling.across + across), sums.begin(), std::plus{});
    }
    Pixel mean;
    std::ranges::transform(sums, mean.begin(), [&](int sum) { return (sum + count / 2) / count; });
    return mean;
}

/// Unlike `resizeImage` it keeps each sample to its own pixel, so lines stay sharp.
Image averaged(const Image& samples, Sampling sampling) {
    Image image = startImage(samples.width / sampling.across, samples.height / sampling.down, true);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = growToRow(image, y);
        for (int x = 0; x < image.width; ++x)
            setPixel(row, x, meanOfSamples(samples, sampling, x, y));
    }
    return image;
}

} // namespace

Sampling Sampling::forShrinking(Point naturalSize, int width, int height) {
    if (!isImageSizeAllowed(width, height))
        return {};
    const auto wanted = [](double natural, int side) {
        const double most = std::min(maxSamplesEachWay, static_cast<double>(maxImageSide) / side);
        return static_cast<int>(std::clamp(std::ceil(std::round(natural) / side), 1.0, most));
    };
    Sampling sampling{wanted(naturalSize.x, width), wanted(naturalSize.y, height)};
    while (!sampling.isPlain() && sampling.across * sampling.down > maxSamples / width / height)
        --(sampling.across > sampling.down ? sampling.across : sampling.down);
    return sampling;
}

Surface::Surface(int width, int height, Sampling sampling) : sampling_(sampling) {
    const int columns = width * sampling.across, rows = height * sampling.down;
    if (!isImageSizeAllowed(columns, rows))
        throw DrawingError("A picture of " + describeRefusedSize(width, height));
    spendWork(finishedSampleCost * columns * rows + (sampling.isPlain() ? 0 : averagedPixelCost * width * height));
    image_ = startImage(columns, rows, true);
    image_.pixels.resize(rowSize(image_) * image_.height);
}

Box Surface::bounds() const {
    return {0, 0, static_cast<double>(image_.width), static_cast<double>(image_.height)};
}

void Surface::fill(const Path& path, FillRule rule, const Ink& ink) {
    draw({.path = path, .rule = rule}, ink);
}

void Surface::fillSmoothly(const Path& path, Colour colour) {
    draw({.path = path, .antialiased = true}, {{colour}});
}

void Surface::stroke(const Path& path, Stroke stroke, const Ink& ink) {
    stroke.width = std::clamp(stroke.width, 1.0, maxLineWidth / std::max(sampling_.across, sampling_.down));
    // On a thin line round joins cannot be seen, yet they take much of the time.
    if (stroke.width < thinLineWidth && !path.isRectilinear())
        stroke.join = LineJoin::Bevel;
    Figure figure{.path = path, .stroke = stroke, .antialiased = ink.op == RasterOp::PatternCopy};
    // Between two rows of pixels, a thin rule would turn into a grey band.
    if (stroke.width < thinLineWidth && path.isRectilinear())
        figure.path = path.mapped([&](Point p) {
            return Point{pixelCentre(p.x, sampling_.across, image_.width),
                         pixelCentre(p.y, sampling_.down, image_.height)};
        });
    draw(std::move(figure), ink);
}

Image Surface::finish() && {
    if (!sampling_.isPlain())
        image_ = averaged(image_, sampling_);
    std::uint8_t* const end = image_.pixels.data() + image_.pixels.size();
    for (std::uint8_t* pixel = image_.pixels.data(); pixel != end; pixel += bytesPerPixel) {
        const std::uint8_t alpha = pixel[alphaChannel];
        if (alpha != 0 && alpha != opaque)
            for (std::size_t channel = 0; channel < alphaChannel; ++channel)
                pixel[channel] = scaleToByte(pixel[channel], alpha);
    }
    return std::move(image_);
}

void Surface::draw(Figure figure, const Ink& ink) {
    spendWork(figureCost + segmentCost * std::ssize(figure.path.segments));
    const Matrix toSamples = pixelsToSamples();
    figure.path = figure.path.mapped([&](Point point) { return heldInRange(toSamples * point); });
    figure.pixelSize = toSamples.scaled({1, 1});
    const Box reach = reachOf(figure).intersected(bounds());
    if (!clip_)
        return drawArea(figure, ink, reach);
    // Box by box, because Cairo's own clipping takes time and memory that are hard to foresee.
    spendWork(clipBoxCost * std::ssize(*clip_));
    for (const Box& box : *clip_)
        drawArea(figure, ink, reach.intersected(box));
}

void Surface::drawArea(const Figure& figure, const Ink& ink, const Box& area) {
    for (double top = area.top; top < area.bottom; top += tileSide) {
        for (double left = area.left; left < area.right; left += tileSide) {
            const Box tile = area.intersected({left, top, left + tileSide, top + tileSide});
            chargeDrawing(figure, ink, tile);
            switch (const Canvas canvas = canvasOf(tile); ink.op) {
            case RasterOp::PatternCopy: canvas.draw(figure, ink.pattern); break;
            case RasterOp::SourceCopy: canvas.draw(figure, ink.source); break;
            default: combine(canvas, figure, ink);
            }
        }
    }
}

Canvas Surface::canvasOf(const Box& area) {
    const int left = static_cast<int>(area.left), top = static_cast<int>(area.top);
    return {.pixels = image_.pixels.data() + rowSize(image_) * top + bytesPerPixel * left,
            .stride = static_cast<int>(rowSize(image_)),
            .left = left,
            .top = top,
            .width = static_cast<int>(area.width()),
            .height = static_cast<int>(area.height())};
}

} // namespace lumetra::drawing
