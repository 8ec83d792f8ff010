#include "outline/glyph_programs.h"

#include "platform/budget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace lumetra {

struct GlyphPrograms::Tables {
    /// Subroutines as FreeType finds them: the numbers that call them are offset by a bias.
    struct Subroutines {
        std::vector<ByteView> programs;
        int bias = 0;

        /// Nothing for a number that FreeType refuses.
        std::optional<ByteView> at(int number) const;
    };

    HeldMemory memory;
    std::vector<ByteView> charStrings;
    Subroutines globals;
    std::vector<Subroutines> locals;       ///< Of each font DICT.
    std::vector<std::uint8_t> fontOfGlyph; ///< For a CID-keyed font.
    /// FreeType remembers the last range of an FDSelect that it found, so where they are out of order the font DICT of
    /// a glyph depends on those loaded before it, and each of them is charged.
    bool fontOfGlyphIsKnown = true;
    std::optional<std::vector<std::uint16_t>> charset;
    /// The first glyph of each string of the standard encoding, as FreeType looks for the parts of an accented
    /// character; nothing without a charset to look in.
    std::optional<std::array<std::optional<unsigned>, 150>> glyphOfStandardString;
    std::vector<std::uint16_t> glyphOfCid; ///< FreeType numbers the glyphs of a bare CID-keyed font by CID.
    bool numberedByCid = false;

    /// Nothing where FreeType would not open the font.
    static std::unique_ptr<Tables> read(FT_Face face, ByteView file);
    /// Those of the table at `table`, whose offsets reach as far as the file; a font without a `head` table is numbered
    /// as a bare one.
    bool readTables(ByteView file, std::size_t table, bool isPure);
    /// Stops counting once past `limit`.
    double steps(unsigned glyph, double limit) const;
};

namespace {

using Subroutines = GlyphPrograms::Tables::Subroutines;

/// What FreeType takes for a step of a program, 17 ns where it only calls, with a margin; each glyph is loaded twice.
constexpr double stepCost = 45;
/// A hint mask makes FreeType place every stem hint again, which takes 160 ns a stem.
constexpr double stepsAStemOfAMask = 9;

/// FreeType's bounds, past which a run of a program ends in an error.
constexpr double maxStepsARun = 20'000'000;
constexpr std::size_t maxCallDepth = 16;
constexpr std::size_t maxOperands = 48;
constexpr int maxHints = 96;
/// A glyph's own program, and those of the two glyphs that an accented character is made of.
constexpr double maxRunsAGlyph = 3;

/// The charstrings that are followed. A CFF table of Type 1 charstrings, which no font has, is charged as much as
/// FreeType could take.
constexpr int type2CharStrings = 2;

bool fits(ByteView bytes, std::size_t at, std::size_t length) {
    return at <= bytes.size() && length <= bytes.size() - at;
}

std::optional<std::uint32_t> bigEndian(ByteView bytes, std::size_t at, std::size_t length) {
    if (!fits(bytes, at, length))
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < length; ++i)
        value = value << 8 | bytes[at + i];
    return value;
}

/// An INDEX: a count, the size of an offset, the offsets, and the data that they point into, counted from 1.
struct CffIndex {
    ByteView table;
    std::size_t offsets = 0;
    std::uint32_t count = 0;
    std::size_t offsetSize = 0;

    std::size_t offset(std::uint32_t i) const { return *bigEndian(table, offsets + i * offsetSize, offsetSize); }
    /// The data begins after it, at offset 1.
    std::size_t dataBase() const { return offsets + (count + 1) * offsetSize - 1; }
    std::size_t end() const { return count ? dataBase() + offset(count) : offsets; }

    /// The entries as FreeType reads charstrings: up to the next offset that is not 0, and within the table.
    std::vector<ByteView> charStrings() const {
        std::vector<ByteView> entries(count);
        std::size_t next = count ? offset(count) : 0;
        for (std::uint32_t i = count; i-- > 0;) {
            const std::size_t start = offset(i);
            const std::size_t stop = std::min(next, table.size() - dataBase());
            if (start != 0 && stop > start)
                entries[i] = table.subspan(dataBase() + start, stop - start);
            if (start != 0)
                next = start;
        }
        return entries;
    }

    /// The entries as FreeType reads subroutines: each offset no lower than the one before, nor past the data.
    std::vector<ByteView> subroutines() const {
        std::vector<ByteView> entries(count);
        const std::size_t dataSize = count ? offset(count) - 1 : 0;
        std::size_t start = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t next = std::clamp(offset(i + 1) - 1, start, dataSize);
            entries[i] = table.subspan(dataBase() + 1 + start, next - start);
            start = next;
        }
        return entries;
    }
};

