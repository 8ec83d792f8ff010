// The tags that put characters on the stage and take them off.
#pragma once

#include "swf/action.h"
#include "swf/tag.h"

#include <optional>

namespace lumetra::SwfLib {

struct SwfTagPlaceObject final : SwfTag {
    CharacterId characterId;
    std::uint16_t depth;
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
    void read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

struct SwfTagPlaceObject2 final : SwfTag {
    bool move = false; ///< Changes what already stands at the depth.
    int depth = 0;
    std::optional<CharacterId> characterId;
    std::optional<SwfMatrix> matrix;
    std::optional<SwfColorTransform> colorTransform;
    std::optional<int> ratio;
    std::optional<SwfString> name;
    std::optional<int> clipDepth;
    std::optional<SwfClipActions> clipActions;

    SwfTagPlaceObject2() : SwfTag(TagCode::PlaceObject2) {}
    explicit SwfTagPlaceObject2(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagRemoveObject final : SwfTag {
    CharacterId characterId;
    std::uint16_t depth;

    explicit SwfTagRemoveObject(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagRemoveObject2 final : SwfTag {
    int depth;

    explicit SwfTagRemoveObject2(int depth) : SwfTag(TagCode::RemoveObject2), depth(depth) {}
    explicit SwfTagRemoveObject2(SwfInputStream& in) : SwfTagRemoveObject2(in.readU16()) {}
    void writeBody(SwfOutputStream& out) const override { out.writeU16(depth, "A depth"); }
};

} // namespace lumetra::SwfLib
