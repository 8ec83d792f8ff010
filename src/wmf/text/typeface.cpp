/*
 * Opens an installed font through FreeType and gives its measures and glyphs as fractions of the
 * em square. Text goes from a character to glyphIndex and on to outline, which converts each glyph
 * once and caches it. loadGlyph passes the cache by and returns the SWF records themselves, which
 * the font export writes out.
 */
#include "wmf/text/typeface.h"

#include "platform/files.h"
#include "swf/font_tags.h"
#include "wmf/error.h"

namespace lumetra::FlashLib {
namespace {

using namespace SwfLib;
using drawing::Point;

constexpr double em = glyphEmSize;

FontFace openFace(ByteView file, const std::string& fileName) {
    std::optional<FontFace> face = FontFace::open(file);
    if (!face || face->ascent() + face->descent() == 0)
        throw WmfError("The installed font " + fileName + " cannot be read");
    // FreeType selects a Unicode map by itself, but no other.
    if (!face->handle()->charmap)
        FT_Select_Charmap(face->handle(), FT_ENCODING_MS_SYMBOL);
    return std::move(*face);
}

Point offset(Point point, double dx, double dy) {
    return {point.x + dx / em, point.y + dy / em};
}

/// The cubic's control point that belongs to this end of a quadratic curve.
Point cubicControl(Point end, Point control) {
    // Raising a quadratic curve to a cubic puts each control a third of the way from the
    // quadratic's control to the end: an end at 0 and a control at 3 give 2.
    return {(end.x + 2 * control.x) / 3, (end.y + 2 * control.y) / 3};
}

drawing::Path pathOf(const SwfShapeRecords& records) {
    drawing::Path path;
    for (const SwfShapeRecord& record : records) {
        // Lines and curves hold only distances, so each starts where the last segment ended, or at
        // the origin in an empty path. A move is absolute instead.
        const Point start = path.segments.empty() ? Point{} : path.segments.back().end;
        if (const auto* line = std::get_if<SwfLine>(&record)) {
            path.lineTo(offset(start, line->dx, line->dy));
        } else if (const auto* curve = std::get_if<SwfCurve>(&record)) {
            const Point control = offset(start, curve->controlDx, curve->controlDy);
            const Point end = offset(control, curve->anchorDx, curve->anchorDy);
            path.cubicTo(cubicControl(start, control), cubicControl(end, control), end);
        } else if (const auto& target = std::get<SwfStyleChange>(record).moveTo) {
            path.moveTo(offset({}, target->x, target->y));
        }
    }
    return path;
}

} // namespace

// The initialisers depend on the order of the members: openFace needs the name and the bytes, and
// the slant needs the face. An already italic font is not sheared again.
Typeface::Typeface(std::string fileName, bool italic)
    : fileName_(std::move(fileName)), file_(readFile(fileName_).value_or(Bytes{})), face_(openFace(file_, fileName_)),
      slant_(italic && !face_.isItalic() ? FontFace::Slant::Sheared : FontFace::Slant::AsDesigned) {
    memory_.add(file_.size());
}

double Typeface::ascent() const {
    return face_.ascent() / em;
}

double Typeface::descent() const {
    return face_.descent() / em;
}

// The average that a font states covers all its scripts, so a substitute's differs from that of the font it stands for.
// The fonts that metafiles name took theirs from English text.
double Typeface::averageWidth() {
    // The weights add up to 1000, so advances of 0.5 throughout average 0.5. A letter that the
    // font lacks counts with the advance of glyph 0.
    constexpr std::string_view letters = " abcdefghijklmnopqrstuvwxyz";
    constexpr int perThousand[letters.size()] = {166, 64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20,
                                                 56,  56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    double sum = 0;
    for (std::size_t i = 0; i < letters.size(); ++i)
        sum += perThousand[i] * outline(glyphIndex(letters[i])).advance;
    return sum / 1000;
}

bool Typeface::isSymbolFont() const {
    const FT_CharMap map = face_.handle()->charmap;
    return map && map->encoding == FT_ENCODING_MS_SYMBOL;
}

GlyphIndex Typeface::glyphIndex(char32_t character) const {
    return static_cast<GlyphIndex>(FT_Get_Char_Index(face_.handle(), character));
}

const Typeface::Outline& Typeface::outline(GlyphIndex index) {
    // The empty entry of a damaged glyph stays too, so it is not loaded again. Returned references
    // remain valid, since a std::map does not move its elements.
    const auto [entry, isNew] = outlines_.try_emplace(index);
    if (isNew) {
        const Glyph glyph = loadGlyph(index);
        entry->second = {pathOf(glyph.records), std::abs(glyph.advance / em), std::abs(glyph.width / em)};
    }
    return entry->second;
}

Glyph Typeface::loadGlyph(GlyphIndex index) {
    Glyph glyph = face_.loadGlyph(index, slant_).value_or(Glyph{});
    memory_.add(glyph.records.capacity() * sizeof(SwfShapeRecord));
    return glyph;
}

} // namespace lumetra::FlashLib
