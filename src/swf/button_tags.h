// The tags that define buttons.
#pragma once

#include "swf/action.h"
#include "swf/tag.h"

#include <optional>

namespace lumetra::SwfLib {

/// A character shown in some of a button's four states.
struct SwfButtonRecord {
    bool stateUp = false, stateOver = false, stateDown = false, stateHitTest = false;
    CharacterId characterId = 0;
    std::uint16_t depth = 0;
    SwfMatrix matrix;
    SwfColorTransform colorTransform; ///< Only inside DefineButton2.
    std::optional<Bytes> filterList;  ///< As it was read.
    std::optional<std::uint8_t> blendMode;

    void read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

struct SwfButtonRecords : SwfPtrVector<SwfButtonRecord> {
    void read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
};

struct SwfButtonAction {
    std::uint16_t conditions = 0;
    SwfActions actions; ///< A builder ends them with End.
};

struct SwfButtonActions : SwfVector<SwfButtonAction> {
    void read(SwfInputStream& in);
    void write(SwfOutputStream& out) const;
    /// Whether writing gives back `handlers`, the bytes that they were read from.
    bool writesBack(ByteView handlers) const;
};

/// Handlers as they were read, where no records would give them back: a player follows the action offset wherever it
/// points, and each handler's length wherever that leads.
struct SwfButtonHandlerBytes {
    std::uint16_t offset;
    std::size_t recordsEnd; ///< The offset that points right behind the button records as they were read.
    Bytes bytes;            ///< All that follows the button records.

    /// The offset to write where the records end at `writtenEnd`.
    std::int64_t offsetFor(std::size_t writtenEnd) const;
};

struct SwfTagDefineButton final : SwfDefinitionTag {
    SwfButtonRecords records;
    SwfActions actions;

    explicit SwfTagDefineButton(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

struct SwfTagDefineButton2 final : SwfDefinitionTag {
    bool trackAsMenu = false;
    SwfButtonRecords records;
    SwfButtonActions buttonActions;
    std::optional<SwfButtonHandlerBytes> handlersAsRead; ///< In place of `buttonActions`.

    SwfTagDefineButton2() : SwfDefinitionTag(TagCode::DefineButton2) {}
    explicit SwfTagDefineButton2(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;

private:
    void readHandlers(SwfInputStream& in, std::uint16_t offset, std::size_t recordsEnd);
    /// The offset that leads to the handlers, where the records end at `recordsEnd`, counted like it.
    std::int64_t actionOffset(std::size_t recordsEnd) const;
};

struct SwfTagDefineButtonCxform final : SwfTag {
    CharacterId buttonId;
    Bytes colorTransforms; ///< One for each record of the button, as they were read.

    explicit SwfTagDefineButtonCxform(SwfInputStream& in);
    void writeBody(SwfOutputStream& out) const override;
};

} // namespace lumetra::SwfLib
