/*
 * Checks and stores a metafile's record list, then plays it into a draw context. Loading walks the
 * list with takeRecord up to the terminating record and copies just the bytes before it. Playing
 * walks that copy with the same function until nothing is left, so it finds nothing to draw before
 * a successful Load.
 */
#include "wmf/parser/wmf_file.h"

#include "wmf/parser/records.h"

namespace lumetra::libwmfparser {
namespace {

constexpr std::uint32_t placeableKey = 0x9AC6CDD7;
constexpr std::size_t placeableHeaderWords = 11;
constexpr std::size_t standardHeaderWords = 9;
constexpr std::size_t recordHeadWords = 3;

enum class Storage : std::uint16_t { Memory = 1, Disk = 2 };

struct Record {
    RecordCode code;
    Words parameters;
};

/// Takes the record off the front of `rest`.
Record takeRecord(ByteView& rest) {
    const Words words(rest);
    if (words.size() < recordHeadWords)
        throw CStreamException();
    // The length counts words and includes the 3-word head. A length of 0 would leave `rest` in
    // place, and the loop in Load would not end.
    const std::size_t size = words.u32(0);
    if (size < recordHeadWords || size > words.size())
        throw CWmfRecordException();
    const Words record(rest.first(size * Words::wordSize));
    rest = words.bytesFrom(size);
    return {RecordCode{record.u16(2)}, Words(record.bytesFrom(recordHeadWords))};
}

} // namespace

bool CWmfFile::hasSignature(ByteView file) {
    const Words header(file);
    const Storage storage{header.u16(0)};
    return header.u32(0) == placeableKey ||
           ((storage == Storage::Memory || storage == Storage::Disk) && header.u16(1) == standardHeaderWords);
}

void CWmfFile::Load(ByteView file) {
    *this = {};
    const Words header(file);
    const bool placeable = header.u32(0) == placeableKey;
    // Records start at word 9, or at word 20 behind a placeable header.
    const ByteView records = header.bytesFrom(standardHeaderWords + (placeable ? placeableHeaderWords : 0));

    ByteView rest = records;
    std::size_t length = 0;
    // `length` is updated after each record but the terminator, which so stays out of the copy. A
    // list without one runs out of words, and takeRecord throws.
    while (takeRecord(rest).code != RecordCode::EndOfFile)
        length = records.size() - rest.size();

    memory_.add(length);
    records_ = toBytes(records.first(length));
    if (placeable)
        placeableHeader_ = {.bounds = header.box(3), .unitsPerInch = header.u16(7)};
}

void CWmfFile::Play(CDrawContext& target) const {
    constexpr double byteCost = 20;
    spendWork(byteCost * records_.size());
    for (ByteView rest = records_; !rest.empty();) {
        const Record record = takeRecord(rest);
        playRecord(record.code, record.parameters, target);
    }
}

} // namespace lumetra::libwmfparser
