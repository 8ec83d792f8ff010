/*
 * Reads and writes the tags that place characters at a depth or remove them. The two later
 * placement tags share readFields() and writeFields(), where a flag byte tells which optional
 * fields follow, in a fixed order that both sides must keep. The stream's version decides whether
 * clip actions are present at all and how wide their event masks are. PlaceObject2 parses its clip
 * actions, while PlaceObject3 keeps what follows the shared fields as raw bytes.
 */
#include "swf/placement_tags.h"

#include "swf/bit_fields.h"

namespace lumetra::SwfLib {
namespace {

bool carriesClipActions(const SwfStreamState& stream) {
    return stream.version >= 5;
}

bool hasWideEvents(const SwfStreamState& stream) {
    return stream.version >= 6;
}

/// Some producers cut short, or leave out, the zero that ends the handlers.
std::uint32_t readEvents(SwfInputStream& in) {
    // A half that is missing at the end of the tag counts as 0, which ends the loop in
    // SwfClipActions::read() just as a stored zero does.
    const auto readHalf = [&] { return in.hasMoreInTag() ? std::uint32_t{in.readU16()} : 0; };
    const std::uint32_t low = readHalf();
    // The high half comes second: 0x0000 and then 0x0002 give 0x20000, which is bit 17,
    // onKeyPress.
    return hasWideEvents(in) ? low | readHalf() << 16 : low;
}

void writeEvents(SwfOutputStream& out, std::uint32_t events) {
    // Events from bit 16 on do not fit the two bytes used before version 6, so writing them there
    // throws.
    out.writeUnsigned(hasWideEvents(out) ? 4 : 2, events, "A clip event");
}

} // namespace

SwfTagPlaceObject::SwfTagPlaceObject(SwfInputStream& in) : SwfDepthTag(TagCode::PlaceObject) {
    in.alpha = false;
    in.readCharacterId(characterId);
    depth = in.readU16();
    matrix = SwfMatrix::read(in);
    // No flag announces the color transform. Bytes left in the tag are the sole sign of it, so it
    // has to be read last.
    if (in.hasMoreInTag())
        colorTransform = SwfColorTransform::read(in);
}

void SwfTagPlaceObject::writeBody(SwfOutputStream& out) const {
    out.alpha = false;
    out.writeU16(characterId);
    out.writeU16(depth);
    matrix.write(out);
    if (colorTransform)
        colorTransform->write(out);
}

void SwfClipActions::read(SwfInputStream& in) {
    in.skip(2);
    allEvents = readEvents(in);
    while (const std::uint32_t events = readEvents(in)) {
        in.countRecords();
        SwfClipAction& handler = emplace_back();
        handler.events = events;
        std::size_t length = in.readU32();
        // The stored length includes the key byte: a length of 5 means one key byte and 4 bytes of
        // actions. The test sees the length before it is lowered, so a length of 0 throws instead
        // of wrapping around.
        if (handler.handles(ClipEvent::onKeyPress)) {
            if (length-- == 0)
                throwMalformed("a key handler has no key");
            handler.keyCode = in.readU8();
        }
        handler.actions.readLength(in, length);
    }
}

void SwfClipActions::write(SwfOutputStream& out) const {
    out.writeU16(0);
    writeEvents(out, allEvents);

    for (const SwfClipAction& handler : *this) {
        writeEvents(out, handler.events);
        const auto length = out.reserve(4);
        // Taken after the slot, so that the length leaves out its own four bytes but counts the
        // key byte, as read() expects.
        const std::size_t start = out.position();
        if (handler.handles(ClipEvent::onKeyPress))
            out.writeU8(handler.keyCode);
        handler.actions.write(out);
        out.fill(length, out.position() - start, "A clip action");
    }
    // Written even when the tag that was read had left its terminator out.
    writeEvents(out, 0);
}

bool SwfPlacementTag::readFields(SwfInputStream& in, unsigned flags) {
    in.alpha = true;
    bool hasCharacter, hasMatrix, hasColorTransform, hasRatio, hasName, hasClipDepth, hasClipActions;
    // The order of the arguments is the order of the flag bits. writeFlags() lists the same fields
    // in the same order, and the two must change together.
    unpackFlags(flags, move, hasCharacter, hasMatrix, hasColorTransform, hasRatio, hasName, hasClipDepth,
                hasClipActions);
    if (hasCharacter)
        in.readCharacterId(characterId.emplace());
    if (hasMatrix)
        matrix = SwfMatrix::read(in);
    if (hasColorTransform)
        colorTransform = SwfColorTransform::read(in);
    if (hasRatio)
        ratio = in.readU16();
    if (hasName)
        name = in.readString();
    if (hasClipDepth)
        clipDepth = in.readU16();
    return hasClipActions;
}

void SwfPlacementTag::writeFlags(SwfOutputStream& out, bool hasClipActions) const {
    out.writeU8(packFlags(move, characterId, matrix, colorTransform, ratio, name, clipDepth, hasClipActions));
}

void SwfPlacementTag::writeFields(SwfOutputStream& out) const {
    out.alpha = true;
    if (characterId)
        out.writeU16(*characterId);
    if (matrix)
        matrix->write(out);
    if (colorTransform)
        colorTransform->write(out);
    if (ratio)
        out.writeU16(*ratio, "A morph phase");
    if (name)
        out.writeString(*name);
    if (clipDepth)
        out.writeU16(*clipDepth, "A depth");
}

SwfTagPlaceObject2::SwfTagPlaceObject2(SwfInputStream& in) : SwfTagPlaceObject2() {
    const unsigned flags = in.readU8();
    depth = in.readU16();
    if (readFields(in, flags))
        clipActions.emplace();
    // Before version 5 the flag is kept as an empty clipActions and nothing more is read.
    // writeBody() then sets the flag again, also without a body.
    if (clipActions && carriesClipActions(in))
        clipActions->read(in);
}

void SwfTagPlaceObject2::writeBody(SwfOutputStream& out) const {
    writeFlags(out, clipActions.has_value());
    out.writeU16(depth, "A depth");
    writeFields(out);
    if (clipActions && carriesClipActions(out))
        clipActions->write(out);
}

SwfTagPlaceObject3::SwfTagPlaceObject3(SwfInputStream& in) : SwfPlacementTag(TagCode::PlaceObject3) {
    constexpr unsigned hasClassName = 0x08;
    const unsigned flags = in.readU8();
    effectFlags = in.readU8();
    depth = in.readU16();
    // The class name stands between the depth and the shared fields. writeBody() writes
    // effectFlags as stored but goes by className for the text, so a change to one needs the
    // matching change to the other.
    if (effectFlags & hasClassName)
        className = in.readString();
    hasClipActions = readFields(in, flags);
    // These bytes may include the clip actions, so hasClipActions is kept beside them and written
    // back as the flag that describes them.
    effectsAndClipActions = toBytes(in.readRestOfTag());
}

void SwfTagPlaceObject3::writeBody(SwfOutputStream& out) const {
    writeFlags(out, hasClipActions);
    out.writeU8(effectFlags);
    out.writeU16(depth, "A depth");
    if (className)
        out.writeString(*className);
    writeFields(out);
    out.writeBytes(effectsAndClipActions);
}

SwfTagRemoveObject::SwfTagRemoveObject(SwfInputStream& in) : SwfDepthTag(TagCode::RemoveObject) {
    in.readCharacterId(characterId);
    depth = in.readU16();
}

void SwfTagRemoveObject::writeBody(SwfOutputStream& out) const {
    out.writeU16(characterId);
    out.writeU16(depth);
}

} // namespace lumetra::SwfLib
