/*
 * Decodes raster images and draws metafiles into one pixel form, then hands out the planes and
 * encodings made from it. Opacity must be applied before the alpha or the pixels are taken, since
 * these reflect the alpha as it stands, and `GetLosslessPixels` uses up the image.
 */
#include "movie/image.h"

#include "platform/image/pixels.h"
#include "wmf/renderer.h"

namespace lumetra::gdipp {
namespace {

Image drawMetafile(ByteView file, int width, int height) try {
    WmfSwfRenderer renderer;
    renderer.load(file);
    return renderer.rasterize(width, height);
} catch (const WmfError& failure) {
    throw ImageError(failure.what());
}

} // namespace

CImage CImage::Load(ByteView file, int width, int height) {
    if (isMetafile(file))
        return CImage(drawMetafile(file, width, height));
    CImage loaded(decodeImage(file));
    // Each side falls back separately and the proportions are not kept: a picture of 400 by 300
    // loaded with width 100 and height 0 becomes 100 by 300.
    loaded.Resize(width != 0 ? width : loaded.width(), height != 0 ? height : loaded.height());
    return loaded;
}

void CImage::Resize(int width, int height) {
    if (width != image_.width || height != image_.height)
        image_ = resizeImage(image_, width, height);
}

void CImage::ApplyOpacity(std::uint8_t opacity) {
    const double factor = opacity / float{opaque};
    for (std::size_t i = alphaChannel; i < image_.pixels.size(); i += bytesPerPixel)
        image_.pixels[i] = static_cast<std::uint8_t>(image_.pixels[i] * factor);
    // Set even if the picture had no alpha, or `premultiplyColors` would skip the colours that
    // were just made translucent.
    image_.hasAlpha = true;
}

Bytes CImage::GetAlpha() const {
    Bytes plane(image_.pixels.size() / bytesPerPixel);
    for (std::size_t i = 0; i < plane.size(); ++i)
        plane[i] = getPixel(image_.pixels.data(), i)[alphaChannel];
    return plane;
}

void CImage::premultiplyColors() {
    // Players expect premultiplied colour whenever an alpha plane is present.
    if (image_.hasAlpha)
        premultiply(image_);
}

Bytes CImage::GetLosslessPixels() && {
    premultiplyColors();
    return toArgb(std::move(image_));
}

// Premultiplies in place, so a second call would multiply the colours twice.
Bytes CImage::SaveJpeg(int quality) && {
    premultiplyColors();
    return encodeJpeg(image_, quality);
}

} // namespace lumetra::gdipp
