/*
 * Feeds small hand-built metafiles to the WMF loader and checks the sizes, the refusals and a
 * pixel of what it draws. Words are joined into records and records into files, which loaded()
 * opens before rasterize or renderToSwf draws them. Asking for 0 by 0 leaves the size to the file
 * itself. Drawing is charged to the shared budget, which some tests replace for the length of a
 * scope.
 */
#include "platform/scoped_value.h"
#include "wmf/metafiles.h"

#include <gmock/gmock.h>

namespace lumetra {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

const Bytes notPlaceable = bytesOf(standardHeader + record(EndOfFile));

std::pair<int, int> sizeOf(const Bytes& file, int width = 0, int height = 0) {
    const Image image = loaded(file).rasterize(width, height);
    return {image.width, image.height};
}

// Both outputs must refuse the file for the same cause. Loading stands inside the lambdas, so that
// a refusal counts whether it comes from loading or from drawing.
void expectRefused(const Bytes& file, const char* cause) {
    const ScopedValue oneSecond(budget, {.work = 1e9});
    EXPECT_THAT([&] { loaded(file).renderToSwf(0, 0); }, ThrowsMessage<WmfError>(HasSubstr(cause)));
    EXPECT_THAT([&] { loaded(file).rasterize(0, 0); }, ThrowsMessage<WmfError>(HasSubstr(cause)));
}

TEST(Renderer, RecognisesBothHeaders) {
    EXPECT_TRUE(isMetafile(metafile({})));
    EXPECT_TRUE(isMetafile(notPlaceable));
    EXPECT_FALSE(isMetafile(bytesOf({1, 0, 108, 0})));
    EXPECT_FALSE(isMetafile({}));
}

TEST(Renderer, Sizes) {
    // The frame is 2880 by 728 units at 1440 to the inch. At 96 pixels to the inch that makes 192
    // by 48.53, which is rounded to 49.
    const Bytes twoInches = metafile({}, {-1440, 0, 1440, 728}, 1440);
    EXPECT_EQ(sizeOf(twoInches), std::pair(192, 49));
    EXPECT_EQ(sizeOf(twoInches, 0, 10), std::pair(192, 10));
    EXPECT_EQ(sizeOf(notPlaceable), std::pair(1000, 1000));
    // A given size replaces the frame's, so that an empty frame, or one that would be 2,880,000
    // pixels wide, can still be drawn.
    EXPECT_EQ(sizeOf(metafile({}, {0, 9, 0, 0}), 5, 6), std::pair(5, 6));
    EXPECT_EQ(sizeOf(metafile({}, {0, 0, 30000, 30000}, 1), 3000, 9), std::pair(3000, 9));
}

TEST(Renderer, NamesWhatItCannotDraw) {
    // Cairo would fill it in one call of 15 seconds.
    const WordList zigzag = record(Polygon, WordList{60'000} + repeated({0, 0, 99, 99, 99, 0, 0, 99}, 15'000));
    const WordList steps = record(Polyline, WordList{6'000} + repeated({0, 0, 0, 99, 99, 99, 99, 0}, 1'500));
    const std::pair<Bytes, const char*> cases[] = {
        {{}, "truncated"},
        {bytesOf(standardHeader + record(SaveDC)), "truncated"},
        {metafile({2, 0, 0x1E}), "length does not fit"},
        {metafile({0xFFFF, 0xFFFF, 0x1E}), "length does not fit"},
        {metafile({}, {0, 0, 100, 100}, 0), "0 units per inch"},
        {metafile({}, {0, 0, 9000, 9000}), "over the size limit"},
        {metafile({}, {0, 0, 0, 100}), "empty"},
        {metafile({}, {0, 100, 100, 0}), "negative size"},
        {metafile(repeated(record(SaveDC), 40'000)), "too often"},
        {metafile(zigzag), "4 seconds' worth of drawing at a time"},
        {metafile(repeated(steps, 4)), "limit of work"},
    };
    for (const auto& [file, cause] : cases)
        expectRefused(file, cause);
}

TEST(Renderer, DrawsALongStepChart) {
    const ScopedValue fiveSeconds(budget, {.work = 5e9});
    constexpr int points = 12'000;
    WordList steps = {points};
    // The points run and rise in turn: (0,0), (1,0), (1,200), (2,200), (2,0). At 960 units to the
    // inch ten units make a pixel, so ten rises share each column and the middle of the chart is
    // solid black.
    for (int i = 0; i < points; ++i)
        steps.insert(steps.end(), {(i + 1) / 2, i / 2 % 2 * 200});
    for (const auto figure : {Polyline, Polygon}) {
        const Bytes chart = metafile(record(figure, steps), {0, 0, points / 2, 200}, 960);
        EXPECT_EQ(colourAt(loaded(chart).rasterize(0, 0), 300, 10), black);
    }
}

TEST(Renderer, NamesABitmapThatItCannotDecode) {
    constexpr int unknownCompression = 11;
    for (const WordList& bitmap :
         {dibHeader(2, 2, 32), dibHeader(2, 2, 32, unknownCompression) + WordList(8),
          dibHeader(2, 2, 0, jpegFile) + WordList(9), dibHeader(2, 2, 0, pngFile) + WordList(9)})
        for (const WordList& records : everyUseOf(bitmap))
            expectRefused(metafile(records), "cannot be decoded");

    // Two words of pixels follow each header, enough for 2 rows of 2 bytes but not for the 99 rows
    // that the second one claims.
    for (const WordList& header : {WordList{0, 2, 2, 2, 0x0801}, WordList{0, 2, 99, 2, 0x0101}})
        for (const WordList& records :
             {record(BitBlt, WordList{0, sourceCopy, 0, 0, 2, 2, 0, 0} + header + WordList(2)),
              record(StretchBlt, WordList{0, sourceCopy, 2, 2, 0, 0, 2, 2, 0, 0} + header + WordList(2)),
              record(CreatePatternBrush, header + WordList(13)) + use(0) + rectangle(0, 0, 9, 9)})
            expectRefused(metafile(records), "cannot be decoded");
}

TEST(Renderer, ABitmapCannotClaimMorePixelsThanItsDataCouldHold) {
    constexpr int runLengths = 1, endOfBitmap = 0x0100;
    // The header claims 64 million pixels, while the run-length data ends at once.
    const WordList bomb = dibHeader(8000, 8000, 8, runLengths, 1) + WordList{0, 0, endOfBitmap};
    expectRefused(metafile(stretchDib(bomb, 0, 0, 100, 100)), "too little data");
}

} // namespace
} // namespace lumetra