/// The INDEX at `at`; nothing where FreeType would not open the font.
std::optional<CffIndex> readIndex(ByteView table, std::size_t at) {
    const std::optional<std::uint32_t> count = bigEndian(table, at, 2);
    if (!count)
        return std::nullopt;
    CffIndex index{.table = table, .offsets = at + 2, .count = *count};
    if (*count == 0)
        return index;
    const std::optional<std::uint32_t> offsetSize = bigEndian(table, at + 2, 1);
    if (!offsetSize || *offsetSize < 1 || *offsetSize > 4)
        return std::nullopt;
    index.offsetSize = *offsetSize;
    index.offsets = at + 3;
    const std::optional<std::uint32_t> last = bigEndian(table, index.offsets + *count * *offsetSize, *offsetSize);
    if (!last || *last == 0 || index.dataBase() + *last > table.size())
        return std::nullopt;
    return index;
}

/// DICTs and charstrings write a number of one or two bytes alike: a first byte from 32 to 254, and from 247 on a
/// second one.
constexpr std::uint8_t firstShortNumber = 32, firstTwoByteNumber = 247, lastShortNumber = 254;

int shortNumber(std::uint8_t byte, std::uint32_t next) {
    if (byte < firstTwoByteNumber)
        return byte - 139;
    const bool positive = byte <= 250;
    const int magnitude = (byte - (positive ? 247 : 251)) * 256 + static_cast<int>(next) + 108;
    return positive ? magnitude : -magnitude;
}

/// The operands of each operator of a DICT, the last where one is given twice. An escaped operator is 1200 and up.
using Dict = std::map<int, std::vector<double>>;

constexpr int escapedOperators = 1200;
enum class DictKey { Charset = 15, CharStrings = 17, Private = 18, Subrs = 19 };
enum class EscapedDictKey { CharstringType = 6, Ros = 30, FdArray = 36, FdSelect = 37 };

/// DICTs are read as FreeType reads them: 27 is a number, 255 a number whose length and value FreeType reads apart
/// from each other, which is nothing to follow, and a real number counts by its value, which is not read here.
constexpr std::uint8_t reservedNumber = 27;
constexpr double unreadValue = NAN;

/// Nothing for a DICT that is not followed.
std::optional<Dict> readDict(ByteView dict) {
    Dict entries;
    std::vector<double> operands;
    for (std::size_t at = 0; at < dict.size();) {
        const std::uint8_t byte = dict[at++];
        const auto number = [&](std::size_t length) {
            const std::optional<std::uint32_t> value = bigEndian(dict, at, length);
            at += length;
            return value ? *value : 0;
        };
        if (byte >= firstShortNumber && byte <= lastShortNumber) {
            operands.push_back(shortNumber(byte, byte >= firstTwoByteNumber ? number(1) : 0));
        } else if (byte == reservedNumber) {
            operands.push_back(shortNumber(byte, 0));
        } else if (byte == 28) {
            operands.push_back(static_cast<std::int16_t>(number(2)));
        } else if (byte == 29) {
            operands.push_back(static_cast<std::int32_t>(number(4)));
        } else if (byte == 30) {
            // Nibbles up to one of 15.
            while (at < dict.size() && (dict[at] & 0x0F) != 0x0F && (dict[at] & 0xF0) != 0xF0)
                ++at;
            ++at;
            operands.push_back(unreadValue);
        } else if (byte == 255) {
            return std::nullopt;
        } else {
            const int key = byte == 12 ? escapedOperators + static_cast<int>(number(1)) : byte;
            entries[key] = std::exchange(operands, {});
        }
    }
    return entries;
}

/// A value that the count needs, which a real number leaves unknown.
struct Operand {
    std::optional<double> value;
    bool isKnown = true;
};

Operand operand(const Dict& dict, int key, std::size_t index = 0) {
    const auto entry = dict.find(key);
    if (entry == dict.end() || entry->second.size() <= index)
        return {};
    const double value = entry->second[index];
    return {.value = std::isnan(value) ? std::nullopt : std::optional(value), .isKnown = !std::isnan(value)};
}

int keyOf(DictKey key) {
    return static_cast<int>(key);
}

int keyOf(EscapedDictKey key) {
    return escapedOperators + static_cast<int>(key);
}

