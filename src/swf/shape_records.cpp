/*
 * Reads and writes the bit-packed records of an outline. A record starts with one bit that tells
 * an edge from a style change, and a style change without flags ends the list. Style indexes have
 * no width of their own: they use fillBits and lineBits, which the stream carries from record to
 * record and which are stored anew after each set of new styles. Records follow each other without
 * padding, except that new styles start on a byte boundary and the list ends on one.
 */
#include "swf/shape_records.h"

#include "swf/bit_fields.h"

namespace lumetra::SwfLib {
namespace {

constexpr int styleChangeFlagBits = 5;

void readIndexWidths(SwfInputStream& in) {
    in.fillBits = in.readBits(4);
    in.lineBits = in.readBits(4);
}

/// The record that brings the next styles already selects from them, but with these widths.
void writeIndexWidths(SwfOutputStream& out, std::span<const SwfShapeRecord> following) {
    // If the current styles need 2 bits but the next change that brings styles selects fill 9,
    // fillBits rises to 4, or that index would not fit. Joining two indexes with | keeps the
    // length of the longer one: 5 | 8 is 13, which takes 4 bits, as 8 does.
    if (const auto next = std::ranges::find_if(following, bringsNewStyles); next != following.end()) {
        const auto& change = std::get<SwfStyleChange>(*next);
        out.fillBits = std::max(out.fillBits, bitLength(change.fillStyle0.value_or(0) | change.fillStyle1.value_or(0)));
        out.lineBits = std::max(out.lineBits, bitLength(change.lineStyle.value_or(0)));
    }
    out.writeBits(4, out.fillBits, "The number of fill styles in a shape");
    out.writeBits(4, out.lineBits, "The number of line styles in a shape");
}

int readEdgeWidth(SwfInputStream& in) {
    // The 4 stored bits hold the width less 2, so widths run from 2 to 17 bits. That is where
    // minEdgeDelta and maxEdgeDelta come from: 17 signed bits reach from -0x10000 to 0xFFFF.
    return in.readBits(4) + 2;
}

void writeEdgeStart(SwfOutputStream& out, bool straight, int width) {
    out.writeBit(true);
    out.writeBit(straight);
    // A delta out of that range needs 18 bits or more, and the 16 this leaves does not fit in 4
    // bits, so the write throws.
    out.writeBits(4, width - 2, "An edge");
}

void writeStyleChangeStart(SwfOutputStream& out, unsigned flags) {
    out.writeBit(false);
    out.writeBits(styleChangeFlagBits, flags, "A flag");
}

SwfStyleChange readStyleChange(SwfInputStream& in, unsigned flags, const SwfShapeRecords::StyleReader& readNewStyles) {
    bool hasMove, hasFillStyle0, hasFillStyle1, hasLineStyle, hasNewStyles;
    unpackFlags(flags, hasMove, hasFillStyle0, hasFillStyle1, hasLineStyle, hasNewStyles);

    SwfStyleChange change;
    if (hasMove) {
        const auto [x, y] = readPair(in);
        change.moveTo = {x, y};
    }
    if (hasFillStyle0)
        change.fillStyle0 = in.readBits(in.fillBits);
    if (hasFillStyle1)
        change.fillStyle1 = in.readBits(in.fillBits);
    if (hasLineStyle)
        change.lineStyle = in.readBits(in.lineBits);
    if (hasNewStyles) {
        in.alignBits();
        change.newStyles = std::make_unique<SwfStyles>();
        readNewStyles(*change.newStyles);
        // The new widths hold from the next record on. The indexes of this record were read above
        // with the old ones.
        readIndexWidths(in);
    }
    return change;
}

} // namespace

void SwfStyleChange::write(SwfOutputStream& out) const {
    const unsigned flags = packFlags(moveTo, fillStyle0, fillStyle1, lineStyle, newStyles);
    if (flags == 0) // It would read as the end of the shape.
        return;
    writeStyleChangeStart(out, flags);
    if (moveTo)
        writePair(out, moveTo->x, moveTo->y, "A position");
    if (fillStyle0)
        out.writeBits(out.fillBits, *fillStyle0, "A fill style index");
    if (fillStyle1)
        out.writeBits(out.fillBits, *fillStyle1, "A fill style index");
    if (lineStyle)
        out.writeBits(out.lineBits, *lineStyle, "A line style index");
    if (newStyles) {
        if (!out.newStylesAllowed)
            throwTooLarge("The number of style arrays in a shape");
        // Matches alignBits() in readStyleChange(). The index widths that follow the styles are
        // left to SwfShapeRecords::write(), which can see the later records.
        out.flushBits();
        newStyles->write(out);
    }
}

bool bringsNewStyles(const SwfShapeRecord& record) {
    const auto* change = std::get_if<SwfStyleChange>(&record);
    return change && change->newStyles;
}

SwfLine SwfLine::read(SwfInputStream& in) {
    const int width = readEdgeWidth(in);
    const bool general = in.readBit();
    const bool vertical = !general && in.readBit();
    // Braces evaluate from left to right, so dx is read before dy when both are stored. A line
    // along one axis stores one delta, and the other becomes 0.
    return {vertical ? 0 : in.readSignedBits(width), general || vertical ? in.readSignedBits(width) : 0};
}

void SwfLine::write(SwfOutputStream& out) const {
    const int width = listBits({dx, dy});
    const bool general = dx != 0 && dy != 0;
    // A line of no length also counts as vertical and stores a dy of 0. The line (0, 40) writes
    // general as 0, vertical as 1 and then 40.
    const bool vertical = dx == 0;
    writeEdgeStart(out, true, width);
    out.writeBit(general);
    if (!general)
        out.writeBit(vertical);
    if (!vertical)
        out.writeSignedBits(width, dx);
    if (general || vertical)
        out.writeSignedBits(width, dy);
}

SwfCurve SwfCurve::read(SwfInputStream& in) {
    const int width = readEdgeWidth(in);
    return {in.readSignedBits(width), in.readSignedBits(width), in.readSignedBits(width), in.readSignedBits(width)};
}

void SwfCurve::write(SwfOutputStream& out) const {
    const int width = listBits({controlDx, controlDy, anchorDx, anchorDy});
    writeEdgeStart(out, false, width);
    for (const std::int32_t delta : {controlDx, controlDy, anchorDx, anchorDy})
        out.writeSignedBits(width, delta);
}

void SwfShapeRecords::read(SwfInputStream& in) {
    read(in, [&](SwfStyles& styles) { styles.read(in); });
}

void SwfShapeRecords::read(SwfInputStream& in, const StyleReader& readNewStyles) {
    readIndexWidths(in);
    while (true) {
        in.countRecords();
        if (const bool isEdge = in.readBit(); isEdge) {
            const bool straight = in.readBit();
            push_back(straight ? SwfShapeRecord(SwfLine::read(in)) : SwfShapeRecord(SwfCurve::read(in)));
        } else if (const unsigned flags = in.readBits(styleChangeFlagBits); flags != 0) {
            push_back(readStyleChange(in, flags, readNewStyles));
        } else {
            break;
        }
    }
    in.alignBits();
}

void SwfShapeRecords::write(SwfOutputStream& out) const {
    writeIndexWidths(out, *this);
    for (auto record = begin(); record != end(); ++record) {
        std::visit([&](const auto& typed) { typed.write(out); }, *record);
        // The widths stand right behind the new styles, before the next record. They are chosen
        // from the records after this one, as this one is already written.
        if (bringsNewStyles(*record))
            writeIndexWidths(out, {record + 1, end()});
    }
    // Six zero bits end the list, and the padding lets the next field start on a whole byte.
    writeStyleChangeStart(out, 0);
    out.flushBits();
}

} // namespace lumetra::SwfLib
