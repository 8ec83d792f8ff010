// A Windows metafile: its headers and its list of records.
#pragma once

#include "platform/budget.h"
#include "wmf/error.h"
#include "wmf/parser/draw_context.h"

namespace lumetra::libwmfparser {

struct CStreamException : WmfError {
    CStreamException() : WmfError("The metafile is truncated") {}
};

struct CWmfRecordException : WmfError {
    CWmfRecordException() : WmfError("A record's length does not fit the metafile") {}
};

struct PlaceableHeader {
    Box bounds;
    int unitsPerInch = 0;
};

class CWmfFile {
public:
    /// Whether the bytes begin with the placeable key or with a plausible standard header.
    static bool hasSignature(ByteView file);

    /// Keeps a copy of the records, having checked that they fit the file and come to an end.
    void Load(ByteView file);
    void Play(CDrawContext& target) const;

    const std::optional<PlaceableHeader>& placeableHeader() const { return placeableHeader_; }

private:
    std::optional<PlaceableHeader> placeableHeader_;
    Bytes records_; ///< Without the terminating record.
    HeldMemory memory_;
};

} // namespace lumetra::libwmfparser
