/*
 * Decodes a PNG through libpng, which calls back into the decoder for input and for errors. The
 * header is read first, because its size and colour type decide the Image that the rows are then
 * written into. Reading the header and the rows each runs inside the trap, where onError reports
 * what libpng finds wrong.
 */
#include "platform/image/decoders.h"
#include "platform/image/error_trap.h"
#include "platform/image/image_input.h"
#include "platform/image/pixels.h"

#include <png.h>

namespace lumetra {
namespace {

class PngDecoder {
public:
    explicit PngDecoder(ByteView file) : input_(file) {}
    // libpng keeps pointers to this object and its trap, and the destructor frees the structures,
    // so a copy would free them twice.
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;
    ~PngDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }

    Image decode() {
        trap_.run([&] { readHeader(); });
        // Transparency may also come from a tRNS chunk, which png_set_expand later turns into an
        // alpha channel.
        const bool hasAlpha =
            (png_get_color_type(png_, info_) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png_, info_, PNG_INFO_tRNS);
        Image image = startImage(png_get_image_width(png_, info_), png_get_image_height(png_, info_), hasAlpha);
        constexpr double storedByteCost = 3;
        // No conversion is set yet, so this counts stored bytes: a row of 100 pixels with four
        // 16-bit samples is 800 bytes, though it becomes 400.
        spendWork(storedByteCost * png_get_rowbytes(png_, info_) * image.height);
        trap_.run([&] { readRows(image); });
        return image;
    }

private:
    void readHeader() {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &trap_, onError, [](png_structp, png_const_charp) {});
        info_ = png_create_info_struct(png_);
        // One test covers both calls, since png_create_info_struct returns null when given null.
        if (!info_)
            throw std::bad_alloc();
        png_set_read_fn(png_, this, onRead);
        // Texts and colour profiles are of no use here, and may inflate to far more than the picture.
        constexpr int allButTransparency = -1;
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, allButTransparency);
        png_read_info(png_, info_);
    }

    void readRows(Image& image) {
        // Together these bring every colour type to four 8-bit channels, the layout that rowSize
        // counts on. They have to be set before png_read_update_info.
        png_set_expand(png_);
        png_set_scale_16(png_);
        png_set_gray_to_rgb(png_);
        png_set_filler(png_, opaque, PNG_FILLER_AFTER);
        const int passes = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        // An interlaced file takes seven passes, each adding pixels to the rows the earlier ones
        // left, so every pass must get the same row memory.
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < image.height; ++y)
                png_read_row(png_, growToRow(image, y), nullptr);
    }

    static void onError(png_structp png, png_const_charp cause) {
        static_cast<ErrorTrap*>(png_get_error_ptr(png))->fail(cause);
    }

    /// libpng reads a chunk's header, then its data in pieces of a few kilobytes, so a look at the processor time here
    /// comes often enough however the file is made.
    static void onRead(png_structp png, png_bytep target, std::size_t count) {
        PngDecoder& decoder = *static_cast<PngDecoder*>(png_get_io_ptr(png));
        decoder.trap_.checkProcessorTime();
        if (decoder.input_.copyTo(target, count) != count)
            png_error(png, truncatedImageText);
    }

    ImageInput input_;
    ErrorTrap trap_{"The PNG image cannot be read"};
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

} // namespace

Image decodePng(ByteView file) {
    return PngDecoder(file).decode();
}

} // namespace lumetra
