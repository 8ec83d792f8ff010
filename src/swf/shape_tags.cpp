/*
 * Reads and writes shape and morph shape tags as bounds, styles and edge records. The tag code
 * sets flags on the stream that steer how the styles and records inside are handled, so
 * setShapeFlags() has to run before any of them is read or written.
 */
#include "swf/shape_tags.h"

#include <algorithm>

namespace lumetra::SwfLib {
namespace {

void setShapeFlags(SwfStreamState& stream, TagCode code) {
    stream.alpha = code != TagCode::DefineShape && code != TagCode::DefineShape2;
    stream.extendedCounts = stream.newStylesAllowed = code != TagCode::DefineShape;
}

} // namespace

SwfShapeTag::SwfShapeTag(TagCode code, SwfInputStream& in) : SwfDefinitionTag(code, in) {
    setShapeFlags(in, code);
    bounds = SwfRect::read(in);
    styles.read(in);
    records.read(in);
    // Players take new styles from the oldest shape tag too, which otherwise differs from the next only in its code.
    if (code == TagCode::DefineShape && std::ranges::any_of(records, bringsNewStyles))
        this->code = TagCode::DefineShape2;
}

void SwfShapeTag::writeBody(SwfOutputStream& out) const {
    // The code may have become DefineShape2 during reading. That sets newStylesAllowed, without
    // which SwfStyleChange::write() would throw for the new styles that were read.
    setShapeFlags(out, code);
    out.writeU16(characterId);
    bounds.write(out);
    styles.write(out);
    records.write(out);
}

SwfTagDefineMorphShape::SwfTagDefineMorphShape(SwfInputStream& in) : SwfDefinitionTag(TagCode::DefineMorphShape, in) {
    setShapeFlags(in, code);
    startBounds = SwfRect::read(in);
    endBounds = SwfRect::read(in);
    in.skip(4); // The offset of the end edges, which simply follow the start edges.
    styles.read(in);
    startEdges.read(in);
    endEdges.read(in, [](SwfStyles&) { throwMalformed("the end of a morph has styles of its own"); });
    for (SwfShapeRecord& record : endEdges) {
        // Replaces the whole change, which drops its style indexes and keeps the move. A change
        // without a move becomes empty, and write() then leaves it out.
        if (auto* change = std::get_if<SwfStyleChange>(&record))
            *change = {.moveTo = change->moveTo};
    }
}

void SwfTagDefineMorphShape::writeBody(SwfOutputStream& out) const {
    setShapeFlags(out, code);
    out.writeU16(characterId);
    startBounds.write(out);
    endBounds.write(out);
    const auto endEdgesOffset = out.reserve(4);
    // The offset counts from the end of its own field: 30 bytes of styles and 50 of start edges
    // give 80.
    const std::size_t start = out.position();
    styles.write(out);
    startEdges.write(out);
    out.fill(endEdgesOffset, out.position() - start, "A morph");
    endEdges.write(out);
}

} // namespace lumetra::SwfLib
