/*
 * Writes the records of a block with zeros where distances belong, and fills those in once every
 * label has its offset. Writing a reference to a label queues a Fixup, while passing the label
 * stores its offset in places_; the resolve methods join the two. Offsets count from the start of
 * block_, and the caller's output gets the bytes only after all fixups have succeeded, so a
 * FieldOverflow leaves it as it was.
 */
#include "actionscript/assembler.h"

#include <bit>
#include <utility>

namespace lumetra::ASCompiler {
namespace {

enum class PushType : std::uint8_t { String = 0, Null = 2, Undefined, Register, Boolean, Double, Integer };

constexpr std::uint8_t hasDataFlag = 0x80;
constexpr std::uint8_t hasCatchFlag = 0x01;
constexpr std::uint8_t catchInRegisterFlag = 0x04;
constexpr std::uint8_t loadTargetFlag = 0x40;
constexpr std::uint8_t loadVariablesFlag = 0x80;
constexpr std::size_t branchRecordSize = 5;

std::uint16_t checkedSize(std::size_t size, std::string_view message) {
    if (!std::in_range<std::uint16_t>(size))
        throw FieldOverflow{message};
    return static_cast<std::uint16_t>(size);
}

// The method sits in the low bits beside the two flags: POST, which is 2, for variables that go to
// a clip gives 0x02 | 0x40 | 0x80 = 0xC2.
int flagsOf(UrlRequest request) {
    return static_cast<int>(request.method) | (request.isForClip ? loadTargetFlag : 0) |
           (request.isForVariables ? loadVariablesFlag : 0);
}

} // namespace

void ActionAssembler::assembleBlock(const Code& code, Bytes& output) {
    writeBlock(code, false);
    // In a block of up to 32,767 bytes no branch can be out of reach, so relays are left out. A
    // longer one is written again from the start, since relays shift the offsets and fields after
    // them.
    if (!std::in_range<std::int16_t>(block_.size()))
        writeBlock(code, true);
    // Goes from last to first, so that a branch finds in place.relay a jump that stands after it
    // and is already resolved.
    for (auto fixup = fixups_.rbegin(); fixup != fixups_.rend(); ++fixup) {
        if (fixup->kind == InstrKind::If || fixup->kind == InstrKind::Jump)
            resolveBranch(*fixup);
        else
            resolveSize(*fixup);
    }
    append(output, block_);
}

ActionAssembler::Place& ActionAssembler::placeOf(Label label) {
    const auto index = static_cast<std::size_t>(label);
    if (index >= places_.size())
        places_.resize(index + 1);
    return places_[index];
}

void ActionAssembler::writeBlock(const Code& code, bool withRelays) {
    block_.clear();
    fixups_.clear();
    for (const Instr& instr : code) {
        if (instr.kind == InstrKind::PlaceLabel)
            placeOf(std::get<Label>(instr.param)).offset = block_.size();
        else if (instr.kind != InstrKind::Relay)
            writeRecord(instr);
        else if (withRelays)
            writeRelay(std::get<Label>(instr.param));
    }
}

/// A jump to `target` for the branches that cannot reach it, with a jump before it by which running code steps over it.
void ActionAssembler::writeRelay(Label target) {
    // The distance of this jump is fixed: it skips the 5 bytes of the next record, which are the
    // action, two of length and two of distance. It has no fixup and so never serves as a relay
    // itself.
    writeU8(InstrKind::Jump);
    writeU16(sizeof(std::int16_t));
    writeU16(branchRecordSize);
    writeRecord({InstrKind::Jump, target});
}

void ActionAssembler::writeRecord(const Instr& instr) {
    writeU8(instr.kind);
    if (!(block_.back() & hasDataFlag))
        return;
    const std::size_t lengthField = block_.size();
    writeU16(0);
    const std::size_t data = block_.size();
    const std::size_t firstFixup = fixups_.size();
    writeData(instr);
    patchU16(lengthField, checkedSize(block_.size() - data, "A string or name is too long."));
    // Distances count from the end of the record, which is known only now. A Try header queues two
    // fixups, hence the loop.
    for (std::size_t i = firstFixup; i < fixups_.size(); ++i)
        fixups_[i].origin = block_.size();
}

void ActionAssembler::writeData(const Instr& instr) {
    switch (instr.kind) {
    case InstrKind::Push: return writePushValue(instr.param);
    case InstrKind::StoreRegister: return writeU8(std::get<Register>(instr.param));
    case InstrKind::GetUrl2: return writeU8(flagsOf(std::get<UrlRequest>(instr.param)));
    case InstrKind::Try: return writeTryHeader(std::get<TryHeader>(instr.param));
    case InstrKind::DefineFunction:
        return writeFunctionHeader(*std::get<std::shared_ptr<const FunctionHeader>>(instr.param));
    default: return writeDistanceTo(instr.kind, std::get<Label>(instr.param));
    }
}

void ActionAssembler::writePushValue(const Param& value) {
    if (const auto* text = std::get_if<std::string_view>(&value)) {
        writeU8(PushType::String);
        writeString(*text);
    } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        writeU8(PushType::Integer);
        writeU32(*integer);
    } else if (const auto* number = std::get_if<double>(&value)) {
        // Unlike everything else in SWF, the high half comes first.
        const auto bits = std::bit_cast<std::uint64_t>(*number);
        writeU8(PushType::Double);
        writeU32(bits >> 32);
        writeU32(bits);
    } else if (const auto* source = std::get_if<Register>(&value)) {
        writeU8(PushType::Register);
        writeU8(*source);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        writeU8(PushType::Boolean);
        writeU8(*flag);
    } else {
        writeU8(std::holds_alternative<NullValue>(value) ? PushType::Null : PushType::Undefined);
    }
}

