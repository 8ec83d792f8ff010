#include "movie/writer/outline_records.h"
#include "movie/writer/writer.h"
#include "swf/shape_tags.h"

#include <list>

namespace lumetra {
namespace {

using namespace SwfLib;

template <class Style> struct StylePair {
    const Style *start, *end;

    /// A side without a style takes that of the other.
    StylePair completed() const { return {start ? start : end, end ? end : start}; }
    explicit operator bool() const { return start && end; }
};

/// A primitive of the start shape with the one that it turns into.
struct PrimitivePair {
    const SWFPrimitive &start, &end;

    StylePair<SWFLineStyle> lines() const {
        return StylePair<SWFLineStyle>{start.lineStyle, end.lineStyle}.completed();
    }
    StylePair<SWFFillStyle> fills() const {
        return StylePair<SWFFillStyle>{start.fillStyle, end.fillStyle}.completed();
    }
    StylePair<SWFFillStyle> secondFills() const {
        return StylePair<SWFFillStyle>{start.secondFillStyle, end.secondFillStyle}.completed();
    }

    bool canMorph() const {
        const auto match = [](StylePair<SWFFillStyle> fills) {
            return !fills || fills.start->type() == fills.end->type();
        };
        return match(fills()) && match(secondFills());
    }
};

/// Nothing when the shapes cannot turn into each other.
std::optional<std::vector<PrimitivePair>> pairPrimitives(const SWFMorph& morph) {
    if (morph.start.primitives.size() != morph.end.primitives.size())
        return std::nullopt;
    std::vector<PrimitivePair> pairs;
    for (std::size_t i = 0; i < morph.start.primitives.size(); ++i)
        pairs.push_back({*morph.start.primitives[i], *morph.end.primitives[i]});
    if (!std::ranges::all_of(pairs, &PrimitivePair::canMorph))
        return std::nullopt;
    return pairs;
}

/// The gradient with fewer entries gets the other's further colours, at its far end.
SwfMorphGradientRecords pairEntries(const SwfGradientRecords& start, const SwfGradientRecords& end) {
    const auto entry = [](const SwfGradientRecords& own, const SwfGradientRecords& other, std::size_t i) {
        return i < own.size() ? own[i] : SwfGradientRecord{255, other[i].color};
    };
    SwfMorphGradientRecords entries;
    for (std::size_t i = 0; i < std::max(start.size(), end.size()); ++i)
        entries.push_back({entry(start, end, i), entry(end, start, i)});
    return entries;
}

int addMorphLineStyle(SwfMorphLineStyles& styles, StylePair<SWFLineStyle> lines) {
    if (!lines)
        return 0;
    const auto [start, end] = lines;
    styles.push_back({saturate(start->width), saturate(end->width), start->color.toRecord(), end->color.toRecord()});
    return static_cast<int>(styles.size());
}

int addMorphFillStyle(SWFWriter& writer, SwfMorphFillStyles& styles, StylePair<SWFFillStyle> fills,
                      const PrimitivePair& pair) {
    if (!fills)
        return 0;
    if (fills.start->type() == ClassCode::SolidFillStyle) {
        styles.add<SwfMorphSolidFillStyle>(fills.start->as<SWFSolidFillStyle>().color.toRecord(),
                                           fills.end->as<SWFSolidFillStyle>().color.toRecord());
    } else if (fills.start->type() == ClassCode::GradientFillStyle) {
        const auto& start = fills.start->as<SWFGradientFillStyle>();
        auto& record = styles.add<SwfMorphGradientFillStyle>(
            gradientFillType(start.gradientType), gradientFillMatrix(pair.start), gradientFillMatrix(pair.end));
        record.gradient = pairEntries(start.entries, fills.end->as<SWFGradientFillStyle>().entries);
    } else {
        // A morph has one bitmap for both ends.
        const auto& start = fills.start->as<SWFBitmapFillStyle>();
        const CharacterId bitmapId = writer.defineObject(start.bitmap);
        if (bitmapId == noCharacter)
            return 0;
        const bool clipped = start.kind == BitmapFillKind::Clipped || start.kind == BitmapFillKind::ClippedUnsmoothed;
        const FillType type = clipped ? FillType::ClippedBitmap : FillType::TiledBitmap;
        styles.add<SwfMorphBitmapFillStyle>(type, bitmapId, bitmapFillMatrix(pair.start), bitmapFillMatrix(pair.end));
    }
    return static_cast<int>(styles.size());
}

/// Orders and turns the edges so that each begins where the last one ended, if any can. The pieces of a sector would
/// otherwise drift apart on their way.
Edges chained(const Edges& edges) {
    std::list<Edge> left(edges.begin(), edges.end());
    Edges result;
    while (!left.empty()) {
        const SwfPoint pen = result.empty() ? left.front().start : result.back().end;
        const auto next =
            std::ranges::find_if(left, [&](const Edge& edge) { return edge.start == pen || edge.end == pen; });
        const auto taken = next != left.end() ? next : left.begin();
        if (taken->start != pen && taken->end == pen)
            std::swap(taken->start, taken->end);
        result.push_back(*taken);
        left.erase(taken);
    }
    return result;
}

/// Brings the list to `count` edges by fillers, spread evenly, that grow into the other shape's edges. A filler has no
/// length: the smallest gap in an outline would let the fill leak out.
Edges padded(const Edges& edges, std::size_t count) {
    const std::size_t fillers = count - edges.size();
    Edges result;
    auto next = edges.begin();
    SwfPoint pen;
    for (std::size_t i = 0; i < count; ++i) {
        if ((i + 1) * fillers / count > i * fillers / count) {
            result.push_back(Edge::line(pen, pen));
        } else {
            result.push_back(*next++);
            pen = result.back().end;
        }
    }
    return result;
}

void writeEdges(SWFWriter& writer, SwfTagDefineMorphShape& tag, const PrimitivePair& pair, StyleIndexes styles) {
    const Edges startEdges = chained(pair.start.edges()), endEdges = chained(pair.end.edges());
    const std::size_t count = std::max(startEdges.size(), endEdges.size());
    const Edges from = padded(startEdges, count), to = padded(endEdges, count);

    OutlineWriter start(tag.startEdges, styles, writer.memory());
    OutlineWriter end(tag.endEdges, std::nullopt, writer.memory());
    for (std::size_t i = 0; i < count; ++i) {
        // An edge is split, and the pen lifted, along with its partner, so that the two lists stay in step.
        if (!start.continuesWith(from[i]) || !end.continuesWith(to[i])) {
            start.moveTo(from[i].start);
            end.moveTo(to[i].start);
        }
        const int pieces = std::max(pieceCount(from[i]), pieceCount(to[i]));
        start.write(from[i], pieces);
        end.write(to[i], pieces);
    }
}

} // namespace

CharacterId writeMorph(SWFWriter& writer, SWFMorph& morph) {
    writer.defineObject(morph.start);
    writer.defineObject(morph.end);
    const auto pairs = pairPrimitives(morph);
    if (!pairs) {
        throwUnlessIgnored(SWFException(SWFError::MotionTweening, {morph.name}));
        return noCharacter;
    }

    auto tag = std::make_unique<SwfTagDefineMorphShape>();
    tag->startBounds = morph.start.bounds.toRecord();
    tag->endBounds = morph.end.bounds.toRecord();
    for (const PrimitivePair& pair : *pairs) {
        const StyleIndexes styles{addMorphLineStyle(tag->styles.lineStyles, pair.lines()),
                                  addMorphFillStyle(writer, tag->styles.fillStyles, pair.fills(), pair),
                                  addMorphFillStyle(writer, tag->styles.fillStyles, pair.secondFills(), pair)};
        writeEdges(writer, *tag, pair, styles);
    }
    return writer.addDefinition(std::move(tag));
}

} // namespace lumetra
