#include "platform/size_limits.h"
#include "support/swf_records.h"

#include <gtest/gtest.h>

namespace lumetra::SwfLib {
namespace {

struct Sample {
    const char* name;
    int code;
    std::string body; ///< "ID" marks each character id.
    std::uint8_t version = 7;
};

const std::string rect = "10 00", rgba = "01 02 03 04", shapeEnd = "11 00", glyph = "10 00";

const Sample samples[] = {
    {"shape", 2, "ID " + rect + " 02 10 00 01 80 01 02 03 41 ID 00 01 14 00 01 02 03 21 00"},
    {"fill without a bitmap", 22, "ID " + rect + " 01 41 FF FF 00 00 " + shapeEnd},
    {"new styles", 32, "ID " + rect + " 00 00 11 40 01 40 ID 00 00 11 00"},
    {"a new style beyond the old ones", 22, "ID " + rect + " 00 00 21 52 02 40 ID 00 40 ID 00 00 21 00"},
    {"reflected and focal gradients", 2, "ID " + rect + " 02 10 00 41 80 01 02 03 13 00 11 80 01 02 03 80 00 00 21 00"},
    {"morph", 46,
     "ID 10 00 10 00 2C 00 00 00 03 00 " + repeated(rgba, 2) + " 12 00 00 81 00 " + rgba + " FF " + rgba +
         " 43 ID 00 00 01 01 00 02 00 " + repeated(rgba, 2) + " 21 00 21 00"},
    {"placement", 4, "ID 01 00 0C A0 00 88 20"},
    {"move", 26, "01 01 00"},
    {"placement with all fields", 26, "7E 01 00 ID 00 9C 51 43 CA 00 05 00 61 00 09 00"},
    {"clip actions", 26,
     "80 01 00 00 00 01 00 06 00 01 00 04 00 01 00 00 00 00 00 00 02 00 02 00 00 00 0D 00 00 00 00 00"},
    {"clip actions, one of which the clip is not sent", 26,
     "80 01 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00"},
    {"clip actions of SWF 5", 26, "80 01 00 00 00 01 00 01 00 01 00 00 00 00 00 00", 5},
    {"clip action flag of SWF 4", 26, "80 01 00", 4},
    {"removal", 5, "ID 01 00"},
    {"anchor", 43, "66 00 01"},
    {"sprite", 39, "ID 01 00 02 07 01 00 40 00 00 00"},
    {"actions behind End", 12, "99 02 00 01 00 00 07 00"},
    {"a jump over what is no action", 12, "99 02 00 04 00 96 01 00 55 00"},
    {"an action longer than its fields", 59, "ID 87 03 00 01 00 00 00"},
    {"actions without End", 12, "07"},
    {"exports", 56, "02 00 ID 61 00 ID 62 00"},
    {"imports", 57, "75 00 01 00 ID 61 00"},
    {"JPEG", 6, "ID FF D8"},
    {"JPEG tables", 8, "FF D8"},
    {"JPEG with alpha", 35, "ID 02 00 00 00 FF D8 78 9C"},
    {"lossless", 20, "ID 03 01 00 01 00 00 " + repeated("AA", 60)},
    {"font", 10, "ID 04 00 06 00 " + repeated(glyph, 2)},
    {"font info", 13, "ID 01 41 02 61 62 63"},
    {"font info 2", 62, "ID 01 41 03 01 61 00"},
    {"font with kerning", 48,
     "ID 84 00 01 41 01 00 04 00 06 00 10 00 61 00 01 00 02 00 03 00 04 00 10 00 01 00 61 00 61 00 FF FF"},
    {"text", 11, "ID 10 00 00 03 09 8F ID 01 02 03 01 00 02 00 F0 00 02 AC 81 F8 00"},
    {"text field", 37, "ID 10 00 FF 7B ID F0 00 " + rgba + " 09 00 02 01 00 02 00 FD FF FC FF 76 00 74 00"},
    {"text field with a font class", 37, "ID 10 00 80 84 46 00 F0 00 76 00 74 00"},
    {"Speex sound", 14, "ID B2 01 00 00 00 00 00"},
    {"sound", 14, "ID 2F 01 00 00 00 00 00"},
    {"sound start", 15, "ID 3F 01 00 00 00 02 00 00 00 03 00 01 00 00 00 00 01 00 02 00"},
    {"button sounds", 17, "ID 00 00 ID 20 00 00 00 00"},
    {"MP3 stream", 45, "0F 2F 2D 07 FF FF"},
    {"ADPCM stream", 18, "0F 1F 2D 07"},
    {"button", 7, "ID 0F ID 01 00 00 00 07 00"},
    {"button events", 34, "ID 01 0A 00 01 ID 01 00 00 00 00 06 00 04 00 07 00 00 00 08 00 00"},
    {"padded button event", 34, "ID 00 0A 00 01 ID 01 00 00 00 00 08 00 04 00 07 00 00 00 00 00 08 00 06 00"},
    {"button filters", 34,
     "ID 00 00 00 31 ID 01 00 00 00 03 01 " + repeated("01", 9) + " 04 01 " + repeated("01", 24) + " 05 01 02 " +
         repeated("01", 21) + " 03 02 ID 02 00 00 00 00",
     8},
    {"button colours", 23, "ID 88 20 88 40"},
    {"video", 60, "ID 01 00 02 00 03 00 05 02"},
    {"video, strongly deblocked", 60, "ID 01 00 02 00 03 00 0A 04"},
    {"screen video 2", 60, "ID 01 00 02 00 03 00 06 06"},
    {"video frame", 61, "ID 01 00 AA"},
    {"protection", 24, "00 00 61 00"},
    {"debugger", 58, "61 00"},
    {"debugger 2", 64, "00 00 61 00"},
    {"script limits", 65, "01 00 02 00"},
    {"tab index", 66, "01 00 02 00"},
    {"unknown, bodiless", 16, ""},
    {"unknown, longest short body", 3, repeated("01", 62)},
    {"unknown, shortest long body", 3, repeated("01", 63)},
    {"font of SWF 8", 75, "ID 01 02"},
    {"placement of SWF 8", 70, "E6 0A 01 00 61 00 ID 0C A0 00 62 00 09 00 03 00 00"},
    {"imports of SWF 8", 71, "75 00 01 00 02 00 ID 61 00 ID 62 00"},
    {"shape of SWF 8", 83,
     "ID 10 00 10 00 00 03 13 00 41 00 " + rgba +
         " 00 01 41 FF FF 00 40 ID 00 01 14 00 28 00 00 03 "
         "41 ID 00 21 40 01 42 ID 00 00 11 00"},
    {"morph of SWF 8", 84,
     "ID " + repeated(rect, 4) + " 00 00 00 00 00 01 40 ID 00 00 02 01 00 02 00 00 00 " + repeated(rgba, 2) +
         " 01 00 02 00 08 00 41 ID 00 00 12 00 00 00"},
};

std::string withIds(const Sample& sample, const char* id) {
    std::string body = sample.body;
    for (std::size_t at; (at = body.find("ID")) != body.npos;)
        body.replace(at, 2, id);
    return tag(sample.code, body);
}

TEST(Reading, EveryTagIsWrittenBackWithItsIdsRenumbered) {
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.name);
        SwfVector<CharacterId*> ids;
        const ScopedValue installed(currentIdRefs, &ids);
        const SwfTags tags = parsed(withIds(sample, "05 00"), sample.version);
        for (CharacterId* id : ids)
            *id += 0x101;
        EXPECT_EQ(written(tags, sample.version), withIds(sample, "06 01") + " 00 00");
    }
}

