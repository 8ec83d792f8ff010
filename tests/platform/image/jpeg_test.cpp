/*
 * Makes JPEG files with libjpeg directly, for the variants that encodeJpeg is not asked for, and
 * checks how they decode; encodeJpeg's own output is tested for its format, quality range and size
 * limit. jpegFile fills the image with one colour, so expected pixels are easy to state, and its
 * `adjust` callback chooses the colour space, scans or coding. Some files are altered after
 * encoding to reach the refusals.
 */
#include "image_samples.h"

#include <algorithm>
#include <functional>

#include <jpeglib.h>

namespace lumetra {
namespace {

// The colour that the RGB and CMYK samples below both stand for.
constexpr Pixel orange{200, 100, 40, 255};

/// `side` x `side` pixels, each made of `samples`.
Bytes jpegFile(J_COLOR_SPACE space, const Bytes& samples, const std::function<void(j_compress_ptr)>& adjust,
               int side = 16) {
    jpeg_error_mgr errors;
    // The standard error manager ends the process on a fatal error, so a failure in here is not an
    // exception.
    jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
    jpeg_create_compress(&jpeg);
    // Room enough that libjpeg never moves to a buffer of its own.
    Bytes file((1 << 16) + side * side);
    unsigned char* start = file.data();
    // Goes in as the room available and comes out as the bytes written, which are known after
    // jpeg_finish_compress; the file is cut to that.
    unsigned long size = file.size();
    jpeg_mem_dest(&jpeg, &start, &size);
    jpeg.image_width = jpeg.image_height = side;
    jpeg.input_components = static_cast<int>(samples.size());
    jpeg.in_color_space = space;
    // The defaults depend on the input colour space and overwrite the settings, so this comes
    // after the one and before `adjust`.
    jpeg_set_defaults(&jpeg);
    adjust(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    Bytes row;
    for (unsigned x = 0; x < jpeg.image_width; ++x)
        append(row, samples);
    for (JSAMPROW rows = row.data(); jpeg.next_scanline < jpeg.image_height;)
        jpeg_write_scanlines(&jpeg, &rows, 1);
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    file.resize(size);
    return file;
}

TEST(Jpeg, ColourSpacesAndProgression) {
    // With ink amounts, red is (255 - 0) * (255 - 55) / 255 = 200; green and blue come to 100 and
    // 40 likewise. Files with the Adobe marker hold the inverse, so the one written without it
    // takes the plain amounts.
    const Bytes inks = {0, 128, 204, 55};
    const Bytes invertedInks = {255, 127, 51, 200};
    for (const Bytes& file : {
             jpegFile(JCS_RGB, {200, 100, 40}, jpeg_simple_progression),
             jpegFile(JCS_CMYK, invertedInks, [](auto) {}),
             jpegFile(JCS_CMYK, invertedInks, [](auto jpeg) { jpeg_set_colorspace(jpeg, JCS_YCCK); }),
             jpegFile(JCS_CMYK, inks, [](auto jpeg) { jpeg->write_Adobe_marker = FALSE; }),
         }) {
        expectImage(decodeImage(file), filledImage(16, 16, orange), 2);
        expectTruncationNoticed(file);
    }
    expectImage(decodeImage(jpegFile(JCS_GRAYSCALE, {255}, [](auto) {})), filledImage(16, 16, white));
}

TEST(Jpeg, AWholeScanNeedsNoEndMarker) {
    // The two bytes dropped are the end-of-image marker, FF D9.
    const Bytes file = encodeJpeg(filledImage(16, 16, orange), 90);
    expectImage(decodeImage(ByteView(file).first(file.size() - 2)), filledImage(16, 16, orange), 2);
}

TEST(Jpeg, CostlyOrUncheckableFilesAreRefused) {
    // A valid progressive script that is as long as this allows: each of the 64 coefficients has
    // its own scan, first without its lowest bit and then for that bit, 128 scans in all. The
    // vector must outlive the call that encodes with it.
    std::vector<jpeg_scan_info> scans;
    for (int bit = 1; bit >= 0; --bit)
        for (int coefficient = 0; coefficient < DCTSIZE2; ++coefficient)
            scans.push_back({1, {0}, coefficient, coefficient, 1 - bit, bit});
    const auto useScans = [&](j_compress_ptr jpeg) {
        jpeg->scan_info = scans.data();
        jpeg->num_scans = static_cast<int>(scans.size());
    };
    expectRefused(jpegFile(JCS_GRAYSCALE, {9}, useScans), "too many scans");
    expectRefused(jpegFile(JCS_GRAYSCALE, {9}, [](auto jpeg) { jpeg->arith_code = TRUE; }), "Arithmetic");

    Bytes file = encodeJpeg(filledImage(16, 16, orange), 90);
    // The height and width follow the marker's two bytes, the length's two and the precision's
    // one. Filling all four bytes makes both sides 0x7F7F = 32,639, which is too large, or 0x1E1E
    // = 7,710, which is accepted but asks for far more data than there is.
    const auto size = file.data() + asText(file).find("\xFF\xC0") + 5;
    std::fill_n(size, 4, 0x7F);
    expectRefused(file, "over the size limit");
    std::fill_n(size, 4, 0x1E);
    expectRefused(file, "premature end");
}

TEST(Jpeg, ProcessorTimeEndsReadingTheScans) {
    expectEndedByProcessorTime(jpegFile(JCS_GRAYSCALE, {9}, jpeg_simple_progression, 4096));
}

TEST(Jpeg, EncodingIsBaselineJfifWithoutAlpha) {
    const Image image = filledImage(5, 3, {200, 100, 40, 7});
    expectImage(decodeImage(encodeJpeg(image, 100)), filledImage(5, 3, orange), 1);
    EXPECT_EQ(encodeJpeg(image, 255), encodeJpeg(image, 100));

    const Bytes coarsest = encodeJpeg(image, -1);
    EXPECT_EQ(coarsest, encodeJpeg(image, 1));
    EXPECT_NE(coarsest, encodeJpeg(image, 100));
    // The identifier follows the start marker, the APP0 marker and the segment length, two bytes
    // each.
    EXPECT_EQ(asText(coarsest).substr(6, 4), "JFIF");
    EXPECT_THAT(std::string(asText(coarsest)), testing::HasSubstr("\xFF\xC0"));
    // libjpeg accepts sides up to 65,500 pixels.
    EXPECT_THROW(encodeJpeg(filledImage(65'535, 1, red), 80), ImageError);
}

} // namespace
} // namespace lumetra
