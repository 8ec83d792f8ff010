/*
 * Decodes the parameter words of a metafile record into a call on the playback target. playRecord
 * finds the record's code in recordTypes, compares the number of words with the least that the row
 * asks for, and runs the row's function, which reads words at fixed places and checks the lengths
 * that the record itself states. No state is kept here between records; the target holds it all.
 * Since later records name objects by slot number, a record that creates an object must fill a
 * slot even when it is damaged. Many records store their arguments last first, hence the reversed
 * points and boxes.
 */
#include "wmf/parser/records.h"

#include "platform/text.h"

namespace lumetra::libwmfparser {
namespace {

using Format = PackedBitmap::Format;
using Horizontal = TextAlignment::Horizontal;
using Vertical = TextAlignment::Vertical;

// Matters where `wanted` has several bits: flags of 2 do not have all of 6, though the two
// overlap.
constexpr bool hasAll(unsigned flags, unsigned wanted) {
    return (flags & wanted) == wanted;
}

/// One of the four groups of four bits in a word, as a value of an enumeration that ends with `last`.
template <class Enum> Enum nibbleAs(unsigned word, int nibble, Enum last) {
    // Nibble 0 is the lowest: in 0x1200, nibble 2 is 2 and nibble 3 is 1. A value past `last`
    // becomes the enumerator of value 0, so the enumeration must count up from 0 without gaps.
    const unsigned value = word >> 4 * nibble & 0xF;
    return value <= static_cast<unsigned>(last) ? static_cast<Enum>(value) : Enum{};
}

ColourRef colourRefAt(Words p, std::size_t at) {
    constexpr std::uint8_t paletteIndexMark = 1;
    // Both readings come from the same two words: the low word is the index if the top byte has
    // the mark, while the colour stays as the fallback for a palette without that entry.
    return {p.colour(at), p.highByte(at + 1) == paletteIndexMark ? std::optional(p.u16(at)) : std::nullopt};
}

// Objects

void playCreatePen(Words p, CDrawContext& dc) {
    // One word packs the line style in its lowest nibble, the cap in the third and the join in the
    // fourth. A line style of 6 or more thus becomes Solid. The width is stored as a point, of
    // which the y in word 2 goes unused.
    dc.CreatePenIndirect({.style = nibbleAs(p.u16(0), 0, PenStyle::Null),
                          .width = p.coordinate(1),
                          .colour = colourRefAt(p, 3),
                          .cap = nibbleAs(p.u16(0), 2, drawing::LineCap::Flat),
                          .join = nibbleAs(p.u16(0), 3, drawing::LineJoin::Miter)});
}

void playCreateBrush(Words p, CDrawContext& dc) {
    // Style and hatch are taken as they stand, so a target can receive values that match no
    // enumerator.
    dc.CreateBrushIndirect({BrushStyle{p.u16(0)}, colourRefAt(p, 1), Hatch{p.u16(3)}});
}

void playCreatePatternBrush(Words p, CDrawContext& dc) {
    constexpr std::size_t bitsAt = 16;
    // The bits start at word 16 here, not right behind the five words of the header as bitmapAt
    // has it for the blits.
    dc.CreatePatternBrush({Format::DeviceDependent, p.bytesFrom(0), p.bytesFrom(bitsAt)});
}

void playCreateFont(Words p, CDrawContext& dc) {
    constexpr std::uint8_t symbolCharacterSet = 2;
    constexpr std::size_t faceSize = 32;
    const std::string_view faceField = p.text(9, faceSize);
    // A name that fills the whole field has no terminator; `find` then returns npos and the field
    // is kept entire.
    const std::string_view face = faceField.substr(0, faceField.find('\0'));
    // The angle is stored in tenths of a degree and truncated towards zero, so 905 becomes 90.
    // Words 3 and 7 are skipped. The face name can mark a font as symbolic even if its character
    // set does not.
    dc.CreateFontIndirect({.height = p.s16(0),
                           .width = p.s16(1),
                           .escapement = p.s16(2) / 10,
                           .weight = p.s16(4),
                           .italic = p.lowByte(5) != 0,
                           .underline = p.highByte(5) != 0,
                           .strikeOut = p.lowByte(6) != 0,
                           .symbolic = p.highByte(6) == symbolCharacterSet || equalsIgnoringCase(face, "Symbol"),
                           .family = nibbleAs(p.u16(8), 3, FontFamily::Modern),
                           .face = toUtf8(fromAnsi(face))});
}

/// A region is a list of bands: a count of x values, top, bottom, the x values in pairs, and the count again.
void playCreateRegion(Words p, CDrawContext& dc) {
    drawing::Region region;
    std::size_t at = 11;
    for (int bands = p.u16(5); bands > 0; --bands) {
        // With the first band at word 11 and a count of 2, `end` is 16: the x values are words 14
        // and 15, word 16 repeats the count, and the next band starts at 17.
        const std::size_t end = at + 3 + p.u16(at);
        // A band that runs past the record discards the whole region, yet the slot is still taken.
        // The repeated count is not required, so the last band may lack it.
        if (end > p.size())
            return dc.CreateUnusedObject();
        // With an odd count, the last x value has no partner and is left out.
        for (std::size_t x = at + 3; x + 1 < end; x += 2)
            region.push_back({p.coordinate(x), p.coordinate(at + 1), p.coordinate(x + 1), p.coordinate(at + 2)});
        at = end + 1;
    }
    dc.CreateRegion(std::move(region));
}

void playCreatePalette(Words p, CDrawContext& dc) {
    // Two words for each entry follow the first two words, so 16 colours need 34 words.
    const std::size_t end = 2 + 2 * std::size_t{p.u16(1)};
    if (end > p.size())
        return dc.CreateUnusedObject();
    LogPalette palette;
    for (std::size_t at = 2; at < end; at += 2)
        palette.push_back(p.colour(at));
    dc.CreatePalette(std::move(palette));
}

void playCreateUnused(Words, CDrawContext& dc) {
    dc.CreateUnusedObject();
}

// Settings

void playSetTextAlign(Words p, CDrawContext& dc) {
    constexpr unsigned currentPosition = 1, right = 2, centre = 6, bottom = 8, baseline = 24;
    // The larger values contain the smaller: 6 for centre includes 2 for right, and 24 for
    // baseline includes 8 for bottom. So the call below lets centre and baseline win over the
    // other two.
    const auto has = [&](unsigned wanted) { return hasAll(p.u16(0), wanted); };
    const Horizontal side = has(right) ? Horizontal::Right : Horizontal::Left;
    const Vertical edge = has(bottom) ? Vertical::Bottom : Vertical::Top;
    dc.SetTextAlign(
        {has(centre) ? Horizontal::Centre : side, has(baseline) ? Vertical::Baseline : edge, has(currentPosition)});
}

/// The mode is one more than a truth table of four rows, for pen and destination.
void playSetRop2(Words p, CDrawContext& dc) {
    // Mode 0 wraps round to a huge unsigned value and is rejected along with modes above 16.
    const unsigned table = p.u16(0) - 1u;
    if (table > 0xF)
        return;
    // The target's table has eight rows, as it also tells source bits apart. The result does not
    // depend on the source, so each pair of rows is written twice. Mode 7 gives table 6, whose
    // halves 2 and 1 become 0xA and 0x5, together 0x5A: pen XOR destination.
    const auto forBothSources = [](unsigned twoRows) { return twoRows | twoRows << 2; };
    dc.SetROP2(static_cast<drawing::RasterOp>(forBothSources(table & 3) | forBothSources(table >> 2) << 4));
}

void playSetPolyFillMode(Words p, CDrawContext& dc) {
    constexpr unsigned winding = 2;
    // Values other than 2 all give the even-odd rule.
    dc.SetPolyFillMode(p.u16(0) == winding ? drawing::FillRule::NonZero : drawing::FillRule::EvenOdd);
}

/// In the other modes the window fills the viewport.
void playSetMapMode(Words p, CDrawContext& dc) {
    enum class MapMode : std::uint16_t { LowMetric = 2, HighMetric, LowEnglish, HighEnglish, Twips };
    using enum MapMode;
    constexpr std::pair<MapMode, double> fixedModes[] = {
        {LowMetric, 254}, {HighMetric, 2540}, {LowEnglish, 100}, {HighEnglish, 1000}, {Twips, 1440}};
    // A mode that is not in the list makes no call, so the target's mapping stays as it is.
    for (const auto& [mode, unitsPerInch] : fixedModes)
        if (mode == MapMode{p.u16(0)})
            dc.SetMapMode(unitsPerInch);
}

/// A fraction for each axis; 0 for one that has no value.
Point factorsOf(Words p) {
    // Each axis has its divisor in front of its multiplier, and y comes before x. The words 2, 1,
    // 4, 3 give 0.75 for x and 0.5 for y. The test keeps a divisor of 0 out of the division.
    const auto fraction = [&](std::size_t at) { return p.s16(at) != 0 ? p.coordinate(at + 1) / p.s16(at) : 0; };
    return {fraction(2), fraction(0)};
}

// Figures

/// `count` point counts from `countsAt` on, followed by all the points; none if the record is too short for them.
std::vector<std::vector<Point>> pointLists(Words p, std::size_t countsAt, std::size_t count) {
    std::vector<std::vector<Point>> lists;
    std::size_t at = countsAt + count;
    for (std::size_t i = 0; i < count; ++i) {
        // With two counts from word 1 on, the points start at word 3. Counts of 3 and 4 then put
        // the first list in words 3 to 8 and the second in 9 to 16, so the record needs 17 words.
        const std::size_t end = at + 2 * std::size_t{p.u16(countsAt + i)};
        if (end > p.size())
            return {};
        // The list is added before its points are read, so a count of 0 gives an empty list and
        // the others keep their places.
        for (lists.emplace_back(); at < end; at += 2)
            lists.back().push_back(p.point(at));
    }
    return lists;
}

void playPolyline(Words p, CDrawContext& dc) {
    // Runs once, or not at all if the points are cut short. The polygon records still call the
    // target then, with no polygons.
    for (const std::vector<Point>& points : pointLists(p, 0, 1))
        dc.Polyline(points);
}

EllipticArc arcOf(Words p) {
    // The end point comes first in the record, then the start, then the box.
    return {p.reversedBox(4), p.reversedPoint(2), p.reversedPoint(0)};
}

// Texts

constexpr std::size_t wordsOfText(std::size_t length) {
    // Texts are padded to whole words: 5 characters take 3.
    return (length + 1) / Words::wordSize;
}

void playTextOut(Words p, CDrawContext& dc) {
    // The position follows the padded text, so after 5 characters it is at word 4 and the record
    // needs 6 words.
    const std::size_t positionAt = 1 + wordsOfText(p.u16(0));
    if (positionAt + 2 <= p.size())
        dc.ExtTextOut({.position = p.reversedPoint(positionAt), .characters = p.text(1, p.u16(0))});
}

void playExtTextOut(Words p, CDrawContext& dc) {
    constexpr unsigned opaque = 2, clipped = 4;
    const std::size_t length = p.u16(2);
    const unsigned options = p.u16(3);
    // The box takes words 4 to 7, and is there only if one of the two options is set. Without it,
    // the text moves up to word 4.
    const std::size_t textAt = options & (opaque | clipped) ? 8 : 4;
    const std::size_t advancesAt = textAt + wordsOfText(length);
    if (advancesAt > p.size())
        return;

    TextRun run{.position = p.reversedPoint(0), .characters = p.text(textAt, length)};
    // Both options share the one box, which may be filled, clip the text, or do both.
    if (options & opaque)
        run.opaqueBox = p.box(4);
    if (options & clipped)
        run.clipBox = p.box(4);
    // The advances are optional: a record may end right after its text or part of the way through
    // them, and those that it holds are kept.
    for (std::size_t at = advancesAt; at < std::min(advancesAt + length, p.size()); ++at)
        run.advances.push_back(p.s16(at));
    dc.ExtTextOut(run);
}

void playDrawText(Words p, CDrawContext& dc) {
    constexpr unsigned centre = 1, right = 2;
    constexpr std::size_t textAt = 6;
    const unsigned format = p.u16(0);
    const Horizontal side = format & right ? Horizontal::Right : Horizontal::Left;
    // Word 5 is the length and words 1 to 4 are the box. A text that runs past the record is not
    // drawn, and centre wins if both side flags are set.
    if (textAt + wordsOfText(p.u16(5)) <= p.size())
        dc.DrawText(p.text(textAt, p.u16(5)), p.box(1), format & centre ? Horizontal::Centre : side);
}

// Bitmaps

/// The truth table is the third byte of a record's first two words.
drawing::RasterOp rasterOpOf(Words p) {
    // The words 0x0020 and 0x00CC give 0xCC, a plain copy of the source.
    return drawing::RasterOp{p.lowByte(1)};
}

PackedBitmap bitmapAt(Words p, std::size_t at, Format format) {
    constexpr std::size_t deviceHeaderWords = 5;
    // These are views into the record, valid no longer than its bytes are. The bits of a
    // device-dependent bitmap follow its five header words directly.
    return {format, p.bytesFrom(at),
            format == Format::DeviceDependent ? p.bytesFrom(at + deviceHeaderWords) : ByteView{}};
}

PackedBitmap dibAt(Words p, std::size_t at, std::size_t usageAt) {
    constexpr unsigned paletteIndexes = 1;
    PackedBitmap dib = bitmapAt(p, at, Format::DeviceIndependent);
    // Makes decodeBitmap replace the indexes in the colour table with colours of the selected
    // palette.
    dib.usesPalette = p.u16(usageAt) == paletteIndexes;
    return dib;
}

/// Under the plain pattern style, the word that tells colours from palette indexes means nothing.
void playDibCreatePatternBrush(Words p, CDrawContext& dc) {
    const bool isPlainPattern = BrushStyle{p.u16(0)} == BrushStyle::Pattern;
    dc.CreatePatternBrush(isPlainPattern ? bitmapAt(p, 2, Format::DeviceIndependent) : dibAt(p, 2, 1));
}

// In the next two, the form without a bitmap has a reserved word in front of the destination.

template <Format format> void playBitBlt(Words p, CDrawContext& dc) {
    // With a bitmap, word 4 is the height. Without one it is the reserved word, and height, width,
    // y and x each stand one word later. Source and destination share their size, as this record
    // does not scale.
    if (p.u16(4) == 0)
        dc.PatBlt(p.area(7, 5), rasterOpOf(p));
    else
        dc.StretchDIB({rasterOpOf(p), p.area(6, 4), p.area(2, 4), bitmapAt(p, 8, format)});
}

template <Format format> void playStretchBlt(Words p, CDrawContext& dc) {
    constexpr std::size_t sizeWithoutBitmap = 11;
    // Here the size of the record tells the forms apart: 11 words end with the destination and
    // leave no room for a bitmap, which would start at word 10.
    if (p.size() == sizeWithoutBitmap)
        dc.PatBlt(p.area(9, 7), rasterOpOf(p));
    else
        dc.StretchDIB({rasterOpOf(p), p.area(8, 6), p.area(4, 2), bitmapAt(p, 10, format)});
}

void playStretchDib(Words p, CDrawContext& dc) {
    // Word 2 says whether the colour table holds palette indexes. The final `true` makes the
    // source box follow the stored row order.
    dc.StretchDIB({rasterOpOf(p), p.area(9, 7), p.area(5, 3), dibAt(p, 11, 2), true});
}

void playSetDibitsToDevice(Words p, CDrawContext& dc) {
    PackedBitmap band = dibAt(p, 9, 0);
    band.bandRows = p.u16(1);
    const double firstRow = p.u16(2);
    // The source box counts rows in the whole picture, but the bitmap holds only the band. If the
    // band starts at row 100, a source at row 100 moves to 0. The record has no raster operation,
    // so the source is copied.
    const Box source = drawing::Matrix::translation(0, -firstRow) * p.area(3, 5);
    dc.StretchDIB({drawing::RasterOp::SourceCopy, p.area(7, 5), source, band, true});
}

// `minWords` is what playRecord checks before it calls `play`; lengths stated inside a record are
// left to `play`. `createsObject` must be set for a record that takes a slot, or a short one would
// shift the numbers of later objects.
struct RecordType {
    RecordCode code;
    std::size_t minWords;
    void (*play)(Words, CDrawContext&);
    bool createsObject = false;
};

using enum RecordCode;
using Dc = CDrawContext&;

// The order of the rows does not matter, but of two rows with the same code only the first would
// be found. The lambdas capture nothing, so they convert to plain function pointers. A polygon
// plays as a PolyPolygon of one list, and PaintRegion as a FillRegion without a brush. The object
// kinds played by playCreateUnused just hold their slot.
constexpr RecordType recordTypes[] = {
    {SelectObject, 1, [](Words p, Dc dc) { dc.SelectObject(p.u16(0)); }},
    {SelectPalette, 1, [](Words p, Dc dc) { dc.SelectPalette(p.u16(0)); }},
    {DeleteObject, 1, [](Words p, Dc dc) { dc.DeleteObject(p.u16(0)); }},
    {CreatePenIndirect, 5, playCreatePen, true},
    {CreateBrushIndirect, 4, playCreateBrush, true},
    {CreatePatternBrush, 16, playCreatePatternBrush, true},
    {DibCreatePatternBrush, 2, playDibCreatePatternBrush, true},
    {CreateFontIndirect, 0, playCreateFont, true},
    {CreateRegion, 11, playCreateRegion, true},
    {CreatePalette, 2, playCreatePalette, true},
    {CreateBrush, 0, playCreateUnused, true},
    {CreateBitmap, 0, playCreateUnused, true},
    {CreateBitmapIndirect, 0, playCreateUnused, true},

    {SaveDC, 0, [](Words, Dc dc) { dc.SaveDC(); }},
    {RestoreDC, 1, [](Words p, Dc dc) { dc.RestoreDC(p.s16(0)); }},
    {SetWindowOrg, 2, [](Words p, Dc dc) { dc.SetWindowOrg(p.reversedPoint(0)); }},
    {OffsetWindowOrg, 2, [](Words p, Dc dc) { dc.OffsetWindowOrg(p.reversedPoint(0)); }},
    {SetWindowExt, 2, [](Words p, Dc dc) { dc.SetWindowExt(p.reversedPoint(0)); }},
    {ScaleWindowExt, 4, [](Words p, Dc dc) { dc.ScaleWindowExt(factorsOf(p)); }},
    {SetViewportOrg, 2, [](Words p, Dc dc) { dc.SetViewportOrg(p.reversedPoint(0)); }},
    {OffsetViewportOrg, 2, [](Words p, Dc dc) { dc.OffsetViewportOrg(p.reversedPoint(0)); }},
    {SetViewportExt, 2, [](Words p, Dc dc) { dc.SetViewportExt(p.reversedPoint(0)); }},
    {ScaleViewportExt, 4, [](Words p, Dc dc) { dc.ScaleViewportExt(factorsOf(p)); }},
    {SetMapMode, 1, playSetMapMode},
    {SetBkColor, 2, [](Words p, Dc dc) { dc.SetBkColor(colourRefAt(p, 0)); }},
    {SetBkMode, 1, [](Words p, Dc dc) { dc.SetBkMode(BackgroundMode{p.u16(0)}); }},
    {SetROP2, 1, playSetRop2},
    {SetPolyFillMode, 1, playSetPolyFillMode},
    {SetTextColor, 2, [](Words p, Dc dc) { dc.SetTextColor(colourRefAt(p, 0)); }},
    {SetTextAlign, 1, playSetTextAlign},
    {SetTextCharExtra, 1, [](Words p, Dc dc) { dc.SetTextCharExtra(p.s16(0)); }},
    {SetTextJustification, 2, [](Words p, Dc dc) { dc.SetTextJustification(p.s16(1), p.u16(0)); }},

    {MoveTo, 2, [](Words p, Dc dc) { dc.MoveTo(p.reversedPoint(0)); }},
    {LineTo, 2, [](Words p, Dc dc) { dc.LineTo(p.reversedPoint(0)); }},
    {Polyline, 1, playPolyline},
    {Polygon, 1, [](Words p, Dc dc) { dc.PolyPolygon(pointLists(p, 0, 1)); }},
    {PolyPolygon, 1, [](Words p, Dc dc) { dc.PolyPolygon(pointLists(p, 1, p.u16(0))); }},
    {Rectangle, 4, [](Words p, Dc dc) { dc.Rectangle(p.reversedBox(0)); }},
    {RoundRect, 6, [](Words p, Dc dc) { dc.RoundRect(p.reversedBox(2), p.reversedPoint(0)); }},
    {Ellipse, 4, [](Words p, Dc dc) { dc.Ellipse(p.reversedBox(0)); }},
    {Arc, 8, [](Words p, Dc dc) { dc.Arc(arcOf(p)); }},
    {Chord, 8, [](Words p, Dc dc) { dc.Chord(arcOf(p)); }},
    {Pie, 8, [](Words p, Dc dc) { dc.Pie(arcOf(p)); }},

    {TextOut, 3, playTextOut},
    {ExtTextOut, 4, playExtTextOut},
    {DrawText, 6, playDrawText},

    {IntersectClipRect, 4, [](Words p, Dc dc) { dc.IntersectClipRect(p.reversedBox(0)); }},
    {ExcludeClipRect, 4, [](Words p, Dc dc) { dc.ExcludeClipRect(p.reversedBox(0)); }},
    {OffsetClipRgn, 2, [](Words p, Dc dc) { dc.OffsetClipRgn(p.reversedPoint(0)); }},
    {SelectClipRegion, 1, [](Words p, Dc dc) { dc.SelectClipRegion(p.u16(0)); }},
    {FillRegion, 2, [](Words p, Dc dc) { dc.FillRegion(p.u16(0), p.u16(1)); }},
    {PaintRegion, 1, [](Words p, Dc dc) { dc.FillRegion(p.u16(0), std::nullopt); }},

    {SetPixel, 4, [](Words p, Dc dc) { dc.SetPixel(p.reversedPoint(2), colourRefAt(p, 0)); }},
    {PatBlt, 6, [](Words p, Dc dc) { dc.PatBlt(p.area(4, 2), rasterOpOf(p)); }},
    {BitBlt, 9, playBitBlt<Format::DeviceDependent>},
    {DibBitBlt, 9, playBitBlt<Format::DeviceIndependent>},
    {StretchBlt, 11, playStretchBlt<Format::DeviceDependent>},
    {DibStretchBlt, 11, playStretchBlt<Format::DeviceIndependent>},
    {StretchDIB, 11, playStretchDib},
    {SetDIBitsToDevice, 9, playSetDibitsToDevice},
};

} // namespace

void playRecord(RecordCode code, Words parameters, CDrawContext& target) {
    const RecordType* type = std::ranges::find(recordTypes, code, &RecordType::code);
    if (type == std::end(recordTypes))
        return;
    // If the second of three pens is too short and were skipped, the third would take its slot,
    // and records that select the third would miss it. An unused object keeps the count right. A
    // short record of another kind makes no call.
    if (parameters.size() >= type->minWords)
        type->play(parameters, target);
    else if (type->createsObject)
        target.CreateUnusedObject();
}

} // namespace lumetra::libwmfparser
