/*
 * Reads buttons into records and scripts and writes them back, with filter lists and the
 * transforms of DefineButtonCxform kept as raw bytes. The records come first and end at a zero
 * byte; the actions follow. In DefineButton2 an offset in front of the records leads to the
 * handlers, so writing reserves its field and fills it once the records are out. Handlers are
 * parsed on trial, and where writing them would give other bytes, the bytes as read take their
 * place.
 */
#include "swf/button_tags.h"

#include "swf/bit_fields.h"

#include <algorithm>

namespace lumetra::SwfLib {
namespace {

enum class Filter { DropShadow, Blur, Glow, Bevel, GradientGlow, Convolution, ColorMatrix, GradientBevel };

/// The bytes of a filter that follow its type and its counts.
std::size_t readFilterLength(SwfInputStream& in) {
    switch (static_cast<Filter>(in.readU8())) {
    case Filter::DropShadow: return 23;
    case Filter::Blur: return 9;
    case Filter::Glow: return 15;
    case Filter::Bevel: return 27;
    case Filter::ColorMatrix: return 80;
    case Filter::GradientGlow:
    // The count byte is consumed here and not part of the result: a count of 2 leaves 29 bytes to
    // skip.
    case Filter::GradientBevel: return 5 * in.readU8() + 19;
    case Filter::Convolution: {
        const int columns = in.readU8();
        return 4 * columns * in.readU8() + 13;
    }
    }
    throwMalformed("a filter has an unknown type");
}

Bytes readFilterList(SwfInputStream& in) {
    // Taken before the count is read, so the copy begins with the count and can be written back as
    // it is.
    const std::size_t start = in.position();
    for (int count = in.readU8(); count > 0; --count)
        in.skip(readFilterLength(in));
    return toBytes(in.bytesSince(start));
}

} // namespace

void SwfButtonRecord::read(SwfInputStream& in) {
    in.countRecords();
    bool hasFilterList, hasBlendMode;
    // The first flag is bit 0, so the filter list has bit 4 and the blend mode bit 5. Their flags
    // aren't stored: on writing, whether the optional holds a value says the same.
    unpackFlags(in.readU8(), stateUp, stateOver, stateDown, stateHitTest, hasFilterList, hasBlendMode);
    in.readCharacterId(characterId);
    depth = in.readU16();
    matrix = SwfMatrix::read(in);
    if (in.tagCode == TagCode::DefineButton2)
        colorTransform = SwfColorTransform::read(in);
    if (hasFilterList)
        filterList = readFilterList(in);
    if (hasBlendMode)
        blendMode = in.readU8();
}

void SwfButtonRecord::write(SwfOutputStream& out) const {
    // A zero byte would end the list, so a record without a state is shown in all of them.
    constexpr unsigned allStates = packFlags(true, true, true, true);
    const unsigned flags = packFlags(stateUp, stateOver, stateDown, stateHitTest, filterList, blendMode);
    out.writeU8(flags != 0 ? flags : allStates);
    out.writeU16(characterId);
    out.writeU16(depth);
    matrix.write(out);
    if (out.tagCode == TagCode::DefineButton2)
        colorTransform.write(out);
    if (filterList)
        out.writeBytes(*filterList);
    if (blendMode)
        out.writeU8(*blendMode);
}

void SwfButtonRecords::read(SwfInputStream& in) {
    // A record begins with its flags, so a zero byte in that place ends the list.
    while (in.peekU8() != 0)
        add().read(in);
    in.skip(1);
}

void SwfButtonRecords::write(SwfOutputStream& out) const {
    for (const auto& record : *this)
        record->write(out);
    out.writeU8(0);
}

void SwfButtonActions::read(SwfInputStream& in) {
    constexpr std::size_t headerLength = 4;
    while (in.hasMoreInTag()) {
        in.countRecords();
        const std::size_t length = in.readU16(); // 0 for the last handler.
        // The length counts its own two bytes and the two of the conditions: a script of 10 bytes
        // makes a handler of 14. A length of 1 to 3 would wrap in the subtraction below.
        if (length != 0 && length < headerLength)
            throwMalformed("a button handler is shorter than its header");
        SwfButtonAction& handler = emplace_back();
        handler.conditions = in.readU16();
        if (length != 0)
            handler.actions.readLength(in, length - headerLength);
        else
            handler.actions.readToEnd(in);
    }
    in.checkInsideTag();
}

void SwfButtonActions::write(SwfOutputStream& out) const {
    for (const SwfButtonAction& handler : *this) {
        const auto next = out.reserve(2);
        out.writeU16(handler.conditions);
        handler.actions.write(out);
        // The length is known once the script is written. The last handler gets 0, also where it
        // is the sole one.
        out.fill(next, &handler == &back() ? 0 : out.position() - next.position, "The script of a button event");
    }
}

bool SwfButtonActions::writesBack(ByteView handlers) const {
    SwfOutputStream measure;
    write(measure);
    if (measure.position() != handlers.size())
        return false;
    SwfOutputStream out(handlers.size());
    write(out);
    return std::ranges::equal(std::move(out).finish(), handlers);
}

std::int64_t SwfButtonHandlerBytes::offsetFor(std::size_t writtenEnd) const {
    // One that leads behind the records keeps its distance from their end, and so leads to the same bytes where they
    // are written shorter; one into them, or 0 for no handlers, stays.
    if (offset < recordsEnd)
        return offset;
    // Where the records ended at 40 when read and end at 36 now, an offset of 50 becomes 46.
    return offset - static_cast<std::int64_t>(recordsEnd) + static_cast<std::int64_t>(writtenEnd);
}

SwfTagDefineButton::SwfTagDefineButton(SwfInputStream& in) : SwfDefinitionTag(TagCode::DefineButton, in) {
    records.read(in);
    actions.readToEnd(in);
}

void SwfTagDefineButton::writeBody(SwfOutputStream& out) const {
    out.writeU16(characterId);
    records.write(out);
    actions.write(out);
}

SwfTagDefineButton2::SwfTagDefineButton2(SwfInputStream& in) : SwfDefinitionTag(TagCode::DefineButton2, in) {
    // Must precede the records, whose colour transforms have alpha terms in this tag.
    in.alpha = true;
    unpackFlags(in.readU8(), trackAsMenu);
    // The action offset counts from its own field, so the end of the records includes these two
    // bytes: an empty list gives 2 + 1 = 3.
    const std::size_t offsetField = in.position();
    const std::uint16_t offset = in.readU16();
    records.read(in);
    readHandlers(in, offset, in.position() - offsetField);
}

/// The handlers are records only where writing them gives back the offset and every byte behind the button records.
void SwfTagDefineButton2::readHandlers(SwfInputStream& in, std::uint16_t offset, std::size_t recordsEnd) {
    const std::size_t start = in.position();
    if (offset == recordsEnd) {
        try {
            buttonActions.read(in);
        } catch (const SwfException& failure) {
            // Malformed handlers don't fail the tag: those read so far are dropped and the bytes
            // are kept below. Other failures go on to the caller.
            if (!isMalformed(failure))
                throw;
            buttonActions.clear();
        }
    }
    in.seek(start);
    const ByteView handlers = in.readRestOfTag();
    // As handlersAsRead is still empty, actionOffset gives 0 without handlers and recordsEnd with
    // them. So offset 0 with nothing behind the records passes as a button without handlers, while
    // offset 0 with bytes behind them is kept as read.
    if (actionOffset(recordsEnd) == offset && buttonActions.writesBack(handlers))
        return;
    buttonActions.clear();
    handlersAsRead = {offset, recordsEnd, toBytes(handlers)};
}

std::int64_t SwfTagDefineButton2::actionOffset(std::size_t recordsEnd) const {
    if (handlersAsRead)
        return handlersAsRead->offsetFor(recordsEnd);
    return buttonActions.empty() ? 0 : static_cast<std::int64_t>(recordsEnd);
}

void SwfTagDefineButton2::writeBody(SwfOutputStream& out) const {
    out.alpha = true;
    out.writeU16(characterId);
    out.writeU8(packFlags(trackAsMenu));
    const auto offset = out.reserve(2);
    records.write(out);
    out.fill(offset, actionOffset(out.position() - offset.position), "A button");
    if (handlersAsRead)
        out.writeBytes(handlersAsRead->bytes);
    else
        buttonActions.write(out);
}

SwfTagDefineButtonCxform::SwfTagDefineButtonCxform(SwfInputStream& in) : SwfTag(TagCode::DefineButtonCxform) {
    in.readCharacterId(buttonId);
    colorTransforms = toBytes(in.readRestOfTag());
}

void SwfTagDefineButtonCxform::writeBody(SwfOutputStream& out) const {
    out.writeU16(buttonId);
    out.writeBytes(colorTransforms);
}

} // namespace lumetra::SwfLib