/// Where FreeType finds what an offset of the table points to: it adds the offset, however negative, to the
/// table's place in the file. Nothing past the file, where it fails to open the font.
std::optional<std::size_t> placeOf(ByteView file, std::size_t table, double offset) {
    const double place = static_cast<double>(table) + offset;
    if (place < 0 || place > static_cast<double>(file.size()))
        return std::nullopt;
    return static_cast<std::size_t>(place);
}

/// How FreeType offsets the numbers of subroutines, by their count.
int biasOf(std::size_t count) {
    return count < 1240 ? 107 : count < 33900 ? 1131 : 32768;
}

Subroutines subroutinesOf(const CffIndex& index) {
    return {.programs = index.subroutines(), .bias = biasOf(index.count)};
}

/// The local subroutines that the Private DICT of a font DICT names; none without them, and nothing where they cannot
/// be followed.
std::optional<Subroutines> localSubroutines(ByteView file, std::size_t table, const Dict& font) {
    const Operand size = operand(font, keyOf(DictKey::Private), 0);
    const Operand at = operand(font, keyOf(DictKey::Private), 1);
    if (!size.isKnown || !at.isKnown)
        return std::nullopt;
    if (!size.value || !at.value || *size.value == 0 || *at.value == 0)
        return Subroutines{};
    const std::optional<std::size_t> privateAt = placeOf(file, table, *at.value);
    if (*size.value < 0 || *at.value < 0 || !privateAt || !fits(file, *privateAt, *size.value))
        return std::nullopt;
    const std::optional<Dict> privateDict = readDict(file.subspan(*privateAt, *size.value));
    if (!privateDict)
        return std::nullopt;
    // The offset of the subroutines counts from the Private DICT, and FreeType takes a negative one too.
    const Operand subrs = operand(*privateDict, keyOf(DictKey::Subrs));
    if (!subrs.isKnown)
        return std::nullopt;
    if (!subrs.value || *subrs.value == 0)
        return Subroutines{};
    const std::optional<std::size_t> subrsAt = placeOf(file, *privateAt, *subrs.value);
    const std::optional<CffIndex> index = subrsAt ? readIndex(file, *subrsAt) : std::nullopt;
    if (!index)
        return std::nullopt;
    return subroutinesOf(*index);
}

/// The standard strings of the standard encoding: each run of codes names a run of strings, and other codes name 0.
struct EncodingRun {
    int first, last, string;
};
constexpr EncodingRun standardEncoding[] = {
    {32, 126, 1},    {161, 175, 96},  {177, 180, 111}, {182, 189, 115}, {191, 191, 123},
    {193, 200, 124}, {202, 203, 132}, {205, 208, 134}, {225, 225, 138}, {227, 227, 139},
    {232, 235, 140}, {241, 241, 144}, {245, 245, 145}, {248, 251, 146},
};

int standardString(int code) {
    for (const EncodingRun& run : standardEncoding) {
        if (code >= run.first && code <= run.last)
            return run.string + code - run.first;
    }
    return 0;
}

/// The string (or for a CID-keyed font the CID) of each glyph; nothing for the predefined charsets of expert fonts,
/// which no accented character is looked for in.
std::optional<std::vector<std::uint16_t>> charsetOf(ByteView file, std::optional<std::size_t> at, std::size_t glyphs) {
    enum PredefinedCharset { IsoAdobe, Expert, ExpertSubset };
    std::vector<std::uint16_t> strings(glyphs);
    if (at == IsoAdobe) {
        for (std::size_t i = 0; i < glyphs; ++i)
            strings[i] = static_cast<std::uint16_t>(i);
        return strings;
    }
    if (!at || at == Expert || at == ExpertSubset)
        return std::nullopt;
    const std::optional<std::uint32_t> format = bigEndian(file, (*at)++, 1);
    if (!format || *format > 2)
        return std::nullopt;
    constexpr std::uint32_t lastString = 0xFFFF;
    for (std::size_t glyph = 1; glyph < glyphs;) {
        const std::optional<std::uint32_t> first = bigEndian(file, *at, 2);
        const std::size_t runLength = *format == 0 ? 0 : *format;
        const std::optional<std::uint32_t> more = runLength ? bigEndian(file, *at + 2, runLength) : 0;
        if (!first || !more)
            return std::nullopt;
        *at += 2 + runLength;
        // FreeType cuts a range short at the last string rather than let it wrap around.
        const std::uint32_t length = std::min(*more, lastString - *first);
        for (std::uint32_t i = 0; glyph < glyphs && i <= length; ++i)
            strings[glyph++] = static_cast<std::uint16_t>(*first + i);
    }
    return strings;
}

