// A decoded picture, in the forms that the bitmap tags take.
#pragma once

#include "platform/image/image.h"

namespace lumetra::gdipp {

/// Every operation throws `ImageError` for what it cannot do.
class CImage {
public:
    /// Decodes a raster image or draws a metafile. A width or height of 0 stands for the picture's own.
    static CImage Load(ByteView file, int width, int height);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    bool hasAlpha() const { return image_.hasAlpha; }

    void ApplyOpacity(std::uint8_t opacity);

    /// One byte a pixel.
    Bytes GetAlpha() const;
    /// A, R, G, B, premultiplied.
    Bytes GetLosslessPixels() &&;
    Bytes SaveJpeg(int quality) &&;

private:
    explicit CImage(Image image) : image_(std::move(image)) {}

    void Resize(int width, int height);
    void premultiplyColors();

    Image image_;
};

} // namespace lumetra::gdipp
