// The tags that structure a timeline: frames, labels, scripts, sprites and shared assets.
#pragma once

#include "swf/action.h"
#include "swf/tag.h"

namespace lumetra::SwfLib {

// The second constructor takes the stream only for the same form as the other tags have, and reads
// nothing from it.
template <TagCode tagCode> struct SwfBodilessTag final : SwfTag {
    SwfBodilessTag() : SwfTag(tagCode) {}
    explicit SwfBodilessTag(SwfInputStream&) : SwfTag(tagCode) {}
};
using SwfTagEnd = SwfBodilessTag<TagCode::End>;
using SwfTagShowFrame = SwfBodilessTag<TagCode::ShowFrame>;

struct SwfTagFrameLabel final : SwfTag {
    SwfString name;
    // Written as a single byte after the name, and as no byte at all when false.
    bool namedAnchor = false;

    explicit SwfTagFrameLabel(SwfString name) : SwfTag(TagCode::FrameLabel), name(std::move(name)) {}
    explicit SwfTagFrameLabel(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

/// The frame count that is written is that of `tags`.
struct SwfTagDefineSprite final : SwfDefinitionTag {
    // The sprite's own timeline, which follows the id and the frame count in the body.
    SwfTags tags;

    SwfTagDefineSprite() : SwfDefinitionTag(TagCode::DefineSprite) {}
    explicit SwfTagDefineSprite(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

// The actions fill the whole body without a count before them, so reading runs to the end of the
// tag.
struct SwfTagDoAction final : SwfTag {
    SwfActions actions;

    SwfTagDoAction() : SwfTag(TagCode::DoAction) {}
    explicit SwfTagDoAction(SwfInputStream& in) : SwfTagDoAction() { actions.readToEnd(in); }
    void writeBody(SwfOutputStream& out) const override { actions.write(out); }
};

struct SwfTagDoInitAction final : SwfTag {
    // Has no default: one constructor takes it as an argument, the other fills it from the stream
    // ahead of the actions.
    CharacterId spriteId;
    SwfActions actions;

    explicit SwfTagDoInitAction(CharacterId spriteId) : SwfTag(TagCode::DoInitAction), spriteId(spriteId) {}
    explicit SwfTagDoInitAction(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfAsset {
    CharacterId characterId = 0;
    SwfString name;
};

// A 16-bit count, then an id and a name for each asset. The export and import tags share this
// layout, and a count of 0 leaves the list empty.
struct SwfAssets : SwfPtrVector<SwfAsset> {
    void read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

struct SwfTagExportAssets final : SwfTag {
    SwfAssets assets;

    // Starts the list with one asset; more can be added to `assets` before the tag is written.
    explicit SwfTagExportAssets(SwfAsset asset) : SwfTag(TagCode::ExportAssets) { assets.add(std::move(asset)); }
    explicit SwfTagExportAssets(SwfInputStream& in) : SwfTag(TagCode::ExportAssets) { assets.read(in); }
    void writeBody(SwfOutputStream& out) const override { assets.write(out); }
};

// Differs from the export tag in the URL that comes before the list, and can be built only from a
// stream.
struct SwfTagImportAssets final : SwfTag {
    SwfString url;
    SwfAssets assets;

    explicit SwfTagImportAssets(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

} // namespace lumetra::SwfLib