/// The font DICT of each glyph of a CID-keyed font, or nothing for a format that FreeType refuses. Sets `isKnown` to
/// false where that depends on the glyphs loaded before.
std::optional<std::vector<std::uint8_t>> fontsOfGlyphs(ByteView file, std::size_t at, std::size_t glyphs,
                                                       bool& isKnown) {
    const std::optional<std::uint32_t> format = bigEndian(file, at, 1);
    isKnown = true;
    if (format == 0u) {
        if (!fits(file, at + 1, glyphs))
            return std::nullopt;
        const ByteView fonts = file.subspan(at + 1, glyphs);
        return std::vector<std::uint8_t>(fonts.begin(), fonts.end());
    }
    const std::optional<std::uint32_t> ranges = bigEndian(file, at + 1, 2);
    if (format != 3u || !ranges || !fits(file, at + 3, 3 * *ranges + 2))
        return std::nullopt;
    std::vector<std::uint8_t> fonts(glyphs);
    // A glyph belongs to the first range that ends after it, as FreeType looks them up, unless it is before them all.
    std::size_t covered = *bigEndian(file, at + 3, 2);
    for (std::uint32_t i = 0; i < *ranges; ++i) {
        const std::size_t range = at + 5 + 3 * i;
        const std::size_t limit = *bigEndian(file, range + 1, 2);
        isKnown = isKnown && limit >= covered;
        for (const std::size_t end = std::min(limit, glyphs); covered < end; ++covered)
            fonts[covered] = file[range];
        covered = std::max(covered, limit);
    }
    return fonts;
}

/// Where the table of an OpenType font begins in its file, as FreeType finds it: the first of its tag that is not
/// empty and lies within the file, in the directory of the first font of a collection.
std::optional<std::size_t> tableOffset(ByteView file, std::uint32_t tag, FT_ULong length) {
    constexpr std::uint32_t collection = 0x74746366; // 'ttcf'
    const std::optional<std::uint32_t> directory =
        bigEndian(file, 0, 4) == collection ? bigEndian(file, 12, 4) : std::optional<std::uint32_t>(0);
    const std::optional<std::uint32_t> tables = directory ? bigEndian(file, *directory + 4, 2) : std::nullopt;
    if (!tables)
        return std::nullopt;
    for (std::uint32_t i = 0; i < *tables; ++i) {
        const std::size_t record = *directory + 12 + 16 * i;
        const std::optional<std::uint32_t> offset = bigEndian(file, record + 8, 4);
        const std::optional<std::uint32_t> size = bigEndian(file, record + 12, 4);
        if (!offset || !size)
            return std::nullopt;
        if (bigEndian(file, record, 4) == tag && *size != 0 && fits(file, *offset, *size))
            return *size == length ? std::optional<std::size_t>(*offset) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<GlyphPrograms::Tables> GlyphPrograms::Tables::read(FT_Face face, ByteView file) {
    auto tables = std::make_unique<Tables>();
    if (!FT_IS_SFNT(face))
        return tables->readTables(file, 0, true) ? std::move(tables) : nullptr;
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_CFF, 0, nullptr, &length) != 0)
        return nullptr;
    const std::optional<std::size_t> at = tableOffset(file, TTAG_CFF, length);
    // FreeType takes a font without a `head` table for a bare CFF font in a wrapper.
    FT_ULong headLength = 0;
    const bool isPure = FT_Load_Sfnt_Table(face, TTAG_head, 0, nullptr, &headLength) != 0;
    return at && tables->readTables(file, *at, isPure) ? std::move(tables) : nullptr;
}

