/*
 * Decodes an image once and keeps the outcome: success until `release` hands it over, an ignored
 * failure for good, with the source released.
 */
#include "movie/model/bitmap.h"

namespace lumetra {

bool SWFBitmapGdiPlus::Decode() {
    if (image_ || unusable_)
        return !unusable_;
    try {
        if (const auto file = source.load()) {
            const InputUse input(*file);
            image_ = gdipp::CImage::Load(*file, width, height);
            // Replaces the wanted size, so decoding again after `release` asks for this same size.
            width = image_->width();
            height = image_->height();
            input.succeed();
        }
    } catch (const ImageError& failure) {
        source.fail(SWFError::InvalidContent, failure.what());
    } catch (const OverBudget& failure) {
        source.fail(SWFError::InvalidContent, failure.what());
    }
    unusable_ = !image_;
    if (unusable_)
        source.release();
    return !unusable_;
}

} // namespace lumetra
