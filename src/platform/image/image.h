// Raster images in memory: decoding, resizing and JPEG encoding.
#pragma once

#include "platform/budget.h"
#include "platform/bytes.h"

#include <stdexcept>

namespace lumetra {

struct Image {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    /// R, G, B, A, not premultiplied; rows run top-down without padding. A is 255 in an image without alpha.
    Bytes pixels;
    HeldMemory memory; ///< That of the pixels.
};

/// Its text is a short sentence that names the cause.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The first frame or page of a JPEG, PNG, GIF, TIFF, BMP or PCX file.
Image decodeImage(ByteView file);

/// Bilinear, averaging when shrinking. A pixel's colour counts only as far as the pixel is opaque.
Image resizeImage(const Image& image, int width, int height);

/// Baseline JFIF. Alpha is ignored, and the quality is held to 1..100.
Bytes encodeJpeg(const Image& image, int quality);

/// Multiplies each colour by its alpha, rounding down.
void premultiply(Image& image);

} // namespace lumetra