bool GlyphPrograms::Tables::readTables(ByteView file, std::size_t table, bool isPure) {
    const std::optional<std::uint32_t> headerSize = bigEndian(file, table + 2, 1);
    if (!headerSize)
        return false;
    const std::optional<CffIndex> names = readIndex(file, table + *headerSize);
    const std::optional<CffIndex> tops = names ? readIndex(file, names->end()) : std::nullopt;
    const std::optional<CffIndex> strings = tops && tops->count ? readIndex(file, tops->end()) : std::nullopt;
    const std::optional<CffIndex> globalIndex = strings ? readIndex(file, strings->end()) : std::nullopt;
    if (!globalIndex)
        return false;
    const std::optional<Dict> top = readDict(tops->charStrings()[0]);
    if (!top)
        return false;
    const auto placeOfOperand = [&](const Operand& offset) -> std::optional<std::size_t> {
        return offset.value ? placeOf(file, table, *offset.value) : std::nullopt;
    };
    const Operand charStringsAt = operand(*top, keyOf(DictKey::CharStrings));
    const Operand charsetAt = operand(*top, keyOf(DictKey::Charset));
    const Operand type = operand(*top, keyOf(EscapedDictKey::CharstringType));
    const Operand registry = operand(*top, keyOf(EscapedDictKey::Ros));
    if (!charStringsAt.isKnown || !charsetAt.isKnown || !type.isKnown || !registry.isKnown)
        return false;
    const std::optional<std::size_t> charStringsPlace = placeOfOperand(charStringsAt);
    const std::optional<CffIndex> charStringIndex =
        charStringsPlace ? readIndex(file, *charStringsPlace) : std::nullopt;
    if (!charStringIndex || type.value.value_or(2) != type2CharStrings)
        return false;

    const std::size_t glyphs = charStringIndex->count;
    memory.addRecords<ByteView>(glyphs + globalIndex->count);
    charStrings = charStringIndex->charStrings();
    globals = subroutinesOf(*globalIndex);
    // The three predefined charsets are numbered, and any other number is an offset.
    const double charsetNumber = charsetAt.value.value_or(0);
    charset =
        charsetOf(file,
                  charsetNumber >= 0 && charsetNumber <= 2 ? std::optional(static_cast<std::size_t>(charsetNumber))
                                                           : placeOfOperand(charsetAt),
                  glyphs);
    if (charset) {
        glyphOfStandardString.emplace();
        for (unsigned glyph = glyphs; glyph-- > 0;) {
            if (const std::uint16_t string = (*charset)[glyph]; string < glyphOfStandardString->size())
                (*glyphOfStandardString)[string] = glyph;
        }
    }

    // A registry of 65535 is what FreeType takes for none.
    constexpr double noRegistry = 0xFFFF;
    if (!registry.value || *registry.value == noRegistry) {
        std::optional<Subroutines> own = localSubroutines(file, table, *top);
        if (!own)
            return false;
        memory.addRecords<ByteView>(own->programs.size());
        locals.push_back(std::move(*own));
        return true;
    }

    // FreeType holds no more font DICTs than a byte of an FDSelect can choose, and fails otherwise in ways that are
    // not followed.
    constexpr std::uint32_t maxFonts = 256;
    const Operand fdArray = operand(*top, keyOf(EscapedDictKey::FdArray));
    const Operand fdSelect = operand(*top, keyOf(EscapedDictKey::FdSelect));
    const std::optional<std::size_t> fontsAt = placeOfOperand(fdArray);
    const std::optional<CffIndex> fonts = fontsAt ? readIndex(file, *fontsAt) : std::nullopt;
    if (fonts && fonts->count > maxFonts)
        return false;
    const std::optional<std::size_t> selectAt = placeOfOperand(fdSelect);
    std::optional<std::vector<std::uint8_t>> selected =
        selectAt ? fontsOfGlyphs(file, *selectAt, glyphs, fontOfGlyphIsKnown) : std::nullopt;
    if (!fdArray.isKnown || !fdSelect.isKnown || !fonts || !selected)
        return false;
    for (const ByteView font : fonts->charStrings()) {
        const std::optional<Dict> fontDict = readDict(font);
        std::optional<Subroutines> own = fontDict ? localSubroutines(file, table, *fontDict) : std::nullopt;
        if (!own)
            return false;
        memory.addRecords<ByteView>(own->programs.size());
        locals.push_back(std::move(*own));
    }
    fontOfGlyph = std::move(*selected);
    numberedByCid = isPure && !charStrings.empty();
    if (numberedByCid) {
        // The glyphs of an expert charset would be numbered otherwise.
        if (!charset)
            return false;
        glyphOfCid.resize(*std::ranges::max_element(*charset) + 1);
        memory.add(sizeof(std::uint16_t) * glyphOfCid.size());
        // The first glyph of a CID listed twice is the one that FreeType loads.
        for (std::size_t glyph = glyphs; glyph-- > 0;)
            glyphOfCid[(*charset)[glyph]] = static_cast<std::uint16_t>(glyph);
    }
    return true;
}
namespace {

/// The one-byte operators of a charstring.
enum class Operator : std::uint8_t {
    HStem = 1,
    VStem = 3,
    VMoveTo = 4,
    RLineTo = 5,
    HLineTo = 6,
    VLineTo = 7,
    RRCurveTo = 8,
    CallSubr = 10,
    Return = 11,
    Escape = 12,
    EndChar = 14,
    HStemHm = 18,
    HintMask = 19,
    CntrMask = 20,
    RMoveTo = 21,
    HMoveTo = 22,
    VStemHm = 23,
    RCurveLine = 24,
    RLineCurve = 25,
    VVCurveTo = 26,
    HHCurveTo = 27,
    ShortInt = 28,
    CallGSubr = 29,
    VHCurveTo = 30,
    HVCurveTo = 31,
    Fixed = 255,
};

/// The escaped operators that work on the operands and leave them there, with how many each takes and puts. What they
/// put is nothing that a call can use: FreeType calls only with integers that a charstring gives as they are.
/// A square root takes FreeType ten steps' time.
struct StackOperator {
    std::uint8_t code;
    int takes, puts;
    double steps = 1;
};
constexpr StackOperator stackOperators[] = {
    {3, 2, 1},  {4, 2, 1},      {5, 1, 1},  {9, 1, 1},  {10, 2, 1}, {11, 2, 1}, {12, 2, 1},
    {14, 1, 1}, {15, 2, 1},     {18, 1, 0}, {20, 2, 0}, {21, 1, 1}, {22, 4, 1}, {23, 0, 1},
    {24, 2, 1}, {26, 1, 1, 10}, {27, 1, 2}, {28, 2, 2}, {29, 1, 1}, {30, 2, 0},
};
/// Escaped operators that draw: the flexes.
constexpr std::uint8_t firstFlex = 34, lastFlex = 37;
/// Those of Type 1 programs, which FreeType skips in a CFF one and leaves the operands to the next operator.
constexpr std::uint8_t callOtherSubr = 16, pop = 17;

/// The operand stack as far as it is known: the values above a bottom whose depth is lost once an operator has taken
/// or put some that the count does not follow.
class Operands {
public:
    void clear() {
        top_.clear();
        exact_ = true;
    }
    std::optional<std::size_t> size() const { return exact_ ? std::optional(top_.size()) : std::nullopt; }
    /// False where FreeType fails: the stack is full.
    bool push(std::optional<int> value) {
        if (top_.size() == maxOperands)
            return false;
        top_.push_back(value);
        return true;
    }
    /// False where FreeType fails: the stack is empty.
    bool pop(std::optional<int>& value) {
        value.reset();
        if (top_.empty())
            return !exact_;
        value = top_.back();
        top_.pop_back();
        return true;
    }
    /// After an operator whose effect on the depth is not followed exactly.
    void loseDepth(int puts) {
        top_.clear();
        exact_ = false;
        top_.resize(puts);
    }

private:
    std::vector<std::optional<int>> top_;
    bool exact_ = true;
};

/// Whether FreeType still takes stem hints: until a hint mask is read or the first move builds one.
enum class HintMask { Open, Fixed, Unknown };

/// Counts the steps of FreeType's interpreter through a glyph's program, following its calls.
class ProgramRun {
public:
    ProgramRun(const GlyphPrograms::Tables& tables, const Subroutines& locals, double limit)
        : tables_(tables), locals_(locals), limit_(limit) {}

