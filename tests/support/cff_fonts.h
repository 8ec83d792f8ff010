// CFF fonts made from their glyphs' programs, bare or in an OpenType wrapper, each part where a test wants it.
#pragma once

#include "support/sound_files.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumetra::cff {

inline Bytes bigEndian(std::uint32_t value, int length) {
    Bytes bytes;
    for (int i = length; i-- > 0;)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return bytes;
}

/// An INDEX whose offsets take `offsetSize` bytes.
inline Bytes index(const std::vector<Bytes>& entries, int offsetSize = 4) {
    if (entries.empty())
        return {0, 0};
    Bytes index =
        joined({bigEndian(static_cast<std::uint32_t>(entries.size()), 2), {static_cast<std::uint8_t>(offsetSize)}});
    std::uint32_t offset = 1;
    for (const Bytes& entry : entries) {
        append(index, bigEndian(offset, offsetSize));
        offset += static_cast<std::uint32_t>(entry.size());
    }
    append(index, bigEndian(offset, offsetSize));
    for (const Bytes& entry : entries)
        append(index, entry);
    return index;
}

/// An integer of a DICT in five bytes, so that no DICT changes its size with the offsets in it.
inline Bytes dictNumber(int value) {
    return joined({{29}, bigEndian(static_cast<std::uint32_t>(value), 4)});
}

/// A number of a charstring, which is one step.
inline Bytes number(int value) {
    return joined({{28}, bigEndian(static_cast<std::uint32_t>(value), 2)});
}

inline Bytes repeated(const Bytes& part, int times) {
    Bytes whole;
    for (int i = 0; i < times; ++i)
        append(whole, part);
    return whole;
}

const Bytes rmoveto = {21}, rlineto = {5}, hstem = {1}, hintmask = {19}, callsubr = {10}, callgsubr = {29},
            returns = {11}, endchar = {14};

/// How FreeType offsets the numbers of a few subroutines.
constexpr int smallBias = 107;

/// Draws `lines` lines in `3 * lines + 1` steps, and returns.
inline Bytes drawing(int lines) {
    return joined({repeated(joined({number(1), number(1), rlineto}), lines), returns});
}

/// A glyph that moves and then runs `program`: three steps before it.
inline Bytes glyphThat(const Bytes& program) {
    return joined({number(0), number(0), rmoveto, program, endchar});
}

struct Font {
    std::vector<Bytes> glyphs = {{14}};
    std::vector<Bytes> globals;
    /// Of the Private DICT of the top DICT, which a CID-keyed font has only with them.
    std::vector<Bytes> locals;
    /// Of each font DICT of a CID-keyed font, which the font is with any.
    std::vector<std::vector<Bytes>> fontLocals;
    Bytes registry = dictNumber(0);
    /// The charset: the string or CID of each glyph from the second, in ranges of one.
    std::vector<std::uint16_t> names;
    /// Those of the String INDEX, which are numbered from 391.
    std::vector<std::string> strings;
    Bytes charset;                         ///< In place of `names`, from its format on.
    Bytes fdSelect;                        ///< The default gives each glyph the first font DICT.
    Bytes topStart;                        ///< Operands or entries before the others of the top DICT.
    Bytes privateStart;                    ///< Before those of each Private DICT.
    Bytes subrsEnd;                        ///< After the offset of the subroutines, before its operator.
    bool subroutinesBeforePrivate = false; ///< Then their offset is negative.
    bool charStringsLast = false;
};

