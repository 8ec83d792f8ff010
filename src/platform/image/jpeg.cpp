#include "platform/image/decoders.h"
#include "platform/image/error_trap.h"
#include "platform/image/pixels.h"

#include <algorithm>
#include <cstdlib>

#include <jpeglib.h>
// jerror.h depends on the configuration that jpeglib.h brings in.
#include <jerror.h>

namespace lumetra {
namespace {

/// Encoders write about ten. Each scan may pass over the whole picture at the cost of a few bytes.
constexpr int maxScans = 100;
constexpr double scannedPixelCost = 2;
constexpr double encodedPixelCost = 10;

/// libjpeg only warns of these, and makes up the pixels that it could not read.
constexpr int lostDataWarnings[] = {JWRN_HIT_MARKER, JWRN_HUFF_BAD_CODE, JWRN_MUST_RESYNC, JWRN_BOGUS_PROGRESSION};

class JpegErrors : public jpeg_error_mgr, public ErrorTrap {
public:
    explicit JpegErrors(const char* failure) : ErrorTrap(failure) {
        jpeg_std_error(this);
        error_exit = onError;
        emit_message = onWarning;
    }

    static JpegErrors& of(j_common_ptr codec) { return *static_cast<JpegErrors*>(codec->err); }

    /// A single scan shows by itself whether it is whole; of several, only the end marker tells that none is missing.
    bool needsEndMarker = true;

private:
    static void onError(j_common_ptr codec) {
        char cause[JMSG_LENGTH_MAX];
        codec->err->format_message(codec, cause);
        of(codec).fail(cause);
    }

    static void onWarning(j_common_ptr codec, int) {
        const int code = codec->err->msg_code;
        if (std::ranges::count(lostDataWarnings, code) || (code == JWRN_JPEG_EOF && of(codec).needsEndMarker))
            onError(codec);
    }
};

class JpegDecoder {
public:
    JpegDecoder() { jpeg_.err = &errors_; }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;
    ~JpegDecoder() { jpeg_destroy_decompress(&jpeg_); }

    Image decode(ByteView file) {
        errors_.run([&] { readHeader(file); });
        Image image = startImage(jpeg_.image_width, jpeg_.image_height, false);
        if (errors_.needsEndMarker)
            chargeScans(file);
        errors_.run([&] { readRows(image); });
        return image;
    }

private:
    void readHeader(ByteView file) {
        jpeg_create_decompress(&jpeg_);
        jpeg_.progress = &progress_;
        jpeg_mem_src(&jpeg_, file.data(), file.size());
        jpeg_read_header(&jpeg_, TRUE);
        // Such a scan may stop anywhere, so a truncated one cannot be told from a whole one.
        if (jpeg_.arith_code)
            errors_.fail("Arithmetic coding is not supported");
        errors_.needsEndMarker = jpeg_has_multiple_scans(&jpeg_);
    }

    /// Between its scans, the coefficients of the whole picture are kept.
    void chargeScans(ByteView file) const {
        constexpr std::string_view scanMarker = "\xFF\xDA";
        int scans = 0;
        for (std::size_t at = 0; scans < maxScans && (at = asText(file).find(scanMarker, at + 1)) != scanMarker.npos;)
            ++scans;
        const double pixels = static_cast<double>(jpeg_.image_width) * jpeg_.image_height;
        expectRoom(pixels * jpeg_.num_components * sizeof(JCOEF));
        spendWork(pixels * scans * scannedPixelCost);
    }

    void readRows(Image& image) {
        const bool hasInks = jpeg_.out_color_space == JCS_CMYK;
        if (!hasInks)
            jpeg_.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&jpeg_);
        for (int y = 0; y < image.height; ++y) {
            JSAMPROW row = growToRow(image, y);
            jpeg_read_scanlines(&jpeg_, &row, 1);
            if (hasInks)
                convertInks(row);
        }
    }

    void convertInks(JSAMPROW row) const {
        for (std::size_t x = 0; x < jpeg_.output_width; ++x) {
            const Pixel stored = getPixel(row, x);
            // Files with an Adobe marker hold 0 for full ink.
            setPixel(row, x, colourOfInks(jpeg_.saw_Adobe_marker ? inverted(stored) : stored));
        }
    }

    /// libjpeg reports its progress for each row of blocks that it reads, and for each row that it gives out. Reading
    /// all the scans of a file happens within one call, which otherwise nothing would interrupt.
    static void onProgress(j_common_ptr codec) {
        JpegErrors& errors = JpegErrors::of(codec);
        if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > maxScans)
            errors.fail("It has too many scans");
        errors.checkProcessorTime();
    }

    JpegErrors errors_{"The JPEG image cannot be read"};
    jpeg_progress_mgr progress_{onProgress};
    jpeg_decompress_struct jpeg_{};
};

class JpegEncoder {
public:
    JpegEncoder() { jpeg_.err = &errors_; }
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;
    ~JpegEncoder() {
        // After an error, only this brings `output_` up to date with a buffer that has grown.
        if (output_)
            jpeg_.dest->term_destination(&jpeg_);
        jpeg_destroy_compress(&jpeg_);
        std::free(output_);
    }

    Bytes encode(const Image& image, int quality) {
        errors_.run([&] { write(image, quality); });
        return toBytes({output_, outputSize_});
    }

private:
    void write(const Image& image, int quality) {
        jpeg_create_compress(&jpeg_);
        jpeg_mem_dest(&jpeg_, &output_, &outputSize_);
        jpeg_.image_width = image.width;
        jpeg_.image_height = image.height;
        jpeg_.input_components = bytesPerPixel;
        jpeg_.in_color_space = JCS_EXT_RGBX;
        jpeg_set_defaults(&jpeg_);
        jpeg_set_quality(&jpeg_, quality, /*force_baseline=*/TRUE);
        jpeg_start_compress(&jpeg_, TRUE);
        for (int y = 0; y < image.height; ++y) {
            JSAMPROW row = const_cast<JSAMPROW>(&image.pixels[y * rowSize(image)]);
            jpeg_write_scanlines(&jpeg_, &row, 1);
        }
        jpeg_finish_compress(&jpeg_);
    }

    JpegErrors errors_{"The image cannot be written as JPEG"};
    jpeg_compress_struct jpeg_{};
    unsigned char* output_ = nullptr;
    unsigned long outputSize_ = 0;
};

} // namespace

Image decodeJpeg(ByteView file) {
    return JpegDecoder().decode(file);
}

Bytes encodeJpeg(const Image& image, int quality) {
    spendWork(encodedPixelCost * image.width * image.height);
    expectRoom(2.0 * image.pixels.size());
    return JpegEncoder().encode(image, std::clamp(quality, 1, 100));
}

} // namespace lumetra