    void run(ByteView charString, bool inAccentedCharacter);

    double steps = 0;
    /// The program went where the count cannot follow it.
    bool lost = false;

private:
    struct Place {
        ByteView program;
        std::size_t at = 0;
    };

    bool step(std::array<Place, maxCallDepth + 1>& calls, std::size_t& depth, bool inAccentedCharacter);
    bool call(std::array<Place, maxCallDepth + 1>& calls, std::size_t& depth, const Subroutines& subroutines);
    bool addStems();
    bool readMask(Place& place, Operator op);
    bool move();
    bool escaped(Place& place);
    bool endChar(bool inAccentedCharacter);
    std::optional<unsigned> glyphOfCode(int code);

    const GlyphPrograms::Tables& tables_;
    const Subroutines& locals_;
    double limit_;

    Operands operands_;
    std::optional<int> stems_;
    HintMask mask_ = HintMask::Open;
};

void ProgramRun::run(ByteView charString, bool inAccentedCharacter) {
    std::array<Place, maxCallDepth + 1> calls;
    calls[0] = {charString};
    std::size_t depth = 0;
    operands_.clear();
    stems_ = 0;
    mask_ = HintMask::Open;
    for (double runSteps = 1; !lost && runSteps < maxStepsARun && steps <= limit_; ++runSteps) {
        ++steps;
        if (!step(calls, depth, inAccentedCharacter))
            return;
    }
}

/// False once the run has ended.
bool ProgramRun::step(std::array<Place, maxCallDepth + 1>& calls, std::size_t& depth, bool inAccentedCharacter) {
    Place& place = calls[depth];
    if (place.at >= place.program.size()) {
        if (depth == 0)
            return endChar(inAccentedCharacter);
        --depth;
        return true;
    }
    const std::uint8_t byte = place.program[place.at++];
    const auto number = [&](std::size_t length) {
        const std::optional<std::uint32_t> value = bigEndian(place.program, place.at, length);
        place.at += length;
        return value;
    };
    if (byte >= firstShortNumber && byte <= lastShortNumber) {
        const std::optional<std::uint32_t> next =
            byte >= firstTwoByteNumber ? number(1) : std::optional<std::uint32_t>(0);
        if (!next)
            return false;
        return operands_.push(shortNumber(byte, *next));
    }
    switch (static_cast<Operator>(byte)) {
    case Operator::Fixed: return number(4) && operands_.push(std::nullopt);
    case Operator::ShortInt: {
        const std::optional<std::uint32_t> value = number(2);
        return value && operands_.push(static_cast<std::int16_t>(*value));
    }
    case Operator::CallSubr: return call(calls, depth, locals_);
    case Operator::CallGSubr: return call(calls, depth, tables_.globals);
    case Operator::Return:
        if (depth == 0)
            return false;
        --depth;
        return true;
    case Operator::EndChar: return endChar(inAccentedCharacter);
    case Operator::HStem:
    case Operator::VStem:
    case Operator::HStemHm:
    case Operator::VStemHm: return addStems();
    case Operator::HintMask:
    case Operator::CntrMask: return readMask(place, static_cast<Operator>(byte));
    case Operator::RMoveTo:
    case Operator::HMoveTo:
    case Operator::VMoveTo: return move();
    case Operator::RLineTo:
    case Operator::HLineTo:
    case Operator::VLineTo:
    case Operator::RRCurveTo:
    case Operator::RCurveLine:
    case Operator::RLineCurve:
    case Operator::VVCurveTo:
    case Operator::HHCurveTo:
    case Operator::VHCurveTo:
    case Operator::HVCurveTo:
        // Drawing before the first move may build the hint mask or not.
        if (mask_ == HintMask::Open)
            mask_ = HintMask::Unknown;
        operands_.clear();
        return true;
    case Operator::Escape: return escaped(place);
    default:
        // Reserved, and ignored like the operators of other formats.
        operands_.clear();
        return true;
    }
}

bool ProgramRun::call(std::array<Place, maxCallDepth + 1>& calls, std::size_t& depth, const Subroutines& subroutines) {
    std::optional<int> number;
    if (depth == maxCallDepth || !operands_.pop(number))
        return false;
    if (!number) {
        lost = true;
        return false;
    }
    const std::optional<ByteView> program = subroutines.at(*number);
    if (!program)
        return false;
    calls[++depth] = {*program};
    return true;
}

bool ProgramRun::addStems() {
    const std::optional<std::size_t> operands = operands_.size();
    if (!operands || (mask_ == HintMask::Unknown && *operands > 1))
        stems_.reset();
    else if (mask_ == HintMask::Open && stems_)
        *stems_ += static_cast<int>(*operands / 2);
    operands_.clear();
    return true;
}

bool ProgramRun::readMask(Place& place, Operator op) {
    const std::optional<std::size_t> operands = operands_.size();
    // With a mask in place, operands make FreeType skip the operator and run the mask's bytes as a program.
    if (mask_ != HintMask::Open && (!operands || *operands > 1)) {
        if (mask_ == HintMask::Unknown || !operands) {
            lost = true;
            return false;
        }
        operands_.clear();
        return true;
    }
    addStems();
    if (!stems_) {
        lost = true;
        return false;
    }
    if (*stems_ > maxHints)
        return false;
    steps += stepsAStemOfAMask * *stems_;
    place.at += (*stems_ + 7) / 8;
    if (op == Operator::HintMask)
        mask_ = HintMask::Fixed;
    return place.at <= place.program.size();
}

bool ProgramRun::move() {
    operands_.clear();
    if (mask_ != HintMask::Open)
        return true;
    // The first move makes every hint active.
    if (!stems_) {
        mask_ = HintMask::Unknown;
        return true;
    }
    mask_ = HintMask::Fixed;
    return *stems_ <= maxHints;
}

bool ProgramRun::escaped(Place& place) {
    if (place.at >= place.program.size())
        return false;
    const std::uint8_t code = place.program[place.at++];
    if (code == callOtherSubr || code == pop)
        return true;
    const auto* stackOperator = std::ranges::find(stackOperators, code, &StackOperator::code);
    if (stackOperator == std::end(stackOperators)) {
        if (code >= firstFlex && code <= lastFlex && mask_ == HintMask::Open)
            mask_ = HintMask::Unknown;
        operands_.clear();
        return true;
    }
    std::optional<int> value;
    for (int i = 0; i < stackOperator->takes; ++i) {
        if (!operands_.pop(value))
            return false;
    }
    operands_.loseDepth(stackOperator->puts);
    steps += stackOperator->steps - 1;
    return true;
}

/// Ends the run; with operands left, it is an accented character made of two other glyphs.
bool ProgramRun::endChar(bool inAccentedCharacter) {
    const std::optional<std::size_t> operands = operands_.size();
    if (!operands) {
        lost = true;
        return false;
    }
    if (*operands <= 1)
        return false;
    std::optional<int> accent, base;
    operands_.pop(accent);
    operands_.pop(base);
    if (inAccentedCharacter || *operands < 4)
        return false;
    if (!accent || !base) {
        lost = true;
        return false;
    }
    for (const int code : {*accent, *base}) {
        const std::optional<unsigned> glyph = glyphOfCode(code);
        if (!glyph)
            return false;
        run(tables_.charStrings[*glyph], true);
        if (lost)
            return false;
    }
    return false;
}

/// The glyph of a code of the standard encoding, as FreeType finds it: the first of that string.
std::optional<unsigned> ProgramRun::glyphOfCode(int code) {
    if (code < 0 || code > 255)
        return std::nullopt;
    if (!tables_.glyphOfStandardString) {
        lost = true;
        return std::nullopt;
    }
    return (*tables_.glyphOfStandardString)[standardString(code)];
}

} // namespace

