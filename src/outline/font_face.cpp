#include "outline/font_face.h"

#include "outline/edge.h"
#include "platform/budget.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "swf/font_tags.h"

#include <algorithm>

#include FT_OUTLINE_H

namespace lumetra {
namespace {

using namespace SwfLib;

/// Leans a glyph by a third of its height.
constexpr FT_Matrix italicShear = {0x10000, 0x5555, 0, 0x10000};

/// Far beyond any real glyph (64 em), and small enough that an edge takes only a few records.
constexpr int maxGlyphCoordinate = 64 * glyphEmSize;

/// A real glyph is composed of a handful at most.
constexpr int maxGlyphParts = 256;

constexpr double openCost = 200'000;
constexpr double characterMapCost = 3'000'000;
constexpr double glyphCost = 500;
constexpr double pointCost = 300;

bool succeeded(FT_Error error) {
    if (error == FT_Err_Out_Of_Memory)
        throw std::bad_alloc();
    return error == FT_Err_Ok;
}

Vector2 exact(const FT_Vector* point) {
    return {static_cast<double>(point->x), static_cast<double>(point->y)};
}

/// Turns FreeType's walk along an outline into shape records.
class OutlineRecorder {
public:
    OutlineRecorder(const FontFace& face, SwfShapeRecords& records) : face_(face), records_(records) {}

    bool record(FT_Outline& outline) {
        using Point = const FT_Vector*;
        static constexpr FT_Outline_Funcs steps = {
            .move_to = [](Point to, void* self) { return step(self, &OutlineRecorder::moveTo, to); },
            .line_to = [](Point to, void* self) { return step(self, &OutlineRecorder::lineTo, to); },
            .conic_to = [](Point c, Point to, void* self) { return step(self, &OutlineRecorder::conicTo, c, to); },
            .cubic_to = [](Point c1, Point c2, Point to,
                           void* self) { return step(self, &OutlineRecorder::cubicTo, c1, c2, to); },
        };
        return succeeded(FT_Outline_Decompose(&outline, &steps, this));
    }

private:
    /// No exception may pass through FreeType.
    template <class Method, class... Points> static int step(void* self, Method method, Points... points) try {
        (static_cast<OutlineRecorder*>(self)->*method)(exact(points)...);
        return FT_Err_Ok;
    } catch (const std::bad_alloc&) {
        return FT_Err_Out_Of_Memory;
    }

    SwfPoint scaled(Vector2 point) const { return {face_.scaled(point.x), -face_.scaled(point.y)}; }

    void moveTo(Vector2 to) {
        if (records_.empty())
            records_.push_back(SwfStyleChange{.moveTo = scaled(to), .fillStyle1 = 1, .lineStyle = 0});
        else
            records_.push_back(SwfStyleChange{.moveTo = scaled(to)});
        pen_ = to;
    }

    void lineTo(Vector2 to) {
        appendEdge(records_, Edge::line(scaled(pen_), scaled(to)));
        pen_ = to;
    }

    void conicTo(Vector2 control, Vector2 to) {
        appendEdge(records_, Edge::curve(scaled(pen_), scaled(control), scaled(to)));
        pen_ = to;
    }

    void cubicTo(Vector2 control1, Vector2 control2, Vector2 to) {
        for (const Quadratic& piece : cubicToQuadratics(pen_, control1, control2, to))
            conicTo(piece.control, piece.end);
    }

