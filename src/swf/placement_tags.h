// The tags that put characters on the stage and take them off.
#pragma once

#include "swf/action.h"
#include "swf/tag.h"

#include <optional>

namespace lumetra::SwfLib {

struct SwfTagPlaceObject final : SwfDepthTag {
    CharacterId characterId;
    SwfMatrix matrix;
    std::optional<SwfColorTransform> colorTransform;

    explicit SwfTagPlaceObject(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

/// The bit numbers of a clip action's events; those from 16 on exist only from SWF 6.
enum class ClipEvent {
    onLoad,
    onEnterFrame,
    onUnload,
    onMouseMove,
    onMouseDown,
    onMouseUp,
    onKeyDown,
    onKeyUp,
    onData,
    onInitialize,
    onPress,
    onRelease,
    onReleaseOutside,
    onRollOver,
    onRollOut,
    onDragOver,
    onDragOut,
    onKeyPress,
    onConstruct,
};

struct SwfClipAction {
    std::uint32_t events = 0;
    std::uint8_t keyCode = 0;
    SwfActions actions;

    bool handles(ClipEvent event) const { return events >> static_cast<int>(event) & 1; }
};

struct SwfClipActions : SwfVector<SwfClipAction> {
    /// As it was read, also when it is not the union of the handlers' events: players go by it.
    std::uint32_t allEvents = 0;

    void read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

/// The fields that the two later placement tags share.
struct SwfPlacementTag : SwfDepthTag {
    bool move = false; ///< Changes what already stands at the depth.
    std::optional<CharacterId> characterId;
    std::optional<SwfMatrix> matrix;
    std::optional<SwfColorTransform> colorTransform;
    std::optional<int> ratio;
    std::optional<SwfString> name;
    std::optional<int> clipDepth;

    using SwfDepthTag::SwfDepthTag;

protected:
    /// Returns the one flag that is left: whether there are clip actions.
    bool readFields(SwfInputStream& in, unsigned flags);
    void writeFlags(SwfOutputStream& out, bool hasClipActions) const;
    void writeFields(SwfOutputStream& out) const;
};

struct SwfTagPlaceObject2 final : SwfPlacementTag {
    std::optional<SwfClipActions> clipActions;

    SwfTagPlaceObject2() : SwfPlacementTag(TagCode::PlaceObject2) {}
    explicit SwfTagPlaceObject2(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagPlaceObject3 final : SwfPlacementTag {
    std::uint8_t effectFlags;
    bool hasClipActions;
    std::optional<SwfString> className;
    Bytes effectsAndClipActions; ///< As they were read.

    explicit SwfTagPlaceObject3(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagRemoveObject final : SwfDepthTag {
    CharacterId characterId;

    explicit SwfTagRemoveObject(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagRemoveObject2 final : SwfDepthTag {
    explicit SwfTagRemoveObject2(int depth) : SwfDepthTag(TagCode::RemoveObject2, depth) {}
    explicit SwfTagRemoveObject2(SwfInputStream& in) : SwfTagRemoveObject2(in.readU16()) {}
    void writeBody(SwfOutputStream& out) const override { out.writeU16(depth, "A depth"); }
};

} // namespace lumetra::SwfLib
