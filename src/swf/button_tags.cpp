#include "swf/button_tags.h"

#include "swf/bit_fields.h"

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
    case Filter::GradientBevel: return 5 * in.readU8() + 19;
    case Filter::Convolution: {
        const int columns = in.readU8();
        return 4 * columns * in.readU8() + 13;
    }
    }
    throwMalformed("a filter has an unknown type");
}

Bytes readFilterList(SwfInputStream& in) {
    const std::size_t start = in.position();
    for (int count = in.readU8(); count > 0; --count)
        in.skip(readFilterLength(in));
    return toBytes(in.bytesSince(start));
}

} // namespace

void SwfButtonRecord::read(SwfInputStream& in) {
    in.countRecords();
    bool hasFilterList, hasBlendMode;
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
        out.fill(next, &handler == &back() ? 0 : out.position() - next.position, "The script of a button event");
    }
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
    in.alpha = true;
    unpackFlags(in.readU8(), trackAsMenu);
    const bool hasActions = in.readU16() != 0;
    records.read(in);
    if (hasActions)
        buttonActions.read(in);
}

void SwfTagDefineButton2::writeBody(SwfOutputStream& out) const {
    out.alpha = true;
    out.writeU16(characterId);
    out.writeU8(packFlags(trackAsMenu));
    const auto actionOffset = out.reserve(2);
    records.write(out);
    out.fill(actionOffset, buttonActions.empty() ? 0 : out.position() - actionOffset.position, "A button");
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
