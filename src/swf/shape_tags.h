// The tags that define shapes and morph shapes.
#pragma once

#include "swf/shape_records.h"
#include "swf/tag.h"

namespace lumetra::SwfLib {

struct SwfShapeTag : SwfDefinitionTag {
    SwfRect bounds;
    SwfStyles styles;
    SwfShapeRecords records;

    explicit SwfShapeTag(TagCode code) : SwfDefinitionTag(code) {}
    SwfShapeTag(TagCode code, SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};
using SwfTagDefineShape = SwfTagOf<SwfShapeTag, TagCode::DefineShape>;
using SwfTagDefineShape2 = SwfTagOf<SwfShapeTag, TagCode::DefineShape2>;
using SwfTagDefineShape3 = SwfTagOf<SwfShapeTag, TagCode::DefineShape3>;

struct SwfTagDefineMorphShape final : SwfDefinitionTag {
    SwfRect startBounds, endBounds;
    SwfMorphStyles styles;
    SwfShapeRecords startEdges;
    SwfShapeRecords endEdges; ///< They select no styles: players do not read style indexes here.

    SwfTagDefineMorphShape() : SwfDefinitionTag(TagCode::DefineMorphShape) {}
    explicit SwfTagDefineMorphShape(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

} // namespace lumetra::SwfLib
