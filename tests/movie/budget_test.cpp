/*
 * Loads documents under a deliberately small budget and checks which limit stops them and which
 * object the message names. Most tests go through failuresWithin, which sets the global budget,
 * loads and generates the movie, and returns the texts of all failures. The helpers make inputs
 * that are small to store but costly to use, such as repeated pictures or a font whose glyph
 * programs call each other. Other tests cover what an input earns back: work is returned to the
 * budget once the input has proved usable, within limits for its size, for one input and for all
 * together.
 */
#include "movie/build_scope.h"
#include "platform/image/pixels.h"
#include "support/documents.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "support/sound_files.h"
#include "support/swf_records.h"
#include "xswf/loaders.h"
#include "xswf/xml_parser.h"

#include <random>

namespace lumetra {
namespace {

using testing::AllOf;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// Far below the real limits, which keeps the inputs small.
const Budget smallBudget{.work = 1e8, .memory = 4e6};

/// What a load reports with that budget; one that ignores errors may report many things.
std::vector<std::string> failuresWithin(const Budget& limits, const Parts& parts) {
    const BuildScope scope(parts.ignoreErrors);
    const Element element = parseMovieElement(asBytes(parts.document()), shippedSchema);
    // The budget is set only after parsing, so the document's own text does not count against the
    // small limits.
    budget = limits;
    try {
        // The movie and its context live inside the try block, so they are destroyed before the
        // memory is compared below, also after an exception.
        SWFMovie movie;
        XSWFContext context{movie};
        LoadMovieElement(element, context);
        movie.generate();
    } catch (...) {
        // The failure that ended the load joins those that were ignored, so callers see both kinds
        // in one list.
        ignoredFailures.push_back(std::current_exception());
    }
    // Whatever memory the load took from the budget must have been given back by now, whether it
    // succeeded or not.
    EXPECT_EQ(budget.memory, limits.memory);

    std::vector<std::string> failures;
    for (const std::exception_ptr& failure : ignoredFailures)
        failures.push_back(describe(Failure::of(failure)));
    return failures;
}

// The shade makes files of the same size differ in content, for tests in which equal inputs are
// counted together.
Bytes photograph(int side, std::uint8_t shade = 0) {
    return encodeJpeg(filledImage(side, side, {shade, 0, 0, opaque}), 100);
}

const std::string emptyMetafile =
    inlineContent("image/wmf", fromHex("01 00 09 00 " + SwfLib::repeated("00", 14) + " 03 00 00 00 00 00"));

std::string image(const std::string& attributes, ByteView file) {
    return "<image id='x' " + attributes + ">" + inlineContent("image/jpeg", file) + "</image>";
}

std::string timeline(const std::string& frames) {
    return "<sprite id='x'><layers><layer>" + frames + "</layer></layers></sprite>";
}

std::string script(const std::string& attributes, const std::string& source = "") {
    return timeline("<frame><actions><actionScript id='x' " + attributes + "><![CDATA[" + source +
                    "]]></actionScript></actions></frame>");
}

Bytes bigEndian(std::uint32_t value, int length) {
    Bytes bytes;
    for (int i = length; i-- > 0;)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return bytes;
}

/// A CFF INDEX, with offsets of four bytes.
Bytes cffIndex(const std::vector<Bytes>& entries) {
    // The count takes two bytes, followed by the size of an offset. Offsets start at 1 and there
    // is one more than there are entries, the last marking the end: entries of 3 and 2 bytes give
    // 1, 4, 6.
    Bytes index = joined({bigEndian(static_cast<std::uint32_t>(entries.size()), 2), {4}});
    std::uint32_t offset = 1;
    for (const Bytes& entry : entries) {
        append(index, bigEndian(offset, 4));
        offset += static_cast<std::uint32_t>(entry.size());
    }
    append(index, bigEndian(offset, 4));
    for (const Bytes& entry : entries)
        append(index, entry);
    return index;
}

/// A bare CFF font of five glyphs named for the characters from U+4E00. Each but the first calls the last of `depth`
/// global subroutines, each of which calls the one before it three times.
Bytes fontOfNestedCalls(int depth) {
    constexpr int glyphs = 5, bias = 107;
    // One-byte operands store the value plus 139, which reaches from -107 to 107. Subroutine
    // numbers are stored less the bias of 107, so subroutine 0 is called as -107.
    const auto number = [](int value) { return Bytes{static_cast<std::uint8_t>(value + 139)}; };
    // This form takes five bytes whatever the value, so the size of the top dictionary does not
    // depend on the offsets in it.
    const auto offset = [](std::size_t value) {
        return joined({{29}, bigEndian(static_cast<std::uint32_t>(value), 4)});
    };
    const Bytes callGlobal = {29}, returns = {11}, endChar = {14};
    std::vector<Bytes> subroutines = {returns}, strings;
    // The calls triple with each level: at depth 3 a glyph makes 1 + 3 + 9 = 13, while the font
    // grows by only a few bytes per level.
    for (int level = 1; level < depth; ++level) {
        const Bytes call = joined({number(level - 1 - bias), callGlobal});
        subroutines.push_back(joined({call, call, call, returns}));
    }
    Bytes charset = {0};
    std::vector<Bytes> charStrings = {endChar};
    for (int i = 1; i < glyphs; ++i) {
        strings.push_back(toBytes(asBytes(formatText("uni%04X", 0x4E00 + i))));
        // CFF has 391 standard strings, numbered from 0, so the font's own names start at 391,
        // here for i = 1. The first glyph has no entry in the charset.
        append(charset, bigEndian(390 + i, 2));
        charStrings.push_back(joined({number(depth - 1 - bias), callGlobal, endChar}));
    }
    const Bytes privateDict = joined({number(0), {20}});
    const auto top = [&](std::size_t charsetAt, std::size_t charStringsAt, std::size_t privateAt) {
        return cffIndex({joined({offset(charsetAt),
                                 {15},
                                 offset(charStringsAt),
                                 {17},
                                 offset(privateDict.size()),
                                 offset(privateAt),
                                 {18}})});
    };
    const Bytes header = joined({{1, 0, 4, 4}, cffIndex({toBytes(asBytes("Nested"))})});
    const Bytes rest = joined({cffIndex(strings), cffIndex(subroutines)});
    // The top dictionary stands before the data it points to. Its size is taken from a trial with
    // zeros, and the real offsets are filled in at the end.
    const std::size_t charsetAt = header.size() + top(0, 0, 0).size() + rest.size();
    const Bytes charStringIndex = cffIndex(charStrings);
    const std::size_t charStringsAt = charsetAt + charset.size();
    const std::size_t privateAt = charStringsAt + charStringIndex.size();
    return joined({header, top(charsetAt, charStringsAt, privateAt), rest, charset, charStringIndex, privateDict});
}

TEST(Budget, TheProgramsOfGlyphsArePaidForBeforeFreeTypeRunsThem) {
    const auto font = [](int depth) {
        return "<font id='x'>" + inlineContent("font/ttf", fontOfNestedCalls(depth)) + "</font>";
    };
    EXPECT_THAT(failuresWithin(smallBudget, {.objects = font(3)}), IsEmpty());
    // Four glyphs of 265,719 calls each, which FreeType runs in a few milliseconds each.
    EXPECT_THAT(failuresWithin(smallBudget, {.objects = font(12)}),
                testing::ElementsAre(
                    AllOf(HasSubstr("2006 Object has invalid content. Object id: x."), HasSubstr("limit of work"))));
}

TEST(Budget, WhatIsAskedForAgainAndAgainMeetsALimitThatIsNamed) {
    const ScratchFolder folder;
    const std::string comment = folder.write("a.as", "//" + std::string(100'000, 'a'));
    const std::string beep = inlineContent("sound/wav", wavFile(makeTone(44100, 0.01, {440})));
    const std::string frames = inlineContent("movie/swf", buildBytes({.frames = "<frame index='999'/>"}));
    std::string spellings;
    // Extra leading slashes make 50 different paths to one file. Included under each of them, its
    // 100 KB add up to 5 MB, over the 4 MB of the budget.
    for (int i = 0; i < 50; ++i)
        spellings += "#include '" + repeatedText("/", i) + comment + "'\n";

    const char *work = "limit of work", *memory = "MiB of memory";
    // Met while the document is read, before the records are made.
    const char* blankFrames = "Blank frame 0. The load is over its limit of";
    // In each case a cheap text asks for much: the 2000 by 2000 picture is 4 million pixels from a
    // JPEG of one, and the script of 10,000 statements is a source of 40 KB. The sprites that
    // stream the sound have no id, so the message names the sound.
    const std::pair<Parts, const char*> cases[] = {
        {{.objects = repeatedText(image("width='1' height='1'", photograph(200)), 400)}, work},
        {{.objects = image("width='2000' height='2000'", photograph(1))}, memory},
        {{.objects = repeatedText("<sprite id='x' width='300' height='300'>" + emptyMetafile + "</sprite>", 300)},
         work},
        {{.objects = repeatedText("<sprite id='x'>" + frames + "</sprite>", 20)}, memory},
        {{.objects = repeatedText("<sound id='x' mp3Quality='8'>" + beep + "</sound>", 100)}, work},
        {{.attributes = "frameRate='1'",
          .objects =
              "<sound id='x'>" + beep + "</sound>" +
              repeatedText(
                  "<sprite><layers><layer><frame><startSoundStream objectId='x'/></frame></layer></layers></sprite>",
                  50)},
         memory},
        {{.objects = repeatedText(formatText("<font id='x' src='%s'/>", fontFile), 3)}, memory},
        {{.objects = repeatedText(script("src='" + comment + "'"), 800)}, work},
        {{.objects = script("", spellings)}, memory},
        {{.objects = script("", repeatedText("a++;", 10'000))}, memory},
        {{.objects = "<square id='x' size='5e7'/>"}, memory},
        {{.objects = timeline("<frame index='65000'/>")}, memory},
        {{.objects = "<shape id='x'/>", .frame = "<show objectId='x' morphFrames='65000'/>"}, memory},
        {{.objects = timeline(repeatedText("<frame blank='1'><show objectId='box'/></frame>", 500))}, blankFrames},
    };
    // Errors are not ignored here, so exactly one failure is expected, with both the object and
    // the limit in it.
    for (const auto& [parts, limit] : cases)
        EXPECT_THAT(
            failuresWithin(smallBudget, parts),
            testing::ElementsAre(AllOf(HasSubstr("2006 Object has invalid content. Object id: x."), HasSubstr(limit))))
            << parts.objects.substr(0, 60);
}

TEST(Budget, DistinctInputsPayForTheirOwnWorkAndAreFreedAfterUse) {
    const ScratchFolder folder;
    std::string same, different;
    // The padding makes each file over 100 KB, so 100 files exceed the memory limit unless each is
    // freed after use. It also raises the work that a file can earn back. The files in same have
    // different names but equal content, and are credited as one input.
    for (int i = 0; i < 100; ++i) {
        const auto thumbnail = [&](std::uint8_t shade) {
            const Bytes file = joined({photograph(400, shade), Bytes(100'000)});
            return "<image width='9' height='9' src='" + folder.write(formatText("%d-%d", i, shade), file) + "'/>";
        };
        same += thumbnail(0);
        different += thumbnail(2 * i);
    }
    EXPECT_THAT(failuresWithin(smallBudget, {.objects = different}), IsEmpty());
    EXPECT_THAT(failuresWithin(smallBudget, {.objects = same}), testing::ElementsAre(HasSubstr("limit of work")));
}

TEST(Budget, AnInputBuysNoMoreWorkThanUsingItTook) {
    const ScratchFolder folder;
    std::string unusable, quicklyUsed;
    for (int i = 0; i < 10; ++i) {
        // Large padding gives each file a generous share, but the first set fails to load and the
        // second takes hardly any work to decode. Neither may earn enough to pay for the drawings
        // that follow, which alone exceed the limit.
        const Bytes padding(100'000, static_cast<std::uint8_t>(i));
        unusable += "<image src='" + folder.write(formatText("%d.wav", i), padding) + "'/>";
        quicklyUsed += "<image width='9' height='9' src='" +
                       folder.write(formatText("%d.jpg", i), joined({photograph(16, i), padding})) + "'/>";
    }
    const std::string drawings =
        repeatedText("<sprite id='x' width='300' height='300'>" + emptyMetafile + "</sprite>", 300);
    for (const std::string& inputs : {unusable, quicklyUsed})
        EXPECT_THAT(failuresWithin(smallBudget, {.objects = inputs + drawings, .ignoreErrors = true}),
                    testing::Contains(AllOf(HasSubstr("Object id: x."), HasSubstr("limit of work"))));
}

TEST(Budget, OnlyAnInputThatProvesUsableGivesBackItsWork) {
    const ScratchFolder folder;
    const auto scripts = [&](int count, const std::string& end) {
        std::string elements;
        for (int i = 0; i < count; ++i) {
            // The number in the first line keeps the scripts distinct, as equal ones would earn
            // their work back only once. The end is part of the file name too, so that the broken
            // scripts do not replace the sound ones.
            const std::string source = formatText("var v%d;\n", i) + repeatedText("v++;\n", 10'000) + end;
            elements += script("src='" + folder.write(formatText("%d%s.as", i, end.c_str()), source) + "'");
        }
        return elements;
    };
    // They cost less than the budget, but not once three scripts that are compiled and then refused have taken theirs.
    const std::string drawings =
        repeatedText("<sprite id='x' width='300' height='300'>" + emptyMetafile + "</sprite>", 100);
    const Budget limits{.work = smallBudget.work};
    EXPECT_THAT(failuresWithin(limits, {.objects = scripts(10, "") + drawings}), IsEmpty());
    EXPECT_THAT(failuresWithin(limits, {.objects = scripts(3, ")") + drawings, .ignoreErrors = true}),
                testing::Contains(AllOf(HasSubstr("Object id: x."), HasSubstr("limit of work"))));
}

TEST(Budget, InputsGiveBackWhatTheyTookWithinTheirShares) {
    const ScopedValue limits(budget, Budget{.work = 1e12});
    // Spends the given work on an input and returns how much of it comes back when the input
    // succeeds. The amounts are whole numbers far below 2^53, so the differences of doubles are
    // exact.
    const auto creditFor = [](const Bytes& input, double took) {
        const InputUse use(input);
        spendWork(took);
        const double before = budget.work;
        use.succeed();
        return budget.work - before;
    };
    const Bytes small(1000, 1), large(10'000'000, 2), larger(20'000'000, 3), largest(30'000'000, 4);
    EXPECT_EQ(creditFor(small, 1e9), 2e6); // 2,000 a byte
    // A copy with equal bytes earns nothing, as inputs are told apart by content.
    EXPECT_EQ(creditFor(Bytes(small), 1e9), 0);
    // The order of these calls matters, because they draw on one total. The first of the three
    // gets back all it took, the next is cut to 10e9, the most for one input, and the last gets
    // what remains of 20e9 after the credits before it.
    EXPECT_EQ(creditFor(large, 5e9), 5e9);
    EXPECT_EQ(creditFor(larger, 15e9), 10e9);
    EXPECT_EQ(creditFor(largest, 15e9), 20e9 - 10e9 - 5e9 - 2e6);
}

TEST(Budget, AnUnusableFileIsNotKept) {
    const ScratchFolder folder;
    const std::string junk = " src='" + folder.write("a.wav", Bytes(1'000'000)) + "'/>";
    // If each use kept its megabyte, the 25 of them would soon pass the 4 MB limit. The failures
    // must therefore be about the content and not mention a limit.
    const std::string objects = "<image" + junk + "<sprite" + junk + "<font" + junk + "<sound" + junk +
                                "<sprite src='" + folder.write("a.swf", Bytes(1'000'000)) + "'/>";
    EXPECT_THAT(failuresWithin(smallBudget, {.objects = repeatedText(objects, 5), .ignoreErrors = true}),
                AllOf(SizeIs(25), Each(Not(HasSubstr("limit")))));
}

TEST(Budget, DitheredPixelsCostMoreThanFlatOnes) {
    const auto bitmaps = [](auto nextByte) {
        // Both loads have the same header and size and differ only in the pixels, so the cost has
        // to come from the content. The generator has its default seed, which gives the same noise
        // on each run.
        Bytes rows(64 * 512);
        std::ranges::generate(rows, nextByte);
        const Bytes header =
            fromHex("42 4D 00 00 00 00 00 00 00 00 20 00 00 00 0C 00 00 00 00 02 00 02 01 00 01 00 00 00 00 FF FF FF");
        return Parts{.objects = repeatedText(image("", joined({header, rows})), 10)};
    };
    EXPECT_THAT(failuresWithin({.work = 1e8}, bitmaps([] { return 0; })), IsEmpty());
    EXPECT_THAT(failuresWithin({.work = 1e8}, bitmaps(std::mt19937())),
                testing::ElementsAre(HasSubstr("limit of work")));
}

TEST(Budget, AMessageQuotesOnlySoMuch) {
    const std::string name(1'000'000, 'x');
    EXPECT_LT(failureOf({.objects = "<image id='" + name + "'/>"}).size(), 100'000U);
    EXPECT_LT(failureOf({.frame = "<show objectId='" + name + "'/>"}).size(), 100'000U);
}

TEST(Budget, ProcessorTimeEndsWhatTheEstimateLetsThrough) {
    // Decoding each takes a second or so, which no estimate limits here. The sounds' decoders are libraries that
    // call back.
    const ScratchFolder folder;
    const TestSound tone = makeTone(22050, 30, {440});
    // The options leave out the info frame and the tag that ffmpeg would put first, so the copies
    // joined below form one plain stream of ten minutes.
    const Bytes oggPart = oggFile(tone), mp3Part = runFfmpeg(wavFile(tone), "-write_xing 0 -id3v2_version 0 -f mp3");
    Bytes ogg, mp3;
    for (int i = 0; i < 20; ++i) {
        append(ogg, oggPart);
        append(mp3, mp3Part);
    }
    const std::string loads[] = {
        repeatedText(image("width='9' height='9'", photograph(400)), 300),
        "<sound id='x' src='" + folder.write("a.ogg", ogg) + "'/>",
        "<sound id='x' src='" + folder.write("a.mp3", mp3) + "'/>",
    };
    for (const std::string& objects : loads) {
        // The deadline is set anew for each load, just before it starts, since the thread's clock
        // runs on. The message quotes the regular limit of 80 seconds, although only 50
        // milliseconds are allowed here.
        const Budget unlimitedWork{.processorDeadline = threadProcessorTime() + std::chrono::milliseconds(50)};
        EXPECT_THAT(failuresWithin(unlimitedWork, {.objects = objects}),
                    testing::ElementsAre(AllOf(HasSubstr("2006 Object has invalid content. Object id: x."),
                                               HasSubstr("limit of 80 seconds of processor time"))));
    }
}

TEST(Budget, AllFetchesShareOneTimeLimit) {
    LoopbackServer silent("");
    // With errors ignored the second fetch is tried as well, and must fail on the time that the
    // first used up. Here too the message names the regular limit, not the one second.
    const Parts parts{.objects = repeatedText("<image src='" + silent.url() + "/a'/>", 2), .ignoreErrors = true};
    EXPECT_THAT(failuresWithin({.fetchTime = std::chrono::seconds(1)}, parts),
                AllOf(SizeIs(2), Each(AllOf(HasSubstr("2006 Object has invalid content"),
                                            HasSubstr("limit of 60 seconds for all its fetches")))));
}

TEST(Budget, EveryLoadHasTheRealOne) {
    // These loads do not go through failuresWithin, so no test budget is set for them. Thirty
    // files that claim 512 MiB each add up to 15 GiB and have to meet the limit of work.
    const std::string claims512MiB = inlineContent("movie/swf", fromHex("43 57 53 06 00 00 00 20"));
    Movie movie;
    load(movie, {.objects = repeatedText("<sprite>" + claims512MiB + "</sprite>", 30), .ignoreErrors = true});
    EXPECT_THAT(movie.skippedItems().back().message, HasSubstr("limit of work"));

    std::string flipBook;
    // The regular limits must leave room for large but honest documents: 3000 blank frames pass,
    // where 500 were too many for the small budget.
    for (int index = 0; index < 3000; ++index)
        flipBook += formatText("<frame index='%d' blank='1'><show objectId='box'/></frame>", index);
    EXPECT_EQ(failureOf({.frames = flipBook}), "");
}

} // namespace
} // namespace lumetra
