// An image resource, decoded when its size or its pixels are first needed.
#pragma once

#include "movie/image.h"
#include "movie/model/color.h"
#include "movie/model/object.h"
#include "movie/resource_data.h"

namespace lumetra {

class SWFBitmapGdiPlus final : public SWFObject {
public:
    ResourceData source;
    int width, height; ///< In pixels: those wanted, 0 for the image's own, and after decoding the real ones.
    std::uint8_t opacity = 255;
    std::uint8_t quality = 0;                 ///< Of JPEG; 0 is lossless.
    std::optional<SWFColor> transparentColor; ///< Kept, but not applied.

    SWFBitmapGdiPlus(ResourceData source, int width, int height)
        : source(std::move(source)), width(width), height(height) {}
    ClassCode type() const override { return ClassCode::Bitmap; }

    /// False when the image is unusable and errors are ignored. Otherwise the source stays loaded.
    bool Decode();

    /// Hands the decoded image over; it is decoded again if it is needed again.
    std::optional<gdipp::CImage> release() { return std::exchange(image_, std::nullopt); }

private:
    std::optional<gdipp::CImage> image_;
    bool unusable_ = false;
};

} // namespace lumetra
