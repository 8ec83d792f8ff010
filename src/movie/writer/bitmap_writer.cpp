/*
 * Turns a decoded bitmap into a lossless or JPEG definition tag and adds it to the writer.
 * writeBitmap takes the image out of the bitmap, applies its opacity and hands it to losslessTag
 * when the quality is 0, otherwise to jpegTag. Each charges the encoded size to the writer's
 * memory. A failure that is ignored ends in noCharacter.
 */
#include "movie/writer/writer.h"
#include "platform/image/pixels.h"
#include "swf/bitmap_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;

std::unique_ptr<SwfDefinitionTag> losslessTag(HeldMemory& memory, gdipp::CImage image) {
    auto tag =
        std::make_unique<SwfLosslessTag>(image.hasAlpha() ? TagCode::DefineBitsLossless2 : TagCode::DefineBitsLossless);
    tag->format = LosslessFormat::Rgb32;
    tag->width = image.width();
    tag->height = image.height();
    // This consumes the image, so its alpha flag and size are read above.
    memory.addContent(tag->appendBitmapData(std::move(image).GetLosslessPixels()));
    return tag;
}

std::unique_ptr<SwfDefinitionTag> jpegTag(HeldMemory& memory, gdipp::CImage image, int quality) {
    if (!image.hasAlpha()) {
        auto tag = std::make_unique<SwfTagDefineBitsJPEG2>();
        tag->jpegData = std::move(image).SaveJpeg(quality);
        memory.addContent(tag->jpegData.size());
        return tag;
    }
    auto tag = std::make_unique<SwfTagDefineBitsJPEG3>();
    // JPEG has no transparency, so the alpha goes in separately, and it must be read before
    // SaveJpeg consumes the image.
    tag->appendAlphaData(image.GetAlpha());
    tag->jpegData = std::move(image).SaveJpeg(quality);
    memory.addContent(tag->jpegData.size() + tag->alphaData.size());
    return tag;
}

} // namespace

CharacterId writeBitmap(SWFWriter& writer, SWFBitmapGdiPlus& bitmap) try {
    if (!bitmap.Decode())
        return noCharacter;
    gdipp::CImage image = *bitmap.release();
    // Source bytes that can be fetched again go before encoding starts, so that they do not take
    // up memory beside the pixels.
    bitmap.source.release();

    if (bitmap.opacity != opaque)
        image.ApplyOpacity(bitmap.opacity);
    return writer.addDefinition(bitmap.quality == 0 ? losslessTag(writer.memory(), std::move(image))
                                                    : jpegTag(writer.memory(), std::move(image), bitmap.quality));
} catch (const ImageError& failure) {
    bitmap.source.fail(SWFError::InvalidContent, failure.what());
    return noCharacter;
} catch (const OverBudget& failure) {
    bitmap.source.fail(SWFError::InvalidContent, failure.what());
    return noCharacter;
}

} // namespace lumetra