std::optional<ByteView> GlyphPrograms::Tables::Subroutines::at(int number) const {
    const long index = static_cast<long>(number) + bias;
    if (index < 0 || index >= std::ssize(programs))
        return std::nullopt;
    return programs[index];
}

double GlyphPrograms::Tables::steps(unsigned glyph, double limit) const {
    if (numberedByCid && glyph != 0)
        glyph = glyph < glyphOfCid.size() && glyphOfCid[glyph] != 0 ? glyphOfCid[glyph] : charStrings.size();
    if (glyph >= charStrings.size())
        return 0;
    const auto stepsWith = [&](const Subroutines& subroutines, double left) {
        ProgramRun run(*this, subroutines, left);
        run.run(charStrings[glyph], false);
        return run.lost ? maxRunsAGlyph * maxStepsARun : run.steps;
    };
    if (!fontOfGlyphIsKnown) {
        double steps = 0;
        for (std::size_t font = 0; font < locals.size() && steps <= limit; ++font)
            steps += stepsWith(locals[font], limit - steps);
        return steps;
    }
    const std::size_t font = fontOfGlyph.empty() ? 0 : fontOfGlyph[glyph];
    return font < locals.size() ? stepsWith(locals[font], limit) : 0;
}

GlyphPrograms GlyphPrograms::of(FT_Face face, ByteView file) {
    GlyphPrograms programs;
    // FreeType reads CFF2 tables in OpenType fonts as the same format, and they are all that such a font has.
    FT_ULong length = 0;
    programs.isCff_ = std::string_view(FT_Get_Font_Format(face)) == "CFF" &&
                      (!FT_IS_SFNT(face) || FT_Load_Sfnt_Table(face, TTAG_CFF, 0, nullptr, &length) == 0);
    if (programs.isCff_)
        programs.tables_ = Tables::read(face, file);
    return programs;
}

GlyphPrograms::GlyphPrograms() = default;
GlyphPrograms::GlyphPrograms(GlyphPrograms&&) noexcept = default;
GlyphPrograms& GlyphPrograms::operator=(GlyphPrograms&&) noexcept = default;
GlyphPrograms::~GlyphPrograms() = default;

void GlyphPrograms::charge(unsigned glyph) const {
    if (!isCff_)
        return;
    const double steps = tables_ ? tables_->steps(glyph, budget.work / stepCost) : maxRunsAGlyph * maxStepsARun;
    spendWork(stepCost * steps);
}

} // namespace lumetra
