#include "movie/model/bitmap.h"

#include "platform/image/pixels.h"

namespace lumetra {

bool SWFBitmapGdiPlus::Decode(Budget& budget) {
    if (image_ || unusable_)
        return !unusable_;
    try {
        if (const auto file = source.load()) {
            image_ = gdipp::CImage::Load(*file, width, height);
            width = image_->width();
            height = image_->height();
            budget.spendContent(bytesPerPixel * width * height);
        }
    } catch (const ImageError& failure) {
        source.fail(SWFError::InvalidContent, failure.what());
    }
    unusable_ = !image_;
    return !unusable_;
}

} // namespace lumetra