void ActionAssembler::writeFunctionHeader(const FunctionHeader& header) {
    writeString(header.name);
    // The count needs no check of its own: each name takes at least its zero byte, so more than
    // 65,535 of them make the record too long and writeRecord throws.
    writeU16(header.params.size());
    for (const std::string_view param : header.params)
        writeString(param);
    writeDistanceTo(InstrKind::DefineFunction, header.end);
}

void ActionAssembler::writeTryHeader(const TryHeader& header) {
    writeU8(hasCatchFlag | catchInRegisterFlag);
    writeDistanceTo(InstrKind::Try, header.handler);
    writeDistanceTo(InstrKind::Try, header.end);
    // The size of the catch block counts from the handler's label, not from the end of the record.
    // back() is the fixup for `end`, so this must directly follow its writeDistanceTo.
    fixups_.back().start = header.handler;
    writeU16(0); // the size of a finally block
    writeU8(Register::ExitValue);
}

void ActionAssembler::writeDistanceTo(InstrKind kind, Label target) {
    fixups_.push_back({.kind = kind, .field = block_.size(), .target = target});
    writeU16(0);
}

/// A jump that cannot reach its target goes by way of the next jump there, so an `else if` chain may have any length.
void ActionAssembler::resolveBranch(const Fixup& fixup) {
    Place& place = placeOf(fixup.target);
    auto distance = static_cast<std::ptrdiff_t>(place.offset - fixup.origin);
    // With the target at 100,000 and jumps to it at 70,000 and 40,000, the later jump reaches it
    // directly. The earlier one ends at 40,005, which is 59,995 away, so it goes to 70,000
    // instead, a distance of 29,995.
    if (!std::in_range<std::int16_t>(distance) && distance > 0 && place.relay != 0)
        distance = static_cast<std::ptrdiff_t>(place.relay - fixup.origin);
    if (!std::in_range<std::int16_t>(distance))
        throw FieldOverflow{"A branch spans more than 32,767 bytes of code."};
    patchU16(fixup.field, distance);
    // An If may fall through, so only a Jump can pass other branches on. The origin is the end of
    // its record, and the subtraction gives the start.
    if (fixup.kind == InstrKind::Jump)
        place.relay = fixup.origin - branchRecordSize;
}

void ActionAssembler::resolveSize(const Fixup& fixup) {
    // Were the end to lie before the start, the unsigned difference would wrap round and
    // checkedSize would throw.
    const std::size_t start = fixup.start ? placeOf(*fixup.start).offset : fixup.origin;
    patchU16(fixup.field, checkedSize(placeOf(fixup.target).offset - start,
                                      "A function or block holds more than 65,535 bytes of code."));
}

void ActionAssembler::writeU16(std::size_t value) {
    writeU8(value);
    writeU8(value >> 8);
}

void ActionAssembler::writeU32(std::uint64_t value) {
    writeU16(value);
    writeU16(value >> 16);
}

void ActionAssembler::writeString(std::string_view text) {
    append(block_, asBytes(text));
    writeU8(0);
}

void ActionAssembler::patchU16(std::size_t offset, std::size_t value) {
    block_[offset] = static_cast<std::uint8_t>(value);
    block_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace lumetra::ASCompiler
