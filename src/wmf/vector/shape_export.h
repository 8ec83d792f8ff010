// Paths and their bitmaps as SWF shapes.
#pragma once

#include "swf/shape_tags.h"
#include "wmf/vector/graphics.h"

namespace lumetra::FlashLib {

/// Collects consecutive paths into one shape.
class ShapeExport {
public:
    /// Each bitmap is defined in `tags` when a path first needs it.
    explicit ShapeExport(SwfLib::SwfTags& tags) : tags_(tags) {}

    void add(const FlPath& path);
    /// The shape of the paths added since the last call; null when there were none.
    std::unique_ptr<SwfLib::SwfShapeTag> take();

private:
    SwfLib::SwfStyleChange styleChangeFor(const FlPath& path);
    void addFill(SwfLib::SwfFillStyles& styles, const FlFillStyle& fill);
    void addEdges(drawing::Point start, const drawing::Segment& segment);

    SwfLib::SwfTags& tags_;
    std::map<const FlBitmap*, SwfLib::CharacterId> bitmapIds_;
    std::unique_ptr<SwfLib::SwfShapeTag> shape_;
    drawing::Box bounds_;
    HeldMemory memory_;
};

/// Null when the box is too small to have an area in twips.
std::unique_ptr<SwfLib::SwfShapeTag> backgroundShape(const FlText::Background& background);

} // namespace lumetra::FlashLib
