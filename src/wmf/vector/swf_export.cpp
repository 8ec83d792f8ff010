/*
 * Writes recorded graphics as a movie of a single frame. Fonts are defined first, then the
 * graphics become definitions, each followed by its placement. Runs of paths share a shape, which
 * is closed as soon as a text comes up.
 */
#include "wmf/vector/swf_export.h"

#include "platform/scoped_value.h"
#include "swf/control_tags.h"
#include "swf/file.h"
#include "swf/placement_tags.h"
#include "swf/timeline_tags.h"
#include "wmf/vector/shape_export.h"
#include "wmf/vector/swf_values.h"
#include "wmf/vector/text_export.h"

namespace lumetra::FlashLib {
namespace {

using namespace SwfLib;

void WriteGraphicsTags(const FlGraphics& graphics, SwfTags& tags) {
    int depth = 0;
    const auto place = [&](std::unique_ptr<SwfDefinitionTag> definition, std::optional<SwfMatrix> matrix = {}) {
        if (!definition)
            return;
        // Depth grows with each placement, so later objects cover earlier ones. Path, path, text
        // with a background, path take depths 1 to 4: shape, background, text, shape.
        const CharacterId id = tags.add(std::move(definition)).characterId;
        auto& placement = tags.add<SwfTagPlaceObject2>();
        placement.depth = ++depth;
        placement.characterId = id;
        placement.matrix = matrix;
    };

    const FlSwfFontCollection fonts(graphics, tags);
    ShapeExport shapes(tags);
    for (const FlGraphicObj& object : graphics) {
        if (const auto* path = std::get_if<FlPath>(&object)) {
            shapes.add(*path);
            continue;
        }
        const auto& text = std::get<FlText>(object);
        place(shapes.take());
        auto textTag = fonts.textTagOf(text);
        if (text.background)
            place(backgroundShape(*text.background));
        // A text is in logical units and needs its matrix, while shapes are in pixels already.
        place(std::move(textTag), toSwfMatrix(text.layout.matrix));
    }
    place(shapes.take());
}

} // namespace

Bytes ExportSwf(const FlGraphics& graphics, int width, int height) {
    // Set before any tag is made, so that the ids of this movie start at 1.
    const ScopedValue ownIds(nextCharacterId, 1);
    SwfFile file;
    file.frameSize = {0, 0, toTwips(width), toTwips(height)};
    file.tags.add<SwfTagSetBackgroundColor>(toSwfColor(drawing::white));
    WriteGraphicsTags(graphics, file.tags);
    file.tags.add<SwfTagShowFrame>();
    file.tags.add<SwfTagEnd>();
    return std::move(file).write();
}

} // namespace lumetra::FlashLib
