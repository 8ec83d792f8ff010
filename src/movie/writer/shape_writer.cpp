/*
 * Writes a list of primitives as one shape tag, with shared style arrays and a single list of edge
 * records. For each primitive, StyleWriter first supplies the style indexes, and then an
 * OutlineWriter selects them with its first move and appends the edges. Bitmaps used as fills are
 * defined during the style step, so they reach the writer before the shape does.
 */
#include "movie/writer/outline_records.h"
#include "movie/writer/writer.h"
#include "swf/shape_tags.h"

namespace lumetra {
namespace {

using namespace SwfLib;

FillType bitmapFillType(BitmapFillKind kind) {
    switch (kind) {
    case BitmapFillKind::Clipped: return FillType::ClippedBitmap;
    case BitmapFillKind::TiledUnsmoothed: return FillType::TiledBitmapUnsmoothed;
    case BitmapFillKind::ClippedUnsmoothed: return FillType::ClippedBitmapUnsmoothed;
    default: return FillType::TiledBitmap;
    }
}

/// Fills a shape's style arrays. A style is written once, as the first primitive that uses it places it.
class StyleWriter {
public:
    StyleWriter(SWFWriter& writer, SwfStyles& styles) : writer_(writer), styles_(styles) {}

    int addLineStyle(const SWFLineStyle* style) {
        if (!style)
            return 0;
        // A new map entry is 0, which can mean "not written yet" because real indexes start at 1.
        // The first style gets 1 and the second 2; meeting the first again returns 1 and adds
        // nothing.
        int& index = indexes_[style];
        if (index == 0) {
            styles_.lineStyles.push_back({saturate(style->width), style->color.toRecord()});
            index = static_cast<int>(styles_.lineStyles.size());
        }
        return index;
    }

    int addFillStyle(const SWFFillStyle* style, const SWFPrimitive& primitive) {
        if (!style)
            return 0;
        int& index = indexes_[style];
        // If the bitmap is left out, the index stays 0: the primitive goes without this fill, and
        // the next one with the same style tries again.
        if (auto record = index == 0 ? fillRecord(*style, primitive) : nullptr) {
            styles_.fillStyles.add(std::move(record));
            index = static_cast<int>(styles_.fillStyles.size());
        }
        return index;
    }

private:
    /// Null for a bitmap that was left out.
    std::unique_ptr<SwfFillStyle> fillRecord(const SWFFillStyle& style, const SWFPrimitive& primitive) {
        if (style.type() == ClassCode::SolidFillStyle)
            return std::make_unique<SwfSolidFillStyle>(style.as<SWFSolidFillStyle>().color.toRecord());

        if (style.type() == ClassCode::GradientFillStyle) {
            const auto& fill = style.as<SWFGradientFillStyle>();
            auto record = std::make_unique<SwfGradientFillStyle>(gradientFillType(fill.gradientType),
                                                                 gradientFillMatrix(primitive));
            record->gradient = fill.entries;
            return record;
        }

        // Whatever is neither solid nor gradient is taken for a bitmap fill.
        const auto& fill = style.as<SWFBitmapFillStyle>();
        const CharacterId bitmapId = writer_.defineObject(fill.bitmap);
        if (bitmapId == noCharacter)
            return nullptr;
        return std::make_unique<SwfBitmapFillStyle>(bitmapFillType(fill.kind), bitmapId, bitmapFillMatrix(primitive));
    }

    SWFWriter& writer_;
    SwfStyles& styles_;
    // Keyed by address, so equal styles held in two objects are written twice. Lines and fills
    // share the map, but each index counts within its own array.
    std::map<const void*, int> indexes_;
};

} // namespace

CharacterId writeShape(SWFWriter& writer, const Bounds& bounds, std::span<const SWFPrimitive* const> primitives) {
    auto tag = std::make_unique<SwfTagDefineShape3>();
    tag->bounds = bounds.toRecord();
    StyleWriter styles(writer, tag->styles);
    for (const SWFPrimitive* primitive : primitives) {
        // The initializers run in order, so in an empty shape a primitive with two new fills gets
        // fill0 = 1 and fill1 = 2.
        const StyleIndexes indexes{styles.addLineStyle(primitive->lineStyle),
                                   styles.addFillStyle(primitive->fillStyle, *primitive),
                                   styles.addFillStyle(primitive->secondFillStyle, *primitive)};
        // A new writer has no pen position, so the first edge forces a move that selects these
        // styles, even if the last primitive ended at that very point.
        OutlineWriter outline(tag->records, indexes, writer.memory());
        for (const Edge& edge : primitive->edges()) {
            // A primitive with nothing but degenerate edges adds no records, though its styles are
            // already in the arrays.
            if (!edge.isDegenerate())
                outline.write(edge, pieceCount(edge));
        }
    }
    return writer.addDefinition(std::move(tag));
}

} // namespace lumetra