TEST(Reading, DataThatEndsInsideATagIsMalformed) {
    for (const Sample& sample : samples) {
        const Bytes whole = fromHex(withIds(sample, "05 00"));
        for (std::size_t length = 2; length < whole.size(); ++length) {
            SwfInputStream in(ByteView(whole).first(length));
            EXPECT_EQ(failureCodeOf([&] { SwfTags().read(in); }), SwfException::Code::Malformed)
                << sample.name << length;
        }
    }
}

TEST(Reading, WhatProducersLeaveOutIsMadeUp) {
    const std::pair<std::string, std::string> cases[] = {
        {tag(48, "01 00 04 00 01 41 00 00"), tag(48, "01 00 04 00 01 41 00 00 02 00")},
        {tag(45, "0F 2F 00 00"), tag(45, "0F 2F 00 00 00 00")},
        {tag(39, "01 00 09 00 40 00"), tag(39, "01 00 01 00 40 00")},
        {tag(26, "80 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00"),
         tag(26, "80 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00")},
        {tag(2, "01 00 10 00 00 00 11 40 00 00 11 00"), tag(22, "01 00 10 00 00 00 11 40 00 00 11 00")},
        {tag(19, "AA"), "FF 04 01 00 00 00 AA"},
        {"7F 00 00 00 00 00", "7F 00 00 00 00 00"},
    };
    for (const auto& [read, expected] : cases)
        EXPECT_EQ(written(parsed(read + " 40 00")), expected + " 40 00 00 00");
}

std::string nestedSprites(int depth) {
    std::string tags;
    while (depth-- > 0)
        tags = tag(39, "01 00 00 00 " + tags + " 00 00");
    return tags;
}

/// A font whose glyphs all lead to the same long outline.
std::string sharedGlyphs() {
    return tag(10, "01 00 " + repeated("00 02", 256) + " 10 " + repeated("C2 7C 27", 500) + " 00");
}

TEST(Reading, BadRecordsAreMalformed) {
    const std::string cases[] = {
        tag(21, "01"),
        tag(35, "01 00 03 00 00 00 FF D8"),
        tag(36, "01 00 04 01 00 01 00"),
        tag(14, "01 00 7F 00 00 00 00"),
        tag(13, "01 00 03 41"),
        tag(60, "01 00 01 00 01 00 01 00 0C 02"),
        tag(60, "01 00 01 00 01 00 01 00 00 08"),
        tag(2, "01 00 10 00 01 14"),
        tag(46, "01 00 00 00 00 00 00 00 00 00 11 00 11 40 01 40 01 00 00 00 11 00"),
        tag(34, "01 00 00 03 00 00 02 00 04 00"),
        tag(10, "01 00 04 00 FF 7F 10 00"),
        tag(70, "02 00 01 00"),
        "3F 03 FF FF FF FF",
        nestedSprites(maxNesting + 1),
        sharedGlyphs(),
    };
    for (const std::string& bad : cases)
        EXPECT_EQ(failureCodeOf([&] { parsed(bad + " 40 00 40 00"); }), SwfException::Code::Malformed)
            << bad.substr(0, 40);
    EXPECT_NO_THROW(parsed(nestedSprites(maxNesting)));
}

} // namespace
} // namespace lumetra::SwfLib
