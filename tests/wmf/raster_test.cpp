/*
 * Draws small metafiles, built word by word, and compares single pixels with the colours expected
 * there. Most tests hand a table of cases to expectPictures, which loads each into a renderer of
 * its own, so object slots, clipping and mapping start afresh with every case. The pictures there
 * measure 100 by 100 pixels at one unit each, so a probe can be read against the coordinates in
 * the records. Tests that need another size, the alpha or the whole pixel buffer call rasterize
 * themselves.
 */
#include "support/hex.h"
#include "wmf/metafiles.h"

#include <cmath>
#include <gtest/gtest.h>

namespace lumetra {
namespace {

struct Probe {
    int x, y, colour;
};

// The records come without headers and end record, which metafile adds. The name only appears in
// failure messages.
struct Case {
    const char* name;
    WordList records;
    std::vector<Probe> probes;
};

// Sizes of 0 give the picture its natural size. A failed probe doesn't stop the others, so one run
// shows all the pixels that differ.
void expectPictures(std::initializer_list<Case> cases) {
    for (const auto& [name, records, probes] : cases) {
        const Image image = loaded(metafile(records)).rasterize(0, 0);
        for (const auto [x, y, colour] : probes)
            EXPECT_EQ(colourAt(image, x, y), colour) << name << " at " << x << ", " << y;
    }
}

const WordList everywhere = rectangle(0, 0, 100, 100);
// Stored bottom row first, so it shows red and green above blue and white.
const WordList quarters = dib({blue, white, red, green});

TEST(Raster, Figures) {
    // Points follow the count as x, y pairs in forward order. The outline winds twice around the
    // centre, which the alternate rule therefore leaves empty and the winding rule fills.
    const WordList star = record(Polygon, {5, 50, 0, 80, 100, 0, 35, 100, 35, 20, 100});
    // The pie has its centre at 50, 50 and radii of 50 and 20. Its first ray heads for 100, 30 and
    // passes x 70 at y 42, between the probes at 39 and 45; taking the ray's angle as the
    // ellipse's parameter would move the edge to about 47 and colour the second probe. The round
    // corners have a radius of 20: with 40, the pixel at 8, 8 would be empty. Xor gives cyan
    // because an untouched pixel counts as white.
    expectPictures({
        {"default pen and brush", rectangle(10, 10, 90, 90), {{10, 50, black}, {11, 50, white}, {9, 50, nothing}}},
        {"ellipse", fillOnly(red) + record(Ellipse, {60, 100, 40, 0}), {{2, 50, red}, {2, 41, nothing}}},
        {"pie of a flat ellipse ends on its rays",
         fillOnly(red) + record(Pie, {0, 50, 30, 100, 70, 100, 30, 0}),
         {{70, 39, red}, {70, 45, nothing}, {45, 40, nothing}}},
        {"chord", fillOnly(red) + record(Chord, {0, 50, 50, 100, 100, 100, 0, 0}), {{80, 20, red}, {60, 40, nothing}}},
        {"arc is not filled",
         pen(solidPen, 6, red) + use(0) + record(Arc, {50, 0, 50, 100, 90, 90, 10, 10}),
         {{50, 10, red}, {50, 30, nothing}, {50, 90, nothing}}},
        {"corner size is a diameter",
         fillOnly(red) + record(RoundRect, {40, 40, 100, 100, 0, 0}),
         {{3, 3, nothing}, {8, 8, red}, {96, 96, nothing}}},
        {"alternate fill", fillOnly(red) + star, {{50, 50, nothing}, {50, 20, red}}},
        {"winding fill", fillOnly(red) + record(SetPolyFillMode, {2}) + star, {{50, 50, red}}},
        {"xor mode", fillOnly(red) + record(SetROP2, {7}) + everywhere, {{50, 50, green | blue}}},
        {"pixel", record(SetPixel, colourRef(red) + WordList{7, 5}), {{5, 7, red}, {6, 7, nothing}}},
    });
}

TEST(Raster, PensAndBrushes) {
    // Nothing here sets the background mode, so gaps get the white background. The mode has to be
    // set before the line is drawn, hence seeThrough + dashes in that order.
    const WordList dashes = pen(dashedPen, 0, red) + use(0) + record(MoveTo, {10, 0}) + record(LineTo, {10, 100});
    const WordList hatched = pen(nullPen) + use(0) + brush(red, hatchedBrush, 1) + use(1) + everywhere;
    const WordList seeThrough = record(SetBkMode, {1});
    // Nine pixels wide, so each row takes a second byte; only its last pixel has the second colour.
    const WordList pattern = dibHeader(9, 1, 1) + WordList{blue, 0, 0, 0xFF, 0x8000, 0};
    // Parentheses matter in WordList(11): they make eleven zero words, the unused part of the
    // bitmap header and the gap before the pixels, while braces would make the single word 11. The
    // row's byte is 0xF0, four set bits and four clear ones. Set bits take the background colour
    // and clear ones the text colour, so x 11, fourth in its tile, is white and x 12 is red.
    const WordList monochrome = WordList{0, 8, 1, 2, 0x0101} + WordList(11) + WordList{0x00F0};
    // Tiles of the nine pixel pattern start at x 0, so x 17 is the last pixel of the second tile
    // and the only one of the three probes in the second colour.
    expectPictures({
        {"opaque dashes", dashes, {{10, 10, red}, {21, 10, white}, {30, 10, red}}},
        {"transparent dashes", seeThrough + dashes, {{21, 10, nothing}}},
        {"opaque hatch", hatched, {{12, 3, red}, {13, 4, white}}},
        {"transparent hatch", seeThrough + hatched, {{12, 3, red}, {13, 4, nothing}}},
        {"hollow", brush(red, hollowBrush) + use(0) + everywhere, {{50, 50, nothing}}},
        {"pattern",
         record(DibCreatePatternBrush, WordList{5, 0} + pattern) + use(0) + everywhere,
         {{16, 5, blue}, {17, 5, red}, {18, 5, blue}}},
        {"monochrome pattern in the text's colours",
         record(SetTextColor, colourRef(red)) + record(CreatePatternBrush, monochrome) + use(0) + everywhere,
         {{11, 5, white}, {12, 5, red}}},
    });
}

TEST(Raster, Palettes) {
    // Entry 0 is green and entry 1 blue. The palette takes slot 0, which is why the brushes below
    // are selected from slot 1.
    const WordList palette = record(CreatePalette, WordList{0x300, 2} + colourRef(green) + colourRef(blue));
    // The 1 in the colour's top byte marks the low word as a palette index instead of a colour.
    const auto filledWith = [](int index) { return record(CreateBrushIndirect, {0, index, 0x0100, 0}) + use(1); };
    const WordList select = record(SelectPalette, {0});
    // The colour table holds two 16-bit palette indexes, 1 and 0, in place of colours. The bits of
    // 0x40 start with 0, 1, so the left pixel looks up entry 1, blue, and the right one entry 0,
    // green. The records using it pass 1 as their colour usage.
    const WordList indexes = dibHeader(2, 1, 1) + WordList{1, 0} + WordList{0x40, 0};
    // The first case shows that an index is looked up when drawing, not when the brush is made.
    // Index 255 lies past the two entries, and the colour's own bytes then count: 255 in the
    // lowest one is red.
    expectPictures({
        {"selected after the brush", palette + filledWith(1) + select + everywhere, {{50, 50, blue}}},
        {"index beyond its end", palette + select + filledWith(255) + everywhere, {{50, 50, red}}},
        {"indexes for a colour table",
         palette + select + record(StretchDIB, WordList{0, sourceCopy, 1, 1, 2, 0, 0, 80, 80, 0, 0} + indexes),
         {{5, 5, blue}, {75, 5, green}}},
        {"indexes for a pattern's colour table",
         palette + select + record(DibCreatePatternBrush, WordList{5, 1} + indexes) + use(1) + everywhere,
         {{50, 50, blue}, {51, 50, green}}},
    });
}

TEST(Raster, Mapping) {
    const auto square = [](const WordList& mapping) { return mapping + fillOnly(red) + rectangle(0, 0, 20, 20); };
    // Takes the first column and row beyond the square and probes on both sides of its corner, so
    // a shift or a scale wrong by one pixel shows up.
    const auto ending = [](int x, int y) {
        return std::vector<Probe>{{x - 1, y - 1, red}, {x, y - 1, nothing}, {x - 1, y, nothing}};
    };
    // The first viewport stands for the whole picture, so its own origin and size have no effect.
    // The second is measured against it: its left edge is (270 - 70) / 400 of the width, or 50,
    // its top (110 - 70) / 400, or 10, and its scale 200 / 400. The 20 unit square thus covers 10
    // pixels and ends at 60, 20.
    const WordList firstViewport = record(SetViewportOrg, {70, 70}) + record(SetViewportExt, {400, 400});
    const WordList secondViewport = record(SetViewportOrg, {110, 270}) + record(SetViewportExt, {200, 200});
    // The y axis points up in this mode, so the rectangle needs a negative bottom to be seen. Its
    // 254 units are one inch, which is 96 pixels, and 127 are 48.
    const WordList tenthsOfMillimetres = record(SetMapMode, {2});
    // Scale records hold the y divisor, y factor, x divisor and x factor. {1, 2, 4, 1} on the
    // window doubles its height and quarters its width, so the square shrinks to 10 down and grows
    // to 80 across; on the viewport it works the other way round. A viewport set after something
    // was drawn no longer stands for the whole picture but halves the scale. Zero sizes and
    // factors are ignored. Two hundred factors of 999 come to about 10 to the 600th, beyond the
    // range of a double, and the square must still cover the picture.
    expectPictures({
        {"window moved", square(record(OffsetWindowOrg, {5, -10})), ending(30, 15)},
        {"window scaled", square(record(ScaleWindowExt, {1, 2, 4, 1})), ending(80, 10)},
        {"viewport moved", square(record(OffsetViewportOrg, {5, 10})), ending(30, 25)},
        {"viewport scaled", square(record(ScaleViewportExt, {1, 2, 4, 1})), ending(5, 40)},
        {"the first viewport is the whole picture", square(firstViewport), ending(20, 20)},
        {"the second lies within it", square(firstViewport + secondViewport), ending(60, 20)},
        {"a flipped one",
         square(record(SetViewportOrg, {50, 0}) + record(SetViewportExt, {-50, 50})),
         {{19, 80, red}, {19, 79, nothing}}},
        {"one after drawing", square(textOut(0, 70, "a") + record(SetViewportExt, {50, 50})), ending(10, 10)},
        {"fixed units", tenthsOfMillimetres + fillOnly(red) + rectangle(0, 0, 254, -127), ending(96, 48)},
        {"fixed units yield to a window", square(record(SetWindowExt, {50, 50}) + tenthsOfMillimetres), ending(40, 40)},
        {"no size",
         square(record(SetViewportExt, {0, 9}) + record(ScaleWindowExt, {0, 1, 0, 0}) +
                record(ScaleViewportExt, {1, 0, 1, 1})),
         ending(20, 20)},
        {"scaled without end", square(repeated(record(ScaleViewportExt, {1, 999, 1, 999}), 200)), {{99, 99, red}}},
    });
}

TEST(Raster, Clipping) {
    const WordList middle = record(IntersectClipRect, {80, 80, 20, 20});
    // One band from y 10 to 20 with two spans, 10 to 20 and 40 to 50. The 4 on either side counts
    // the span ends. The bounding box is left at zero, so the shape has to come from the band.
    const WordList twoBoxes =
        record(CreateRegion, WordList{0, 6, 0, 0, 0, 1, 4, 0, 0, 0, 0} + WordList{4, 10, 20, 10, 20, 40, 50, 4});
    const std::vector<Probe> inTwoBoxes = {{15, 15, red}, {30, 15, nothing}, {45, 15, red}, {45, 25, nothing}};
    // Selecting clip region 0 lifts the clipping although slot 0 holds the pen of fillOnly. The
    // region is in slot 2 after fillOnly, but in slot 0 when it comes first, with the brush in
    // slot 1.
    expectPictures({
        {"intersect and exclude",
         fillOnly(red) + middle + record(ExcludeClipRect, {60, 60, 40, 40}) + everywhere,
         {{19, 50, nothing}, {20, 50, red}, {50, 50, nothing}, {50, 70, red}, {70, 50, red}, {50, 30, red}}},
        {"offset",
         fillOnly(red) + middle + record(OffsetClipRgn, {0, 10}) + everywhere,
         {{25, 50, nothing}, {85, 50, red}}},
        {"restored", fillOnly(red) + record(SaveDC) + middle + record(RestoreDC, {-1}) + everywhere, {{5, 5, red}}},
        {"lifted", fillOnly(red) + middle + record(SelectClipRegion, {0}) + everywhere, {{5, 5, red}}},
        {"selected region", fillOnly(red) + twoBoxes + use(2) + everywhere, inTwoBoxes},
        {"filled region", twoBoxes + brush(red) + record(FillRegion, {0, 1}), inTwoBoxes},
    });
}

TEST(Raster, Bitmaps) {
    // One pixel of 32 bits, in a row of four bytes. Unlike the bitmap of a pattern brush, its
    // pixels follow the header directly.
    const WordList deviceDependent = {0, 1, 1, 4, 0x2001, 0, 0xFF};
    expectPictures({
        {"stretched",
         stretchDib(quarters, 0, 0, 80, 80),
         {{5, 5, red}, {75, 5, green}, {5, 75, blue}, {85, 5, nothing}}},
        {"squeezed to nothing",
         stretchDib(quarters, 5, 5, 0, 80, sourceAnd) + stretchDib(quarters, 5, 5, 80, 0),
         {{5, 5, nothing}}},
        {"mirrored", stretchDib(quarters, 80, 0, -80, 80), {{5, 5, green}}},
        {"source rows count from the bottom",
         record(StretchDIB, WordList{0, sourceCopy, 0, 1, 1, 0, 0, 50, 50, 0, 0} + quarters),
         {{5, 5, blue}, {45, 45, blue}}},
        {"source rows count from the top",
         record(DibStretchBlt, WordList{0, sourceCopy, 1, 1, 0, 1, 50, 50, 0, 0} + quarters),
         {{5, 45, green}}},
        {"unstretched", record(DibBitBlt, WordList{0, sourceCopy, 0, 0, 2, 2, 20, 10} + quarters), {{10, 21, blue}}},
        {"the upper band of a taller bitmap",
         record(SetDIBitsToDevice,
                WordList{0, 1, 1, 0, 0, 2, 2, 20, 10} + dibHeader(2, 2, 32) + WordList{blue, 0, 0, 0}),
         {{10, 20, blue}, {10, 21, nothing}}},
        {"run lengths that leave most of it out",
         record(StretchDIB, WordList{0, sourceCopy, 0, 200, 200, 0, 0, 200, 200, -150, 0} +
                                dibHeader(200, 200, 8, 1, 1) + WordList{blue, 0} + repeated({200, 0}, 2) +
                                WordList{0x0100}),
         {{5, 49, blue}}},
        {"device-dependent",
         record(StretchBlt, WordList{0, sourceCopy, 1, 1, 0, 0, 50, 50, 0, 0} + deviceDependent),
         {{25, 25, red}}},
        {"a mask leaves the rest transparent",
         stretchDib(dib({white, white, black, white}), 0, 0, 80, 80, sourceAnd) +
             stretchDib(dib({black, black, red, black}), 0, 0, 80, 80, sourcePaint),
         {{5, 5, red}, {75, 5, nothing}}},
        {"blits without a bitmap",
         fillOnly(red) + record(PatBlt, {0, 0xF0, 10, 30, 0, 0}) + record(DibBitBlt, {0, 0x55, 0, 0, 0, 10, 10, 0, 20}),
         {{5, 5, red}, {25, 5, green | blue}}},
    });
}

TEST(Raster, BitmapsThatHoldAnImageFile) {
    // The red is 254 because it survives the conversion exactly: it is stored as brightness 76 and
    // colour differences 85 and 255, which turn back into 254, 0, 0. A red of 255 rounds to the
    // same three numbers and would come back as 254.
    const Bytes redJpeg = encodeJpeg(filledImage(2, 2, {254, 0, 0, opaque}), 100);
    const WordList jpeg = dibHeader(2, 2, 0, jpegFile) + packed(std::string(asText(redJpeg)));
    for (const WordList& records : everyUseOf(jpeg))
        expectPictures({{"JPEG", records, {{1, 1, 0xFE0000}}}});

    // Red beside a transparent green, above two blue pixels.
    const Bytes file = fromHex("89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 02 00 00 00 02 08 06 00 "
                               "00 00 72 B6 0D 24 00 00 00 14 49 44 41 54 78 DA 63 F8 CF C0 F0 1F 08 41 E0 3F 88 "
                               "FD 1F 00 38 D9 06 FA E3 D7 76 E1 00 00 00 00 49 45 4E 44 AE 42 60 82");
    const WordList png = dibHeader(2, 2, 0, pngFile) + packed(std::string(asText(file)));
    // Paints the picture black without creating an object, so slot 0 stays free for the pattern
    // brush. The transparent green pixel must let this black through.
    const WordList paper = record(PatBlt, {0, 0x00, 100, 100, 0, 0});
    for (const WordList& records : everyUseOf(png))
        expectPictures({{"PNG", paper + records, {{0, 0, red}, {1, 0, black}, {1, 1, blue}}}});
}

// In Arial of 100 units to the em, an "I" has its stem from 9 to 18, its advance is 28, and the baseline lies at 90.
TEST(Raster, Texts) {
    // The transparent background mode leaves the cell unpainted, so that probes beside a stem can
    // expect nothing.
    const WordList large = font(-100) + use(0) + record(SetBkMode, {1});
    // Stem positions follow from the metrics above. Right aligned at 100, the "I" starts at 72 and
    // its stem runs from 81 to 90. Updating the current position puts the second letter at 20 + 28
    // = 48, with its stem around 62. An extra of 22 makes the advance 50, so the second stem is
    // around 64. The advance of -50 takes the second letter from 50 back to 0. Turned by 90
    // degrees, the text runs upwards from y 100, its stem between 82 and 91.
    expectPictures({
        {"opaque cell",
         font(-100) + use(0) + textOut(0, 0, "I"),
         {{14, 50, black}, {24, 50, white}, {40, 50, nothing}}},
        {"a positive height is the line's", font(50) + use(0) + textOut(0, 0, "I"), {{1, 49, white}, {1, 51, nothing}}},
        {"right and baseline",
         large + record(SetTextAlign, {2 | 24}) + textOut(100, 50, "I"),
         {{86, 45, black}, {86, 55, nothing}}},
        {"current position",
         large + record(SetTextAlign, {1}) + record(MoveTo, {0, 20}) + textOut(0, 0, "I") + textOut(0, 0, "I"),
         {{14, 50, nothing}, {34, 50, black}, {62, 50, black}}},
        {"character extra", large + record(SetTextCharExtra, {22}) + textOut(0, 0, "II"), {{64, 50, black}}},
        {"opaque and clipped box, negative advance",
         large + record(ExtTextOut, WordList{0, 50, 2, 6, 0, 0, 100, 50} + packed("II") + WordList{-50, 0}),
         {{64, 40, black}, {14, 40, black}, {40, 40, white}, {14, 60, nothing}}},
        {"turned", font(-100, "Arial", 400, 900) + use(0) + textOut(0, 100, "I"), {{50, 86, black}, {50, 60, nothing}}},
        {"upright under a flipped axis",
         large + record(SetWindowExt, {-100, 100}) + textOut(0, 0, "L"),
         {{40, 86, black}, {40, 22, nothing}}},
        {"in a box", large + record(DrawText, WordList{2, 0, 0, 100, 100, 1} + packed("I")), {{86, 50, black}}},
    });
}

TEST(Raster, SmoothEdgesKeepTheirColour) {
    const Image image = loaded(metafile(pen(solidPen, 1, red) + use(0) + record(LineTo, {50, 100}))).rasterize(0, 0);
    // The line from 0, 0 to 100, 50 passes through this pixel and covers it only in part. That
    // must lower the alpha without mixing another colour into the red.
    const Pixel edge = getPixel(image.pixels.data(), 20 * image.width + 40);
    EXPECT_EQ(colourAt(image, 40, 20), red);
    EXPECT_LT(edge[alphaChannel], opaque);
}

TEST(Raster, AnEnlargedCircleIsRound) {
    // Both rays of wholeTurn go through the same point, which means the full ellipse and not an
    // empty one. The rounded rectangle becomes a circle because its corners are as wide as the
    // box.
    const WordList box = {4, 4, 1, 1}, wholeTurn = {0, 2, 0, 2};
    for (const WordList& circle : {record(Ellipse, box), record(RoundRect, WordList{3, 3} + box),
                                   record(Chord, wholeTurn + box), record(Pie, wholeTurn + box)}) {
        // One unit becomes 20 pixels, so the box from 1 to 4 spans 20 to 80: radius 30 around 50,
        // or 49.5 when counted in pixel centres. Pixels within one pixel of the rim may be blended
        // and are left out.
        const Image image = loaded(metafile(fillOnly(red) + circle, {0, 0, 5, 5})).rasterize(100, 100);
        int strays = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (const double beyond = std::hypot(x - 49.5, y - 49.5) - 30; std::abs(beyond) > 1)
                    strays += colourAt(image, x, y) != (beyond < 0 ? red : nothing);
        EXPECT_EQ(strays, 0);
    }
}

TEST(Raster, ShrunkThinFillsFadeButStay) {
    const auto blot = [](int x, int y, int width, int height) {
        return record(PatBlt, {0, 0xF0, height, width, y, x});
    };
    const auto filled = [](int x, int y, int width, int height) { return rectangle(x, y, x + width, y + height); };
    const auto bitmap = [](int x, int y, int width, int height) {
        return stretchDib(dib({red, red, red, red}), x, y, width, height);
    };
    // Saving and restoring keeps the first strip's clip from being intersected with the second's,
    // which would leave only their crossing.
    const auto clipped = [](int x, int y, int width, int height) {
        return record(SaveDC) + record(IntersectClipRect, {y + height, x + width, y, x}) + everywhere +
               record(RestoreDC, {-1});
    };
    // The plus turns each lambda into a plain function pointer. Their types are then the same,
    // which the list needs, but a lambda that captures something can't be converted.
    for (const auto rule : {+blot, +filled, +bitmap, +clipped}) {
        const WmfSwfRenderer cross = loaded(metafile(fillOnly(red) + rule(0, 40, 100, 1) + rule(40, 0, 1, 100)));
        for (const auto& [width, height] : {std::pair(20, 20), {20, 100}, {100, 20}, {5, 200}}) {
            const Image image = cross.rasterize(width, height);
            // A strip one unit thick covers side / 100 of a pixel, so at 20 pixels its alpha is a
            // fifth of full. From 100 pixels on it fills at least one pixel.
            const auto redOver = [](int side) { return Pixel{255, 0, 0, scaleToByte(std::min(side, 100), 100)}; };
            // Row 0 and, below, column 0 avoid the crossing, where both strips add up. In the
            // second index the division has to come first: 20 * 40 / 100 is row 8, and only then
            // is it multiplied by the width.
            EXPECT_EQ(getPixel(image.pixels.data(), width * 40 / 100), redOver(width));
            EXPECT_EQ(getPixel(image.pixels.data(), height * 40 / 100 * width), redOver(height));
        }
    }
}

TEST(Raster, ShrinkingLeavesHairlinesAndHatchesAPixelWide) {
    const WordList hatched = brush(red, hatchedBrush, 1) + use(0) + rectangle(13, 13, 90, 90);
    // The left edge, 13 * 20 / 100 = 2.6, falls into column 2 and the top, 13 * 50 / 100 = 6.5,
    // into row 6. The outline is black there for a single pixel, with the white background of the
    // hatch right behind it.
    const Image image = loaded(metafile(hatched)).rasterize(20, 50);
    for (const auto [x, y, colour] : {Probe{1, 20, nothing},
                                      {2, 20, black},
                                      {3, 20, white},
                                      {4, 20, red},
                                      {9, 5, nothing},
                                      {9, 6, black},
                                      {9, 7, white}})
        EXPECT_EQ(colourAt(image, x, y), colour) << x << ", " << y;
}

TEST(Raster, DrawsAcrossTheLongestSide) {
    // The width is the largest 16-bit number, and the probes sit in its first and last columns, so
    // a picture that stops short of the far end is noticed.
    const Image image = loaded(metafile(stretchDib(quarters, 0, 0, 100, 100))).rasterize(65'535, 2);
    EXPECT_EQ(colourAt(image, 0, 1), blue);
    EXPECT_EQ(colourAt(image, 65'534, 0), green);
}

TEST(DeviceContext, ObjectSlots) {
    // Six records with too little data to make an object. They still take slots 0 to 5, so the red
    // brush gets 6; if one of them took none, use(6) would find the blue brush or nothing.
    const WordList skipped = record(CreateRegion) + record(CreatePatternBrush) + record(CreateBitmapIndirect) +
                             record(CreatePalette) + record(CreatePenIndirect, {0}) +
                             record(DibCreatePatternBrush, WordList{5, 0} + dibHeader(8, 8, 8));
    // With slots 1 and 2 free, the blue brush must go to 1. In the last case the deleted brush is
    // the selected one, and it keeps painting; selecting its empty slot or one far out of range
    // leaves it in place.
    expectPictures({
        {"skipped objects take theirs", skipped + brush(red) + brush(blue) + use(6) + everywhere, {{50, 50, red}}},
        {"the lowest is reused",
         brush(red) + brush(red) + brush(red) + record(DeleteObject, {1}) + record(DeleteObject, {2}) + brush(blue) +
             use(1) + everywhere,
         {{50, 50, blue}}},
        {"a deleted or absent one changes nothing",
         fillOnly(red) + record(DeleteObject, {1}) + record(DeleteObject, {900}) + use(1) + use(900) + everywhere,
         {{50, 50, red}}},
    });
}

TEST(DeviceContext, SavedStates) {
    // Two states are saved, the first with the red brush and the second with the green one. The
    // blue brush and the moved origin come after both and belong to the current state only.
    const WordList twoSaves = fillOnly(red) + record(SaveDC) + brush(green) + use(2) + record(SaveDC) + brush(blue) +
                              use(3) + record(SetWindowOrg, {-50, -50});
    // Negative levels count back from the latest save, positive ones from the first. A level that
    // doesn't exist changes nothing, so the blue brush stays and the moved origin puts the
    // square's middle at 55, 55.
    const auto restoring = [&](int level) { return twoSaves + record(RestoreDC, {level}) + rectangle(0, 0, 10, 10); };
    expectPictures({
        {"last", restoring(-1), {{5, 5, green}}},
        {"last but one", restoring(-2), {{5, 5, red}}},
        {"first", restoring(1), {{5, 5, red}}},
        {"too far back", restoring(-3), {{55, 55, blue}}},
        {"not yet saved", restoring(3), {{55, 55, blue}}},
    });
}

TEST(DeviceContext, IgnoresRecordsThatMakeNoSense) {
    // Counts promise more than the records hold: a polygon of four points has three, a second
    // polygon of nine has none, and texts of nine characters have two or none. The rectangle lacks
    // its left side, and the last code is unknown.
    const WordList senseless = record(SetWindowExt, {0, 10}) + record(Polygon, {4, 0, 0, 99, 0, 99, 99}) +
                               record(PolyPolygon, {2, 3, 9, 0, 0, 99, 0, 99, 99}) + record(Rectangle, {99, 99, 0}) +
                               record(TextOut, {9, 0x4141, 0, 0}) + record(ExtTextOut, {0, 0, 9, 2, 0, 0, 99, 99}) +
                               record(libwmfparser::RecordCode{0x7777}, {1});
    const WordList square = rectangle(20, 20, 40, 40);
    // Comparing all pixels also catches a record that is drawn in part, such as the first polygon
    // of the pair or the text's opaque box.
    EXPECT_EQ(loaded(metafile(senseless + square)).rasterize(0, 0).pixels,
              loaded(metafile(square)).rasterize(0, 0).pixels);
}

} // namespace
} // namespace lumetra
