/*
 * Writes a sprite: its own timeline, then the contents of an imported SWF or metafile, then the
 * end tag. A metafile is first drawn into a SWF in memory, so both formats go through importSwf.
 * For a clipped import, writeSprite returns the id of an outer clip that shows the sprite through
 * a mask, not the sprite's own id. An import failure that is ignored still leaves a sprite, with
 * whatever its timeline holds by then.
 */
#include "movie/writer/swf_import.h"
#include "swf/placement_tags.h"
#include "swf/shape_tags.h"
#include "swf/timeline_tags.h"
#include "wmf/renderer.h"

namespace lumetra {
namespace {

using namespace SwfLib;

/// `this._lockroot = value`, which makes `_root` in imported scripts mean their own movie.
void lockRootAction(SwfTags& timeline, bool value) {
    SwfActions& actions = timeline.add<SwfTagDoAction>().actions;
    actions.add<SwfActionPush>(SwfValues{SwfValueString{"this"}});
    // This replaces the name on the stack with the object itself, so SetMember finds object, name
    // and value pushed in the order it needs.
    actions.add(ActionCode::GetVariable);
    actions.add<SwfActionPush>(SwfValues{SwfValueString{"_lockroot"}, SwfValueBoolean{value}});
    actions.add(ActionCode::SetMember);
    actions.add(ActionCode::End);
}

Bytes renderMetafile(ByteView metafile, const Bounds& box) {
    WmfSwfRenderer renderer;
    renderer.load(metafile);
    return renderer.renderToSwf(wholePixels(box.width), wholePixels(box.height));
}

void importSource(SWFWriter& writer, SWFSprite& sprite, SwfTags& timeline) try {
    // The lock is set ahead of the imported tags and cleared after them, so both actions go into
    // the same timeline as the import.
    if (sprite.lockroot)
        lockRootAction(timeline, true);
    sprite.source.use([&](ByteView source) {
        if (sprite.format == MediaFormat::Metafile)
            importSwf(writer, renderMetafile(source, sprite.bounds), timeline);
        else
            importSwf(writer, source, timeline);
    });
    if (sprite.lockroot)
        lockRootAction(timeline, false);
} catch (const SwfException& failure) {
    sprite.source.fail(SWFError::InvalidContent, failure.what());
} catch (const WmfError& failure) {
    sprite.source.fail(SWFError::InvalidContent, failure.what());
}

CharacterId defineBox(SWFWriter& writer, const Bounds& box) {
    auto shape = std::make_unique<SwfTagDefineShape3>();
    shape->bounds = box.toRecord();
    // A mask shows what lies under its filled area whatever the colour, so the default one will
    // do.
    shape->styles.fillStyles.add<SwfSolidFillStyle>(SwfColor{});
    shape->records.push_back(SwfStyleChange{.moveTo = SwfPoint{}, .fillStyle0 = 1});
    for (const Edge& side : SWFRectangle(box).edges()) {
        // The charge uses the number of pieces, since a side that is split takes several records.
        writer.memory().add(pieceCount(side) * shapeRecordBytes);
        appendEdge(shape->records, side);
    }
    return writer.addDefinition(std::move(shape));
}

/// A clip that holds the sprite under a mask of the box. A mask inside the sprite would cut only the depths that a tag
/// can name, and scripts put clips far above those.
CharacterId clipToBox(SWFWriter& writer, CharacterId content, const Bounds& box) {
    auto clip = std::make_unique<SwfTagDefineSprite>();
    auto& mask = clip->tags.add<SwfTagPlaceObject2>();
    mask.depth = 1;
    mask.characterId = defineBox(writer, box);
    // The mask at depth 1 cuts everything above it up to depth 2, which is where the sprite is
    // placed.
    mask.clipDepth = 2;
    auto& placement = clip->tags.add<SwfTagPlaceObject2>();
    placement.depth = 2;
    placement.characterId = content;
    // The two placements appear only once a frame is shown, so the clip needs this one frame.
    clip->tags.add<SwfTagShowFrame>();
    clip->tags.add<SwfTagEnd>();
    writer.memory().addRecords<SwfTagPlaceObject2>(2);
    return writer.addDefinition(std::move(clip));
}

} // namespace

CharacterId writeSprite(SWFWriter& writer, SWFSprite& sprite) {
    auto tag = std::make_unique<SwfTagDefineSprite>();
    writeTimeline(writer, sprite, tag->tags);
    const bool imports = sprite.format == MediaFormat::Swf || sprite.format == MediaFormat::Metafile;
    if (imports)
        importSource(writer, sprite, tag->tags);
    // The end tag has to wait for the import, which appends to the same list.
    tag->tags.add<SwfTagEnd>();
    const CharacterId id = writer.addDefinition(std::move(tag));
    // The sprite is already defined here, so the outer clip can place it by its id.
    return imports && sprite.clipped ? clipToBox(writer, id, sprite.bounds) : id;
}

} // namespace lumetra
