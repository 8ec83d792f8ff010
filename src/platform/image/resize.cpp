#include "platform/image/pixels.h"

#include <algorithm>
#include <cmath>

namespace lumetra {
namespace {

constexpr double sourcePixelCost = 8;
constexpr double targetPixelCost = 12;
constexpr double lineCost = 200; ///< Of a row or a column of the target.

/// A pixel whose colour is multiplied by its alpha, so that blending gives a transparent pixel's colour no weight.
using Sample = std::array<float, bytesPerPixel>;
using SampleRow = std::vector<Sample>;

/// The neighbouring source pixels, along one axis, that make one target pixel.
struct Taps {
    int first = 0;
    std::vector<float> weights;
};

/// A triangle filter, widened when shrinking so that every source pixel counts.
std::vector<Taps> filterFor(int sourceSize, int targetSize) {
    const double step = static_cast<double>(sourceSize) / targetSize;
    const double radius = std::max(step, 1.0);
    std::vector<Taps> filter(targetSize);
    for (int target = 0; target < targetSize; ++target) {
        const double centre = (target + 0.5) * step - 0.5;
        Taps& taps = filter[target];
        taps.first = std::max(static_cast<int>(std::floor(centre - radius)) + 1, 0);
        double total = 0;
        for (int source = taps.first; source < sourceSize && source < centre + radius; ++source)
            total += taps.weights.emplace_back(static_cast<float>(radius - std::abs(source - centre)));
        for (float& weight : taps.weights)
            weight = static_cast<float>(weight / total);
    }
    return filter;
}

void addWeighted(Sample& sum, Sample sample, float weight) {
    for (std::size_t channel = 0; channel < bytesPerPixel; ++channel)
        sum[channel] += sample[channel] * weight;
}

Sample toSample(Pixel pixel) {
    const float alpha = pixel[alphaChannel];
    return {pixel[0] * alpha, pixel[1] * alpha, pixel[2] * alpha, alpha};
}

Pixel toPixel(Sample sample) {
    const auto rounded = [](float value) { return static_cast<std::uint8_t>(std::min(value + 0.5f, 255.0f)); };
    const float alpha = sample[alphaChannel];
    if (rounded(alpha) == 0)
        return {};
    return {rounded(sample[0] / alpha), rounded(sample[1] / alpha), rounded(sample[2] / alpha), rounded(alpha)};
}

/// Makes the target a row at a time, so no image of an intermediate size is ever held.
class RowScaler {
public:
    RowScaler(const Image& source, int width, int height)
        : source_(source), across_(filterFor(source.width, width)), down_(filterFor(source.height, height)),
          scalesSourceRows_(height > source.height) {}

    SampleRow targetRow(int y) {
        SampleRow sum(scalesSourceRows_ ? across_.size() : source_.width);
        for (int sourceY = down_[y].first; const float weight : down_[y].weights) {
            const SampleRow& row = sourceRow(sourceY++);
            for (std::size_t x = 0; x < sum.size(); ++x)
                addWeighted(sum[x], row[x], weight);
        }
        if (scalesSourceRows_)
            return sum;
        return scaledAcross(sum);
    }

private:
    struct CachedRow {
        int y = -1;
        SampleRow samples;
    };

    const SampleRow& sourceRow(int y) {
        CachedRow& cached = cache_[y % cache_.size()];
        if (cached.y != y) {
            cached.y = y;
            cached.samples.resize(source_.width);
            const std::uint8_t* row = &source_.pixels[y * rowSize(source_)];
            for (int x = 0; x < source_.width; ++x)
                cached.samples[x] = toSample(getPixel(row, x));
            if (scalesSourceRows_)
                cached.samples = scaledAcross(cached.samples);
        }
        return cached.samples;
    }

    SampleRow scaledAcross(const SampleRow& row) const {
        SampleRow scaled(across_.size());
        for (std::size_t x = 0; x < scaled.size(); ++x) {
            Sample sum{};
            for (int sourceX = across_[x].first; const float weight : across_[x].weights)
                addWeighted(sum, row[sourceX++], weight);
            scaled[x] = sum;
        }
        return scaled;
    }

    const Image& source_;
    std::vector<Taps> across_;
    std::vector<Taps> down_;
    /// Widths change on the side that has fewer rows, which keeps the work within the sizes of the two images.
    bool scalesSourceRows_;
    /// When the height grows, many target rows in turn lie between the same two source rows.
    std::array<CachedRow, 2> cache_;
};

} // namespace

Image resizeImage(const Image& image, int width, int height) {
    Image resized = startImage(width, height, image.hasAlpha);
    spendWork(sourcePixelCost * image.width * image.height + targetPixelCost * width * height +
              lineCost * (width + height));
    RowScaler scaler(image, width, height);
    for (int y = 0; y < height; ++y) {
        const SampleRow samples = scaler.targetRow(y);
        std::uint8_t* row = growToRow(resized, y);
        for (int x = 0; x < width; ++x)
            setPixel(row, x, toPixel(samples[x]));
    }
    return resized;
}

} // namespace lumetra
