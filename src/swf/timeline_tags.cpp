/*
 * Fills the tags of a timeline from a stream and writes their bodies back. Each reader consumes
 * its fields in the order in which the matching writer emits them, so the two have to change
 * together. Counts of frames and assets are worked out from the containers on writing, so they
 * follow what was added or removed since.
 */
#include "swf/timeline_tags.h"

namespace lumetra::SwfLib {

SwfTagFrameLabel::SwfTagFrameLabel(SwfInputStream& in) : SwfTagFrameLabel(in.readString()) {
    // Only the presence of a byte after the name counts; its value is not read.
    namedAnchor = in.hasMoreInTag();
}

void SwfTagFrameLabel::writeBody(SwfOutputStream& out) const {
    out.writeString(name);
    if (namedAnchor)
        out.writeU8(1);
}

SwfTagDefineSprite::SwfTagDefineSprite(SwfInputStream& in) : SwfDefinitionTag(TagCode::DefineSprite, in) {
    // Lives to the end of the constructor, and so covers the reading of the nested tags.
    const auto nesting = in.nest();
    in.skip(2); // The frame count.
    in.checkInsideTag();
    tags.read(in);
}

void SwfTagDefineSprite::writeBody(SwfOutputStream& out) const {
    out.writeU16(characterId);
    out.writeU16(tags.countFrames(), "The number of frames");
    tags.write(out);
}

SwfTagDoInitAction::SwfTagDoInitAction(SwfInputStream& in) : SwfTag(TagCode::DoInitAction) {
    in.readCharacterId(spriteId);
    actions.readToEnd(in);
}

void SwfTagDoInitAction::writeBody(SwfOutputStream& out) const {
    out.writeU16(spriteId);
    actions.write(out);
}

void SwfAssets::read(SwfInputStream& in) {
    for (int count = in.readU16(); count > 0; --count) {
        SwfAsset& asset = add();
        in.readCharacterId(asset.characterId);
        asset.name = in.readString();
    }
}

void SwfAssets::write(SwfOutputStream& out) const {
    out.writeU16(size(), "The number of assets");
    for (const auto& asset : *this) {
        out.writeU16(asset->characterId);
        out.writeString(asset->name);
    }
}

// The URL stands before the list in the body, so it is read here, ahead of `assets.read`.
SwfTagImportAssets::SwfTagImportAssets(SwfInputStream& in) : SwfTag(TagCode::ImportAssets), url(in.readString()) {
    assets.read(in);
}

void SwfTagImportAssets::writeBody(SwfOutputStream& out) const {
    out.writeString(url);
    assets.write(out);
}

} // namespace lumetra::SwfLib