    const FontFace& face_;
    SwfShapeRecords& records_;
    Vector2 pen_; ///< In font units.
};

/// How the codes of a character map stand for characters.
enum class MapCodes { Unicode, Symbol, MacRoman, Other };

MapCodes codesOf(FT_CharMap map) {
    if (map->encoding == FT_ENCODING_UNICODE)
        return MapCodes::Unicode;
    if (map->encoding == FT_ENCODING_MS_SYMBOL)
        return MapCodes::Symbol;
    if (map->encoding == FT_ENCODING_APPLE_ROMAN)
        return MapCodes::MacRoman;
    return MapCodes::Other;
}

std::optional<char16_t> characterOf(FT_ULong code, MapCodes codes) {
    switch (codes) {
    case MapCodes::Symbol:
        // A symbol font keeps its characters at 0xF000 and up, and is written to with their low bytes.
        return static_cast<char16_t>(code & 0xFF);
    case MapCodes::MacRoman:
        // The control codes of a Macintosh map lead to glyphs of no character, such as ".null".
        if (code < 0x20 || code == 0x7F || code > 0xFF)
            return std::nullopt;
        return fromMacRoman(static_cast<unsigned char>(code));
    default: return static_cast<char16_t>(code);
    }
}

/// Adds the characters of the face's selected map that `indexes` does not have yet.
void addMappedGlyphs(FT_Face face, std::map<char16_t, unsigned>& indexes) {
    spendWork(characterMapCost);
    const MapCodes codes = codesOf(face->charmap);
    FT_UInt index;
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0 && code <= 0xFFFF;
         code = FT_Get_Next_Char(face, code, &index)) {
        if (const std::optional<char16_t> character = characterOf(code, codes))
            indexes.try_emplace(indexes.end(), *character, index);
    }
}

/// Charges for a glyph and for those that it is composed of, which FreeType would expand without end. False when one is
/// damaged.
bool chargeParts(FT_Face face, unsigned index, int& partsLeft) {
    const FT_GlyphSlot slot = face->glyph;
    if (--partsLeft < 0)
        throw FontError(formatText("A glyph is composed of more than %d others.", maxGlyphParts - 1));
    // FreeType runs long between glyphs, and nothing can end it while it runs.
    checkProcessorTime();
    if (!succeeded(FT_Load_Glyph(face, index, FT_LOAD_NO_RECURSE | FT_LOAD_NO_BITMAP)))
        return false;
    spendWork(glyphCost * (1 + slot->num_subglyphs) + pointCost * slot->outline.n_points);

    std::vector<FT_Int> parts(slot->format == FT_GLYPH_FORMAT_COMPOSITE ? slot->num_subglyphs : 0);
    for (unsigned i = 0; i < parts.size(); ++i) {
        FT_UInt flags;
        FT_Int x, y;
        FT_Matrix transform;
        FT_Get_SubGlyph_Info(slot, i, &parts[i], &flags, &x, &y, &transform);
    }
    return std::ranges::all_of(parts, [&](FT_Int part) { return chargeParts(face, part, partsLeft); });
}

} // namespace

std::optional<FontFace> FontFace::open(ByteView file) {
    spendWork(openCost);
    FontFace font;
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        throw std::bad_alloc();
    font.library_.reset(library);

    FT_Face face;
    if (file.empty() || !succeeded(FT_New_Memory_Face(library, file.data(), std::ssize(file), 0, &face)))
        return std::nullopt;
    font.face_.reset(face);
    if (face->units_per_EM == 0)
        return std::nullopt;
    font.programs_ = GlyphPrograms::of(face, file);
    return font;
}

int FontFace::scaled(double fontUnits) const {
    return std::max(truncateToInt(std::ceil(fontUnits * glyphEmSize / face_->units_per_EM)), -INT32_MAX);
}

std::map<char16_t, unsigned> FontFace::glyphIndexes() {
    std::map<char16_t, unsigned> indexes;
    const FT_CharMap unicode = FT_Select_Charmap(face_.get(), FT_ENCODING_UNICODE) == 0 ? face_->charmap : nullptr;
    if (unicode)
        addMappedGlyphs(face_.get(), indexes);
    // The codes of a map in some other encoding are taken for characters only when nothing better tells them.
    for (const FT_CharMap map : std::span(face_->charmaps, face_->num_charmaps)) {
        if (map != unicode && (!unicode || codesOf(map) != MapCodes::Other) && FT_Set_Charmap(face_.get(), map) == 0)
            addMappedGlyphs(face_.get(), indexes);
    }
    return indexes;
}

std::optional<Glyph> FontFace::loadGlyph(unsigned index, Slant slant) {
    const FT_GlyphSlot slot = face_->glyph;
    programs_.charge(index);
    if (int partsLeft = maxGlyphParts;
        !chargeParts(face_.get(), index, partsLeft) ||
        !succeeded(FT_Load_Glyph(face_.get(), index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP)) ||
        slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return std::nullopt;
    if (slant == Slant::Sheared)
        FT_Outline_Transform(&slot->outline, &italicShear);

    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    Glyph glyph{.bounds = {scaled(box.xMin), -scaled(box.yMax), scaled(box.xMax), -scaled(box.yMin)},
                .advance = scaled(slot->metrics.horiAdvance),
                .width = scaled(slot->metrics.width)};
    const SwfRect& bounds = glyph.bounds;
    if (std::max({-bounds.xMin, -bounds.yMin, bounds.xMax, bounds.yMax}) > maxGlyphCoordinate)
        throw FontError(
            formatText("A glyph reaches further than %d em from its origin.", maxGlyphCoordinate / glyphEmSize));
    if (!OutlineRecorder(*this, glyph.records).record(slot->outline))
        return std::nullopt;
    // A font may keep tens of thousands of glyphs, and the room that their lists grew ahead would be a third more.
    glyph.records.shrink_to_fit();
    return glyph;
}

} // namespace lumetra
