#include "platform/handle.h"
#include "platform/image/decoders.h"
#include "platform/image/image_input.h"
#include "platform/image/pixels.h"
#include "platform/size_limits.h"

#include <string>

#include <gif_lib.h>

namespace lumetra {
namespace {

struct RowPass {
    int first;
    int step;
};

constexpr RowPass plainPasses[] = {{0, 1}};
constexpr RowPass interlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

/// What giflib reads from. Clear codes that draw nothing can fill a file, and giflib goes through all of them within
/// one call, so the processor time is looked at for each block of at most 255 bytes that it reads.
struct GifInput {
    ImageInput bytes;
    CallbackTimeCheck timeCheck;
};

[[noreturn]] void fail(int error) {
    const char* cause = error == D_GIF_ERR_READ_FAILED ? truncatedImageText : GifErrorString(error);
    throw ImageError(std::string("The GIF image cannot be read: ") + (cause ? cause : "It is corrupt"));
}

void check(const GifFileType& gif, int status) {
    if (status == GIF_ERROR) {
        // A read that the time check refused looks to giflib like the end of the file.
        static_cast<const GifInput*>(gif.UserData)->timeCheck.rethrowFailure();
        fail(gif.Error);
    }
}

int onRead(GifFileType* gif, GifByteType* target, int count) {
    auto& input = *static_cast<GifInput*>(gif->UserData);
    if (!input.timeCheck.isWithinProcessorTime())
        return 0;
    return static_cast<int>(input.bytes.copyTo(target, count));
}

void closeGif(GifFileType* gif) {
    DGifCloseFile(gif, nullptr);
}

void readExtension(GifFileType& gif, GraphicsControlBlock& control) {
    int code = 0;
    GifByteType* block = nullptr;
    check(gif, DGifGetExtension(&gif, &code, &block));
    if (block && code == GRAPHICS_EXT_FUNC_CODE)
        check(gif, DGifExtensionToGCB(block[0], block + 1, &control));
    while (block)
        check(gif, DGifGetExtensionNext(&gif, &block));
}

/// Reads up to the pixels of the first frame, and returns that frame's transparent index.
int readToFirstFrame(GifFileType& gif) {
    GraphicsControlBlock control{.TransparentColor = NO_TRANSPARENT_COLOR};
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (record != IMAGE_DESC_RECORD_TYPE) {
        check(gif, DGifGetRecordType(&gif, &record));
        if (record == TERMINATE_RECORD_TYPE)
            fail(D_GIF_ERR_NO_IMAG_DSCR);
        if (record == EXTENSION_RECORD_TYPE)
            readExtension(gif, control);
    }
    check(gif, DGifGetImageDesc(&gif));
    if (gif.Image.Width == 0 || gif.Image.Height == 0)
        fail(D_GIF_ERR_IMAGE_DEFECT);
    return control.TransparentColor;
}

/// `preferred` may be null, and so may `other`, but not both.
Palette paletteFrom(const ColorMapObject* preferred, const ColorMapObject* other) {
    const ColorMapObject* map = preferred ? preferred : other;
    if (!map)
        fail(D_GIF_ERR_NO_COLOR_MAP);
    return paletteOf({reinterpret_cast<const std::uint8_t*>(map->Colors), map->ColorCount * sizeof(GifColorType)});
}

void drawFrame(GifFileType& gif, const Palette& palette, Image& image) {
    const GifImageDesc& frame = gif.Image;
    Bytes indexes(frame.Width);
    for (const RowPass& pass : frame.Interlace ? std::span<const RowPass>(interlacedPasses) : plainPasses) {
        for (int y = pass.first; y < frame.Height; y += pass.step) {
            check(gif, DGifGetLine(&gif, indexes.data(), frame.Width));
            std::uint8_t* row = growToRow(image, frame.Top + y);
            for (int x = 0; x < frame.Width; ++x)
                setPixel(row, frame.Left + x, palette[indexes[x]]);
        }
    }
}

/// The logical screen, enlarged where the frame reaches beyond it.
Image startScreen(const GifFileType& gif, bool hasAlpha) {
    const GifImageDesc& frame = gif.Image;
    const int width = std::max(gif.SWidth, frame.Left + frame.Width);
    const int height = std::max(gif.SHeight, frame.Top + frame.Height);
    constexpr double pixelCost = 12;
    if (isImageSizeAllowed(width, height))
        spendWork(pixelCost * frame.Width * frame.Height);
    if (frame.Width == width && frame.Height == height)
        return startImage(width, height, hasAlpha);
    return filledImage(width, height,
                       hasAlpha ? Pixel{} : paletteFrom(gif.SColorMap, frame.ColorMap)[gif.SBackGroundColor]);
}

} // namespace

Image decodeGif(ByteView file) {
    GifInput input{ImageInput(file)};
    int error = D_GIF_ERR_READ_FAILED;
    const Handle<GifFileType, closeGif> gif(DGifOpen(&input, onRead, &error));
    if (!gif) {
        input.timeCheck.rethrowFailure();
        fail(error);
    }

    const int transparentIndex = readToFirstFrame(*gif);
    const bool hasAlpha = transparentIndex != NO_TRANSPARENT_COLOR;
    Palette palette = paletteFrom(gif->Image.ColorMap, gif->SColorMap);
    if (hasAlpha)
        palette[transparentIndex][alphaChannel] = 0;

    Image image = startScreen(*gif, hasAlpha);
    drawFrame(*gif, palette, image);
    return image;
}

} // namespace lumetra
