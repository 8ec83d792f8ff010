#include "movie/image.h"

#include "platform/image/pixels.h"

namespace lumetra::gdipp {

CImage CImage::Load(ByteView file, int width, int height) {
    if (!isRasterImage(file))
        throw ImageError("Metafiles are not connected yet.");
    CImage loaded(decodeImage(file));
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
    std::uint8_t* const pixels = image_.pixels.data();
    for (std::size_t i = 0, count = image_.pixels.size() / bytesPerPixel; i < count; ++i) {
        const auto [red, green, blue, alpha] = getPixel(pixels, i);
        setPixel(pixels, i, {alpha, red, green, blue});
    }
    return std::move(image_.pixels);
}

Bytes CImage::SaveJpeg(int quality) && {
    premultiplyColors();
    return encodeJpeg(image_, quality);
}

} // namespace lumetra::gdipp
