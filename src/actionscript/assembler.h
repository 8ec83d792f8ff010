// Writes instructions as SWF action records.
#pragma once

#include "actionscript/instructions.h"
#include "platform/bytes.h"

#include <optional>

namespace lumetra::ASCompiler {

/// Something does not fit the 16-bit field that SWF has for it.
struct FieldOverflow {
    std::string_view message;
};

class ActionAssembler {
public:
    /// Appends the actions of `code`, which holds every label that it refers to. Throws FieldOverflow.
    void assembleBlock(const Code& code, Bytes& output);

private:
    /// A 16-bit field that is to hold the distance from `origin` to `target`.
    struct Fixup {
        InstrKind kind;
        std::size_t field;
        std::size_t origin;
        Label target;
        /// Takes the place of `origin` where the distance begins at a label.
        std::optional<Label> start;
    };

    struct Place {
        std::size_t offset = 0;
        /// The nearest Jump to this place after the fixup in hand; 0 when there is none.
        std::size_t relay = 0;
    };

    Place& placeOf(Label label);

    void writeBlock(const Code& code, bool withRelays);
    void writeRelay(Label target);
    void writeRecord(const Instr& instr);
    void writeData(const Instr& instr);
    void writePushValue(const Param& value);
    void writeFunctionHeader(const FunctionHeader& header);
    void writeTryHeader(const TryHeader& header);
    void writeDistanceTo(InstrKind kind, Label target);

    void resolveBranch(const Fixup& fixup);
    void resolveSize(const Fixup& fixup);

    void writeU8(auto value) { block_.push_back(static_cast<std::uint8_t>(value)); }
    void writeU16(std::size_t value);
    void writeU32(std::uint64_t value);
    void writeString(std::string_view text);
    void patchU16(std::size_t offset, std::size_t value);

    Bytes block_;
    std::vector<Place> places_;
    std::vector<Fixup> fixups_;
};

} // namespace lumetra::ASCompiler
