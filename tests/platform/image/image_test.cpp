/*
 * Checks decoding against files made by ffmpeg, and checks premultiplying and resizing against
 * values worked out by hand. For decoding, a generated picture goes to ffmpeg as raw RGBA, comes
 * back as a file in one of several formats, and must decode to the same picture within the
 * variant's tolerance. The same file is then cut at every length to see that lost pixels are
 * noticed. The ffmpeg program has to be on the path.
 */
#include "image_samples.h"
#include "platform/files.h"
#include "support/scratch_folder.h"

namespace lumetra {
namespace {

enum class Content { Mono, Grey, GreyAlpha, Colour, ColourAlpha };

/// Of an odd size, so that rows need padding, and different in every direction.
Image picture(Content content) {
    // The Image's alpha flag and the alpha channel both follow from this, so contents without
    // alpha are opaque throughout.
    const bool hasAlpha = content == Content::GreyAlpha || content == Content::ColourAlpha;
    std::vector<Pixel> pixels;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 13; ++x) {
            // The factors keep each level within a byte at all 13 x 19 positions: the lowest is 20
            // - 12 = 8 and the highest, in alpha, 20 + 12 * 9 + 18 * 6 = 236. Larger factors or a
            // larger picture could wrap around.
            const auto level = [&](int perX, int perY) { return static_cast<std::uint8_t>(20 + x * perX + y * perY); };
            Pixel pixel{level(5, 1), level(1, 4), level(-1, 2), hasAlpha ? level(9, 6) : opaque};
            if (content == Content::Mono)
                pixel = x > y ? white : black;
            // Alpha is left alone, so GreyAlpha still varies in it independently of the grey.
            if (content == Content::Grey || content == Content::GreyAlpha)
                pixel[1] = pixel[2] = pixel[0];
            pixels.push_back(pixel);
        }
    }
    return imageOf(13, pixels, hasAlpha);
}

Bytes encodeWithFfmpeg(const Image& image, const std::string& options) {
    const ScratchFolder folder;
    // Raw video has no header, so the pixel format and size must be given before the input they
    // describe.
    const std::string command = "ffmpeg -v error -f rawvideo -pix_fmt rgba -s " + std::to_string(image.width) + "x" +
                                std::to_string(image.height) + " -i " + folder.write("in", image.pixels) + " " +
                                options + " -f image2pipe " + folder / "out";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return readFile(folder / "out").value();
}

struct Variant {
    std::string options;
    Content content;
    // The largest difference allowed in a channel. It is 0 where the route through the file is
    // lossless, and more where samples are converted to 16 bits and back, or to luma and chroma.
    int tolerance = 0;
};

// The picture has 13 * 19 = 247 pixels and so at most 247 colours, which fit a palette of 256
// without loss. No entry is set aside for transparency.
const std::string exactPalette = " -vf 'split[a][b];[a]palettegen=reserve_transparent=0[p];[b][p]paletteuse'";

const Variant variants[] = {
    {"-c png -pix_fmt rgb24", Content::Colour},
    {"-c png -pix_fmt rgba -flags +ildct", Content::ColourAlpha},
    {"-c png -pix_fmt ya16be", Content::GreyAlpha, 1},
    {"-c png -pix_fmt monob", Content::Mono},
    {"-c png" + exactPalette, Content::Colour},
    {"-c mjpeg -q 1 -pix_fmt yuvj444p", Content::Colour, 5},
    {"-c gif -gifflags 0 -pix_fmt gray", Content::Grey},
    {"-c bmp -pix_fmt bgr24", Content::Colour},
    {"-c bmp -pix_fmt monob", Content::Mono},
    {"-c bmp" + exactPalette, Content::Colour},
    {"-c pcx -pix_fmt rgb24", Content::Colour},
    {"-c pcx -pix_fmt monob", Content::Mono},
    {"-c pcx" + exactPalette, Content::Colour},
    {"-c tiff -pix_fmt rgba -compression_algo lzw", Content::ColourAlpha},
    {"-c tiff -pix_fmt ya16le -compression_algo deflate", Content::GreyAlpha, 1},
    {"-c tiff -pix_fmt monow", Content::Mono},
    {"-c tiff -pix_fmt yuv444p", Content::Colour, 5},
    {"-c tiff" + exactPalette, Content::Colour},
};

