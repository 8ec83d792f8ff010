#include "movie/writer/swf_import.h"
#include "swf/timeline_tags.h"
#include "wmf/renderer.h"

namespace lumetra {
namespace {

using namespace SwfLib;

/// `this._lockroot = value`, which makes `_root` in imported scripts mean their own movie.
void lockRootAction(SwfTags& timeline, bool value) {
    SwfActions& actions = timeline.add<SwfTagDoAction>().actions;
    actions.add<SwfActionPush>(SwfValues{SwfValueString{"this"}});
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
    if (sprite.lockroot)
        lockRootAction(timeline, true);
    sprite.source.use([&](ByteView source) {
        if (sprite.format == MediaFormat::Metafile)
            importSwf(writer, sprite, renderMetafile(source, sprite.bounds), timeline);
        else
            importSwf(writer, sprite, source, timeline);
    });
    if (sprite.lockroot)
        lockRootAction(timeline, false);
} catch (const SwfException& failure) {
    sprite.source.fail(SWFError::InvalidContent, failure.what());
} catch (const WmfError& failure) {
    sprite.source.fail(SWFError::InvalidContent, failure.what());
}

} // namespace

CharacterId writeSprite(SWFWriter& writer, SWFSprite& sprite) {
    auto tag = std::make_unique<SwfTagDefineSprite>();
    writeTimeline(writer, sprite, tag->tags);
    if (sprite.format == MediaFormat::Swf || sprite.format == MediaFormat::Metafile)
        importSource(writer, sprite, tag->tags);
    tag->tags.add<SwfTagEnd>();
    return writer.addDefinition(std::move(tag));
}

} // namespace lumetra
