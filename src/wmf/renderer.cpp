/*
 * Turns a loaded metafile into a picture or a one-frame movie. Both begin by working out a device
 * size, then play the records into a drawing target. For a movie the records are played twice,
 * once as pixels and once as vectors, and the vectors are kept only if they look like the pixels
 * when drawn. Otherwise the movie holds the picture, drawn again with finer sampling where the
 * device calls for it.
 */
#include "wmf/renderer.h"

#include "platform/numbers.h"
#include "swf/exception.h"
#include "wmf/raster/comparison.h"
#include "wmf/raster/raster_draw_context.h"
#include "wmf/vector/swf_draw_context.h"
#include "wmf/vector/swf_export.h"

namespace lumetra {
namespace {

using namespace FlashLib;
using namespace libwmfparser;
using namespace SwfGdiLib;
using drawing::Sampling;

/// Stands in for the header of a metafile that is not placeable.
constexpr PlaceableHeader defaultHeader{{0, 0, 1000, 1000}, pixelsPerInch};

Device deviceFor(const CWmfFile& wmf, int width, int height) {
    const auto [bounds, unitsPerInch] = wmf.placeableHeader().value_or(defaultHeader);
    // Must come before the division below.
    if (unitsPerInch == 0)
        throw WmfError("The metafile has 0 units per inch");
    const double scale = static_cast<double>(pixelsPerInch) / unitsPerInch;
    // Called just for a side the caller left at 0, so a box with a negative size is accepted when
    // both sides are given.
    const auto natural = [&](double units) {
        if (units < 0)
            throw WmfError("The metafile's bounding box has a negative size");
        return roundToInt(scale * units);
    };
    if (width == 0)
        width = natural(bounds.width());
    if (height == 0)
        height = natural(bounds.height());
    // The natural size is not rounded and disregards mirroring. A box without extent takes the
    // output's size, which means no shrinking in that direction.
    const auto inPixels = [&](double units, int otherwise) { return units != 0 ? scale * std::abs(units) : otherwise; };
    return {width, height, bounds, {inPixels(bounds.width(), width), inPixels(bounds.height(), height)}};
}

Sampling samplingFor(const Device& device) {
    return Sampling::forShrinking(device.naturalSize, device.width, device.height);
}

Image drawWhole(const CWmfFile& wmf, const Device& device, Sampling sampling, FontLibrary& fonts) {
    RasterDrawContext target(device, sampling, fonts);
    wmf.Play(target);
    return std::move(target).finish();
}

FlGraphics recordVectors(const CWmfFile& wmf, const Device& device, FontLibrary& fonts) {
    CSwfDrawContext target(device, fonts);
    wmf.Play(target);
    return target.takeGraphics();
}

/// Whether the picture must replace the vectors.
bool SgCompareWithRaster(const FlGraphics& graphics, const Image& picture) {
    // Has the picture's size, as the comparison needs.
    drawing::Surface surface(picture.width, picture.height);
    drawGraphics(graphics, surface);
    return !ImagesSimilar(std::move(surface).finish(), picture);
}

/// Nothing when the vectors look different from the picture, or go beyond what SWF can hold.
std::optional<Bytes> exportVectors(const FlGraphics& graphics, const Image& picture) try {
    if (SgCompareWithRaster(graphics, picture))
        return std::nullopt;
    return ExportSwf(graphics, picture.width, picture.height);
} catch (const SwfLib::SwfException&) {
    // Passing a limit of the format is no failure of the import, since the bitmap can still take
    // the place of the vectors. Other exceptions go on to the caller.
    return std::nullopt;
}

Bytes SgExportSwf(const CWmfFile& wmf, const Device& device, FontLibrary& fonts) {
    // Whole blocks are compared, for which one sample to a pixel will do.
    Image picture = drawWhole(wmf, device, {}, fonts);
    if (std::optional<Bytes> movie = exportVectors(recordVectors(wmf, device, fonts), picture))
        return std::move(*movie);
    // The finer picture costs another playback, so it is drawn only once the vectors are ruled out
    // and if its sampling would differ from the plain one.
    if (const Sampling sampling = samplingFor(device); !sampling.isPlain())
        picture = drawWhole(wmf, device, sampling, fonts);
    return ExportSwf(SgReplaceByRaster(std::move(picture)), device.width, device.height);
}

} // namespace

void WmfSwfRenderer::load(ByteView metafile) {
    wmf_.Load(metafile);
}

Bytes WmfSwfRenderer::renderToSwf(int width, int height) const try {
    // Lives for one call and serves both playbacks, so a font found for the picture is not
    // searched for again for the vectors.
    FontLibrary fonts;
    return SgExportSwf(wmf_, deviceFor(wmf_, width, height), fonts);
} catch (const std::runtime_error& failure) {
    throw WmfError(failure.what());
}

Image WmfSwfRenderer::rasterize(int width, int height) const try {
    // Computed first, so a bad header or size fails before anything is drawn.
    const Device device = deviceFor(wmf_, width, height);
    FontLibrary fonts;
    return drawWhole(wmf_, device, samplingFor(device), fonts);
} catch (const std::runtime_error& failure) {
    throw WmfError(failure.what());
}

bool isMetafile(ByteView file) {
    return CWmfFile::hasSignature(file);
}

} // namespace lumetra