TEST(Image, FilesOfAnotherEncoderAreDecodedWholeOrNotAtAll) {
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.options);
        const Image expected = picture(variant.content);
        const Bytes file = encodeWithFfmpeg(expected, variant.options);
        expectImage(decodeImage(file), expected, variant.tolerance);
        expectTruncationNoticed(file);
    }
}

TEST(Image, OtherDataIsNotTakenForAnImage) {
    for (const char* text : {"", "B", "FWS\x08", "\xD7\xCD\xC6\x9A", "\n<?xml"})
        expectRefused(asBytes(text), "not a JPEG");
}

TEST(Image, PremultiplyingRoundsDown) {
    // 200 * 128 / 255 is 100.4 and gives 100; 1 * 128 / 255 is just over 0.5 and gives 0, where
    // rounding to nearest would give 1.
    Image image = imageOf(3, {{255, 200, 1, 128}, {9, 9, 9, 0}, {1, 2, 3, 255}}, true);
    premultiply(image);
    expectImage(image, imageOf(3, {{128, 100, 0, 128}, {0, 0, 0, 0}, {1, 2, 3, 255}}, true));
}

Pixel grey(std::uint8_t level) {
    return {level, level, level, opaque};
}

TEST(ImageResize, EnlargingInterpolatesInEitherDirection) {
    // Pixel centres are what is lined up: the four targets fall at -0.25, 0.25, 0.75 and 1.25 of
    // the source. The outer two are held to the edge pixels, and the inner two give 200 / 4 = 50
    // and 150.
    const std::vector ramp = {grey(0), grey(50), grey(150), grey(200)};
    expectImage(resizeImage(imageOf(2, {grey(0), grey(200)}), 4, 1), imageOf(4, ramp));
    expectImage(resizeImage(imageOf(1, {grey(0), grey(200)}), 1, 4), imageOf(1, ramp));
    expectImage(resizeImage(picture(Content::ColourAlpha), 13, 19), picture(Content::ColourAlpha));
}

TEST(ImageResize, ShrinkingAveragesWhatSamplingWouldMiss) {
    std::vector<Pixel> dots;
    // One pixel in 4 x 4 is white, so the average is 255 / 16, about 16. Sampling a few points per
    // target pixel could give black or far too bright a grey.
    for (int i = 0; i < 80 * 80; ++i)
        dots.push_back(i % 4 == 0 && i / 80 % 4 == 0 ? white : black);
    expectImage(resizeImage(imageOf(80, dots), 2, 2), imageOf(2, std::vector(4, grey(16))), 1);
}

TEST(ImageResize, TransparentColourDoesNotBleed) {
    // Colour counts by its alpha: a quarter of the way towards the transparent green, alpha is 255
    // * 3 / 4 = 191 but the colour is still pure red. Where nothing opaque contributes, the pixel
    // is all zeros.
    const Image resized = resizeImage(imageOf(2, {red, {0, 255, 0, 0}}, true), 4, 1);
    expectImage(resized, imageOf(4, {red, {255, 0, 0, 191}, {255, 0, 0, 64}, {}}, true));
}

TEST(ImageResize, OnlyTheTargetSizeIsLimited) {
    const std::vector line(65'535, blue);
    expectImage(resizeImage(imageOf(1, line), 65'535, 1), imageOf(65'535, line));
    expectImage(resizeImage(imageOf(65'535, line), 1, 65'535), imageOf(1, line));
    // The last pair has both sides in range but 64,008,000 pixels, so the area is limited as well
    // as the sides.
    for (const auto& [width, height] : {std::pair(0, 1), {1, -1}, {65'536, 1}, {8'001, 8'000}})
        EXPECT_THROW(resizeImage(imageOf(1, {red}), width, height), ImageError);
}

} // namespace
} // namespace lumetra