/// The font as a bare CFF table.
inline Bytes bare(const Font& font) {
    const bool cidKeyed = !font.fontLocals.empty();
    std::vector<std::uint16_t> names = font.names;
    for (std::size_t glyph = names.size() + 1; glyph < font.glyphs.size(); ++glyph)
        names.push_back(static_cast<std::uint16_t>(glyph));
    Bytes charset = font.charset;
    if (charset.empty()) {
        charset = {0};
        for (std::size_t glyph = 1; glyph < font.glyphs.size(); ++glyph)
            append(charset, bigEndian(names[glyph - 1], 2));
    }
    Bytes fdSelect = font.fdSelect;
    if (fdSelect.empty())
        fdSelect = Bytes(font.glyphs.size() + 1);

    // Each Private DICT with its subroutines, the offset of both from where they begin.
    struct Private {
        Bytes bytes;
        std::size_t dictAt, size;
    };
    const auto privateOf = [&](const std::vector<Bytes>& locals) {
        const Bytes subroutines = locals.empty() ? Bytes{} : index(locals);
        const Bytes fixedPart = joined({font.privateStart, dictNumber(0), {20}});
        const std::size_t dictSize = fixedPart.size() + (locals.empty() ? 0 : 6 + font.subrsEnd.size());
        const int subrsOffset =
            font.subroutinesBeforePrivate ? -static_cast<int>(subroutines.size()) : static_cast<int>(dictSize);
        const Bytes dict =
            joined({fixedPart, locals.empty() ? Bytes{} : joined({dictNumber(subrsOffset), font.subrsEnd, {19}})});
        return font.subroutinesBeforePrivate ? Private{joined({subroutines, dict}), subroutines.size(), dict.size()}
                                             : Private{joined({dict, subroutines}), 0, dict.size()};
    };
    const bool topPrivate = !cidKeyed || !font.locals.empty();
    std::vector<Private> privates;
    if (topPrivate)
        privates.push_back(privateOf(font.locals));
    for (const std::vector<Bytes>& locals : font.fontLocals)
        privates.push_back(privateOf(locals));

    const Bytes header = joined({{1, 0, 4, 4}, index({toBytes(asBytes("T"))})});
    std::vector<Bytes> strings;
    for (const std::string& string : font.strings)
        strings.push_back(toBytes(asBytes(string)));
    const Bytes rest = joined({index(strings), index(font.globals)});
    const Bytes charStrings = index(font.glyphs);
    const auto privateEntry = [](const Private& p, std::size_t at) {
        return joined({dictNumber(static_cast<int>(p.size)), dictNumber(static_cast<int>(at + p.dictAt)), {18}});
    };
    // Where each part begins, and the parts in their order; the sizes do not change with the offsets.
    struct Places {
        std::size_t charset = 0, charStrings = 0, fdArray = 0, fdSelect = 0;
        std::vector<std::size_t> privates;
    };
    const auto topOf = [&](const Places& places) {
        Bytes top = font.topStart;
        if (cidKeyed)
            append(top, joined({font.registry, dictNumber(0), dictNumber(0), {12, 30}}));
        append(top, joined({dictNumber(static_cast<int>(places.charset)),
                            {15},
                            dictNumber(static_cast<int>(places.charStrings)),
                            {17}}));
        if (cidKeyed)
            append(top, joined({dictNumber(static_cast<int>(places.fdArray)),
                                {12, 36},
                                dictNumber(static_cast<int>(places.fdSelect)),
                                {12, 37}}));
        if (topPrivate)
            append(top, privateEntry(privates[0], places.privates.empty() ? 0 : places.privates[0]));
        return index({top});
    };
    const auto fontDictsOf = [&](const Places& places) {
        std::vector<Bytes> dicts;
        for (std::size_t i = topPrivate; i < privates.size(); ++i)
            dicts.push_back(privateEntry(privates[i], places.privates.empty() ? 0 : places.privates[i]));
        return cidKeyed ? index(dicts) : Bytes{};
    };
    const auto assemble = [&](const Places& places, Places& found) {
        Bytes whole = joined({header, topOf(places), rest});
        const auto put = [&](std::size_t& at, const Bytes& part) {
            at = whole.size();
            append(whole, part);
        };
        put(found.charset, charset);
        if (!font.charStringsLast)
            put(found.charStrings, charStrings);
        found.privates.resize(privates.size());
        for (std::size_t i = 0; i < privates.size(); ++i)
            put(found.privates[i], privates[i].bytes);
        put(found.fdArray, fontDictsOf(places));
        put(found.fdSelect, cidKeyed ? fdSelect : Bytes{});
        if (font.charStringsLast)
            put(found.charStrings, charStrings);
        return whole;
    };
    Places places, found;
    assemble(places, found);
    return assemble(found, places);
}

/// A map of the basic plane in format 4, each character a segment of its own.
inline Bytes characterMap(const std::map<char16_t, std::uint16_t>& glyphs) {
    std::map<char16_t, std::uint16_t> segments = glyphs;
    segments.emplace(0xFFFF, 0);
    const int count = static_cast<int>(segments.size());
    int power = 1, log = 0;
    while (power * 2 <= count)
        power *= 2, ++log;
    Bytes ends, starts, deltas, rangeOffsets;
    for (const auto& [character, glyph] : segments) {
        append(ends, bigEndian(character, 2));
        append(starts, bigEndian(character, 2));
        append(deltas, bigEndian(static_cast<std::uint16_t>(character == 0xFFFF ? 1 : glyph - character), 2));
        append(rangeOffsets, bigEndian(0, 2));
    }
    const Bytes body = joined({bigEndian(2 * count, 2),
                               bigEndian(2 * power, 2),
                               bigEndian(log, 2),
                               bigEndian(2 * (count - power), 2),
                               ends,
                               {0, 0},
                               starts,
                               deltas,
                               rangeOffsets});
    return joined({{0, 0, 0, 1, 0, 3, 0, 1}, bigEndian(12, 4), {0, 4}, bigEndian(6 + body.size(), 2), {0, 0}, body});
}

struct Table {
    std::string tag;
    Bytes data;
};

/// An OpenType font of CFF outlines, its table last. `cffLength` is what the directory gives for it.
inline Bytes openType(const Bytes& cffTable, std::size_t glyphs, const std::map<char16_t, std::uint16_t>& characters,
                      const std::string& headTag = "head", std::optional<std::size_t> cffLength = std::nullopt) {
    Bytes head(54);
    head[1] = 1;
    const Bytes magic = bigEndian(0x5F0F3CF5, 4), unitsPerEm = bigEndian(1000, 2);
    std::copy(magic.begin(), magic.end(), head.begin() + 12);
    std::copy(unitsPerEm.begin(), unitsPerEm.end(), head.begin() + 18);
    Bytes hhea(36);
    hhea[1] = 1;
    hhea[35] = 1;
    const std::vector<Table> tables = {
        {headTag, head},
        {"hhea", hhea},
        {"hmtx", joined({bigEndian(500, 2), bigEndian(0, 2)})},
        {"maxp", joined({bigEndian(0x5000, 4), bigEndian(static_cast<std::uint32_t>(glyphs), 2)})},
        {"cmap", characterMap(characters)},
        {"CFF ", cffTable},
    };
    Bytes directory =
        joined({toBytes(asBytes("OTTO")), bigEndian(static_cast<std::uint32_t>(tables.size()), 2), Bytes(6)});
    std::size_t at = directory.size() + 16 * tables.size();
    Bytes data;
    for (const Table& table : tables) {
        const std::size_t length = table.tag == "CFF " ? cffLength.value_or(table.data.size()) : table.data.size();
        append(directory, joined({toBytes(asBytes(table.tag)), bigEndian(0, 4), bigEndian(at + data.size(), 4),
                                  bigEndian(static_cast<std::uint32_t>(length), 4)}));
        append(data, table.data);
        data.resize((data.size() + 3) / 4 * 4);
    }
    return joined({directory, data});
}

} // namespace lumetra::cff
