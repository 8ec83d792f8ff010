#include "audio/decoding.h"
#include "platform/audio/vorbis_decoder.h"
#include "platform/audio/vorbis_setup.h"
#include "platform/scoped_value.h"
#include "support/small_stack.h"

namespace lumetra::adlib {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

/// Fields as Vorbis packs them, each from its lowest bit up.
class BitWriter {
public:
    BitWriter& put(std::uint64_t value, int bits) {
        for (int i = 0; i < bits; ++i, ++length_) {
            if (length_ % 8 == 0)
                bytes_.push_back(0);
            bytes_.back() |= static_cast<std::uint8_t>(((value >> i) & 1) << (length_ % 8));
        }
        return *this;
    }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
    int length_ = 0;
};

struct Codebook {
    std::uint32_t entries = 2;
    std::uint32_t dimensions = 1;
    int lookupType = 0;
};

int bitLength(std::uint64_t value) {
    return static_cast<int>(std::bit_width(value));
}

/// A complete tree of codewords in order of length: the shortest as long as the tree is deep, the rest one longer.
void putCodebook(BitWriter& out, const Codebook& book) {
    out.put(0x564342, 24).put(book.dimensions, 16).put(book.entries, 24);
    const int depth = bitLength(book.entries) - 1;
    out.put(1, 1).put(depth - 1, 5);
    const std::uint32_t shorter = (2U << depth) - book.entries;
    out.put(shorter, bitLength(book.entries));
    if (shorter < book.entries)
        out.put(book.entries - shorter, bitLength(book.entries - shorter));
    out.put(book.lookupType, 4);
    if (book.lookupType) {
        out.put(0, 32).put(0x60100000, 32).put(0, 4).put(0, 1); // values of one bit, all 0
        const std::uint64_t values = book.lookupType == 2 ? std::uint64_t{book.entries} * book.dimensions : 1;
        for (std::uint64_t i = 0; i < values; ++i)
            out.put(0, 1);
    }
}

/// Residues that the first book classifies.
struct Residues {
    int count = 1;
    int classifications = 1;
};

/// The books, then a floor, the residues, a mapping and a mode. The floor has only its two ends, or with an order is of
/// type 0, of as many bark bands as there can be, and draws its coefficients from the last book.
Bytes setupHeader(const std::vector<Codebook>& books, const Residues& residues = {}, int spectralOrder = 0) {
    BitWriter out;
    for (const char c : std::string_view("\x05vorbis"))
        out.put(static_cast<std::uint8_t>(c), 8);
    out.put(books.size() - 1, 8);
    for (const Codebook& book : books)
        putCodebook(out, book);
    out.put(0, 6).put(0, 16); // time
    out.put(0, 6);            // one floor
    if (spectralOrder) {
        out.put(0, 16).put(spectralOrder, 8).put(44100, 16).put(65535, 16); // order, rate, bark bands
        out.put(6, 6).put(100, 8).put(0, 4).put(books.size() - 1, 8);       // amplitude bits and offset, one book
    } else {
        out.put(1, 16).put(0, 5).put(0, 2).put(4, 4);
    }
    out.put(residues.count - 1, 6);
    for (int i = 0; i < residues.count; ++i) {
        out.put(0, 16).put(0, 24).put(0, 24).put(0, 24).put(residues.classifications - 1, 6).put(0, 8);
        for (int j = 0; j < residues.classifications; ++j)
            out.put(0, 3).put(0, 1); // no books
    }
    out.put(0, 6).put(0, 16).put(0, 1).put(0, 1).put(0, 2).put(0, 8).put(0, 8).put(0, 8); // mapping
    out.put(0, 6).put(0, 1).put(0, 16).put(0, 16).put(0, 8);                              // mode
    out.put(1, 1);
    return out.bytes();
}

std::uint32_t oggChecksum(ByteView page) {
    std::uint32_t crc = 0;
    for (const std::uint8_t byte : page) {
        crc ^= std::uint32_t{byte} << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x8000'0000 ? (crc << 1) ^ 0x04C1'1DB7 : crc << 1;
    }
    return crc;
}

/// One page of a stream: its first packet may go on from the page before, and its last into the next.
struct Page {
    std::vector<Bytes> packets;
    bool continued = false;
    bool leavesOpen = false; ///< The last packet goes on in the next page.
    bool first = false;
    bool last = false;      ///< Marks the end of the stream.
    bool afterLoss = false; ///< The page before it is missing.
    std::int64_t position = 0;
};

Bytes oggStream(const std::vector<Page>& pages, std::uint32_t serial = 1) {
    Bytes stream;
    std::uint32_t number = 0;
    for (const Page& page : pages) {
        number += page.afterLoss ? 1 : 0;
        Bytes lacing, body;
        for (std::size_t i = 0; i < page.packets.size(); ++i) {
            const std::size_t size = page.packets[i].size();
            lacing.insert(lacing.end(), size / 255, 255);
            if (!page.leavesOpen || i + 1 < page.packets.size())
                lacing.push_back(static_cast<std::uint8_t>(size % 255));
            append(body, page.packets[i]);
        }
        const int flags = (page.continued ? 1 : 0) | (page.first ? 2 : 0) | (page.last ? 4 : 0);
        Bytes header = joined({toBytes(asBytes("OggS")),
                               {0, static_cast<std::uint8_t>(flags)},
                               littleEndian(page.position, 8),
                               littleEndian(serial, 4),
                               littleEndian(number++, 4),
                               littleEndian(0, 4),
                               {static_cast<std::uint8_t>(lacing.size())},
                               lacing});
        Bytes whole = joined({header, body});
        std::ranges::copy(littleEndian(oggChecksum(whole), 4), whole.begin() + 22);
        append(stream, whole);
    }
    return stream;
}

/// Short blocks of 256 samples, and long ones of as many or with `longBlocks` of 8192.
Bytes identificationHeader(std::uint8_t channels = 1, bool longBlocks = false) {
    return joined({toBytes(asBytes("\x01vorbis")),
                   littleEndian(0, 4),
                   {channels},
                   littleEndian(8000, 4),
                   Bytes(12),
                   {static_cast<std::uint8_t>(longBlocks ? 0xD8 : 0x88), 1}});
}

/// With no vendor, and as many empty comments as asked for.
Bytes commentHeader(std::uint32_t comments = 0) {
    return joined({toBytes(asBytes("\x03vorbis")),
                   littleEndian(0, 4),
                   littleEndian(comments, 4),
                   Bytes(4 * std::size_t{comments}),
                   {1}});
}

/// A packet that goes on over as many pages as it needs.
std::vector<Page> pagesOf(const Bytes& packet) {
    constexpr std::size_t pageBytes = 255 * 255;
    std::vector<Page> pages;
    std::size_t at = 0;
    for (; packet.size() - at >= pageBytes; at += pageBytes)
        pages.push_back(
            {.packets = {toBytes(ByteView(packet).subspan(at, pageBytes))}, .continued = at != 0, .leavesOpen = true});
    pages.push_back({.packets = {toBytes(ByteView(packet).subspan(at))}, .continued = at != 0});
    return pages;
}

/// A packet of one zero byte is a block of silence: it has an unused floor.
const std::vector<Bytes> silence(20, Bytes{0});

/// A stream of silence whose decoder has these books.
Bytes oggWithBooks(const std::vector<Codebook>& books, const Residues& residues = {}) {
    return oggStream({{.packets = {identificationHeader()}, .first = true},
                      {.packets = {commentHeader(), setupHeader(books, residues)}},
                      {.packets = silence}});
}

/// One link of a chained file: a stream of its own.
struct Link {
    std::uint8_t channels = 1;
    bool longBlocks = false;
    std::vector<Codebook> books{{}};
    int spectralOrder = 0;
    std::vector<Bytes> packets = silence;
    std::uint32_t comments = 0; ///< On pages of their own.
};

Bytes chained(const std::vector<Link>& links) {
    Bytes file;
    std::uint32_t serial = 1;
    for (const Link& link : links) {
        std::vector<Page> pages{{.packets = {identificationHeader(link.channels, link.longBlocks)}, .first = true}};
        const Bytes setup = setupHeader(link.books, {}, link.spectralOrder);
        if (link.comments) {
            std::ranges::copy(pagesOf(commentHeader(link.comments)), std::back_inserter(pages));
            pages.push_back({.packets = {setup}});
        } else {
            pages.push_back({.packets = {commentHeader(), setup}});
        }
        pages.push_back({.packets = link.packets});
        append(file, oggStream(pages, serial++));
    }
    return file;
}

/// A packet whose floor of type 0 is used, so that its curve is drawn: for one channel, the loudest amplitude in six
/// bits, then the first book and its first entry.
const Bytes spectralCurve{0x7E, 0};

std::string failureOnSmallStack(const Bytes& file) {
    std::string failure;
    onSmallStack([&] { failure = failureOf(SoundFormat::OggVorbis, file); });
    return failure;
}

TEST(OggDecoder, RefusesWhatNoEncoderWritesBeforeTheLibrarySetsItUp) {
    const Codebook largest{.entries = 1 << 15}, tooLarge{.entries = 1 << 17};
    EXPECT_EQ(failureOnSmallStack(oggWithBooks({largest, largest})), "no failure");

    const Codebook lookUp{.dimensions = 2000, .lookupType = 2}; // a header longer than a page's segment
    const Bytes setup = setupHeader({lookUp, tooLarge});
    const auto withSetup = [&](const std::vector<Page>& pagesOfSetup) {
        std::vector<Page> pages{{.packets = {identificationHeader()}, .first = true}, {.packets = {commentHeader()}}};
        pages.insert(pages.end(), pagesOfSetup.begin(), pagesOfSetup.end());
        pages.push_back({.packets = silence});
        return oggStream(pages);
    };
    const Bytes head = toBytes(ByteView(setup).first(255)), tail = toBytes(ByteView(setup).subspan(255));
    const char* refused = "can't decode file 'NAME': its codebook 2 has 131072 entries, over the limit of 32768.";
    const std::pair<Bytes, const char*> cases[] = {
        {oggWithBooks({tooLarge}),
         "can't decode file 'NAME': its codebook 1 has 131072 entries, over the limit of 32768."},
        {oggWithBooks({{.entries = 8, .dimensions = 2}}, {.classifications = 3}),
         "can't decode file 'NAME': its residue 1 has more classifications than its classbook."},
        {withSetup({{.packets = {setup}}}), refused},
        {withSetup({{.packets = {head}, .leavesOpen = true}, {.packets = {tail}, .continued = true}}), refused},
        // A page that starts afresh could be taken as the rest, or as a packet of its own.
        {withSetup({{.packets = {head}, .leavesOpen = true}, {.packets = {tail}}}),
         "can't decode file 'NAME': its setup header breaks off."},
        {joined({oggWithBooks({largest}), oggStream({{.packets = {identificationHeader()}, .first = true},
                                                     {.packets = {commentHeader(), setup}},
                                                     {.packets = silence}},
                                                    2)}),
         refused},
    };
    for (const auto& [file, failure] : cases)
        EXPECT_EQ(failureOnSmallStack(file), failure);
}

TEST(OggDecoder, PaysForItsSetUpBeforeItIsDone) {
    const auto failureWithin = [](const Budget& limits, const Bytes& file) {
        const ScopedValue limited(budget, limits);
        try {
            return failureOf(SoundFormat::OggVorbis, file);
        } catch (const OverBudget& failure) {
            return std::string(failure.what());
        }
    };
    EXPECT_EQ(failureWithin({.work = 1e8, .memory = 4e6}, oggFile(makeTone(22050, 1, {440}))), "no failure");
    EXPECT_THAT(failureWithin({.work = 1e8}, oggWithBooks(std::vector(10, Codebook{.entries = 1 << 15}))),
                HasSubstr("limit of work"));
    EXPECT_THAT(failureWithin({.memory = 4e6}, oggWithBooks({{.entries = 1 << 15, .dimensions = 20, .lookupType = 1}})),
                HasSubstr("MiB of memory"));
    EXPECT_THAT(failureWithin({.memory = 4e6}, oggWithBooks({{.entries = 1 << 15, .dimensions = 15}},
                                                            {.count = 64, .classifications = 2})),
                HasSubstr("MiB of memory"));
    // Each residue alone fits.
    EXPECT_THAT(failureWithin({.memory = 4e6}, oggWithBooks({{.entries = 1 << 12, .dimensions = 12}},
                                                            {.count = 64, .classifications = 2})),
                HasSubstr("MiB of memory"));

    // Each link sets a decoder up again for all its channels, and decodes a block that no sink hears.
    const Link wide{.channels = 255, .longBlocks = true, .packets = {Bytes{0}}};
    EXPECT_EQ(failureWithin({.work = 1e8}, chained({{}, {}})), "no failure");
    EXPECT_THAT(failureWithin({.work = 1e8}, chained({{}, wide, wide, wide, wide, wide, wide, wide, wide, wide, wide})),
                HasSubstr("limit of work"));
    // A granule position set back at the end of the stream, or after a lost page, cuts off the block that its page
    // closes, on as many pages as there are, so that a wide link is decoded unheard.
    const auto afterSilence = [](const Page& page) {
        std::vector<Page> pages{{.packets = {identificationHeader(255, true)}, .first = true},
                                {.packets = {commentHeader(), setupHeader({{}})}}};
        pages.insert(pages.end(), 100, page);
        return joined({chained({{}}), oggStream(pages, 2)});
    };
    // Elsewhere the library holds a position to its own count, however far back it is set: a stream written a packet
    // a page costs no more than one written a page a second.
    for (const Page& heard : {Page{.packets = {Bytes{0}}, .position = -1}, Page{.packets = {Bytes{0}}, .position = 0}})
        EXPECT_THAT(failureWithin({.work = 1e8}, afterSilence(heard)), Not(HasSubstr("limit of work")));
    for (const Page& cutOff :
         {Page{.packets = {Bytes{0}}, .last = true}, Page{.packets = {Bytes{0}}, .afterLoss = true, .position = -5000}})
        EXPECT_THAT(failureWithin({.work = 1e8}, afterSilence(cutOff)), HasSubstr("limit of work"));
    // The comments are held too.
    EXPECT_EQ(failureWithin({.memory = 4e6}, chained({{.comments = 1000}})), "no failure");
    EXPECT_THAT(failureWithin({.memory = 4e6}, chained({{.comments = 100'000}})), HasSubstr("MiB of memory"));
    // The largest link is held while the sound decodes, even when a small one follows.
    const Link large{.longBlocks = true,
                     .books = {{.entries = 1 << 15, .dimensions = 20, .lookupType = 1}},
                     .packets = std::vector(100, Bytes{0})};
    EXPECT_EQ(failureWithin({.memory = 6e6}, chained({{.longBlocks = true, .packets = large.packets}, {}})),
              "no failure");
    EXPECT_THAT(failureWithin({.memory = 6e6}, chained({large, {}})), HasSubstr("MiB of memory"));

    // A floor of type 0 costs more for each sample the higher its order, and keeps a vector of its book per channel.
    const Link spectral{.longBlocks = true,
                        .books = {{}, {.dimensions = 255, .lookupType = 1}},
                        .spectralOrder = 255,
                        .packets = std::vector(100, spectralCurve)};
    EXPECT_EQ(failureWithin({.work = 1e8}, chained({{.longBlocks = true, .packets = spectral.packets}})), "no failure");
    EXPECT_THAT(failureWithin({.work = 1e8}, chained({spectral})), HasSubstr("limit of work"));
    EXPECT_THAT(failureWithin({.memory = 4e6}, chained({{},
                                                        {.channels = 255,
                                                         .books = {{}, {.dimensions = 65535, .lookupType = 1}},
                                                         .spectralOrder = 1,
                                                         .packets = {spectralCurve}}})),
                HasSubstr("MiB of memory"));

    // After the last page, false starts that each declare a long page are summed by the check and by the library.
    Bytes falseStarts = oggWithBooks({{}});
    for (int i = 0; i < 8192; ++i)
        append(falseStarts, asBytes("OggS"));
    EXPECT_THAT(failureWithin({.work = 1e8}, falseStarts), HasSubstr("limit of work"));
}

/// The work and the memory that setting up the decoders of a file is charged.
struct SetUpCharge {
    double work, bytes;
};

SetUpCharge setUpCharge(const std::vector<Link>& links) {
    constexpr double memory = 1e12;
    const ScopedValue limits(budget, Budget{.memory = memory});
    const HeldMemory held = chargeVorbisSetUp(chained(links));
    return {budget.workDone, memory - budget.memory};
}

TEST(OggDecoder, ChargesEachLinkForItsChannelsItsLongBlockAndItsBlocksThatNoSinkPaysFor) {
    // What a second channel adds, which leaves the file as long as it was.
    const auto perChannel = [](Link link) {
        const SetUpCharge one = setUpCharge({link});
        link.channels = 2;
        const SetUpCharge two = setUpCharge({link});
        link.channels = 3;
        EXPECT_DOUBLE_EQ(setUpCharge({link}).work - two.work, two.work - one.work);
        return SetUpCharge{two.work - one.work, two.bytes - one.bytes};
    };
    const SetUpCharge shortBlocks = perChannel({}), longBlocks = perChannel({.longBlocks = true});
    EXPECT_GT(shortBlocks.work, 0);
    EXPECT_GT(shortBlocks.bytes, 0);
    // The short blocks stay as they were.
    EXPECT_DOUBLE_EQ(longBlocks.work, 32 * shortBlocks.work);
    EXPECT_DOUBLE_EQ(longBlocks.bytes, 32 * shortBlocks.bytes);
    // Of the twenty blocks of silence, the first primes the next, the next may be refused, and the first granule
    // position may cut a block off.
    const auto withBlocks = [](int count) { return Link{.packets = std::vector(count, Bytes{0})}; };
    const double perBlock = perChannel(withBlocks(1)).work;
    EXPECT_DOUBLE_EQ(perChannel(withBlocks(2)).work, 2 * perBlock);
    EXPECT_DOUBLE_EQ(perChannel(withBlocks(3)).work, 3 * perBlock);
    EXPECT_DOUBLE_EQ(shortBlocks.work, 3 * perBlock);
    // However many there are, the blocks hold nothing.
    EXPECT_DOUBLE_EQ(setUpCharge({withBlocks(200)}).bytes, setUpCharge({withBlocks(1)}).bytes);

    // Each link is set up again, and only the largest is held.
    const SetUpCharge one = setUpCharge({{}}), two = setUpCharge({{}, {}});
    EXPECT_DOUBLE_EQ(two.work, 2 * one.work);
    EXPECT_DOUBLE_EQ(two.bytes, one.bytes);
    // Every book is held.
    const Codebook book{.entries = 1000};
    const auto booksBytes = [&](int count) {
        std::vector<Codebook> books(count, book);
        books.insert(books.begin(), Codebook{});
        return setUpCharge({{.books = books}}).bytes;
    };
    EXPECT_GT(booksBytes(1), booksBytes(0));
    EXPECT_DOUBLE_EQ(booksBytes(2) - booksBytes(1), booksBytes(1) - booksBytes(0));

    // Every comment is kept apart until the next link, at about 50 bytes and 60 ns each, over pages or on one.
    const auto perComment = [](std::uint32_t count) {
        const SetUpCharge none = setUpCharge({{}}), some = setUpCharge({{.comments = count}});
        return SetUpCharge{(some.work - none.work) / count, (some.bytes - none.bytes) / count};
    };
    for (const std::uint32_t count : {100u, 100'000u}) {
        EXPECT_GE(perComment(count).work, 60) << count;
        EXPECT_GE(perComment(count).bytes, 50) << count;
    }
    EXPECT_DOUBLE_EQ(setUpCharge({{.comments = 100'000}, {}}).bytes, setUpCharge({{.comments = 100'000}}).bytes);
}

TEST(OggDecoder, EndsAtItsProcessorDeadlineWhileTheLibraryReads) {
    // Thirty seconds decode in about 20 ms, so ten minutes outlast the time given on a machine however loaded.
    const Bytes part = oggFile(makeTone(44100, 30, {440, 660}));
    Bytes file;
    for (int i = 0; i < 20; ++i)
        append(file, part);
    const ScopedValue limits(budget, Budget{.processorDeadline = threadProcessorTime() + 20ms});
    // A sink that charges nothing leaves the library's reads as the only place that looks at the time.
    std::size_t heard = 0;
    std::string failure = "no failure";
    try {
        decodeVorbis(file, [&](const PcmBlock& block) { heard += block.samples.size(); });
    } catch (const OverBudget& overBudget) {
        failure = overBudget.what();
    }
    EXPECT_THAT(failure, HasSubstr("seconds of processor time"));
    constexpr std::size_t wholeBytes = 600 * 44100 * 2 * sizeof(std::int16_t);
    EXPECT_GT(heard, 0u); // The library had begun.
    EXPECT_LT(heard, wholeBytes / 2);
}

TEST(OggDecoder, EndsAtItsProcessorDeadlineWithinTheCallThatReadsTheHeadersOfALink) {
    // The library reads the headers of the next link within the call that asks for more sound, and reads a header
    // whole before it takes it apart: here into millions of comments, which takes it a second under the sanitizers.
    const Bytes file = chained({{}, {.comments = 1 << 22}});
    const ScopedValue limits(budget, Budget{});
    std::string failure = "no failure";
    try {
        decodeVorbis(file, [](const PcmBlock& block) {
            if (!block.samples.empty() && budget.processorDeadline == std::chrono::nanoseconds::max())
                budget = {.processorDeadline = threadProcessorTime()};
        });
    } catch (const OverBudget& overBudget) {
        failure = overBudget.what();
    }
    EXPECT_THAT(failure, HasSubstr("seconds of processor time"));
    EXPECT_LT(threadProcessorTime(), budget.processorDeadline + 500ms);
}

} // namespace
} // namespace lumetra::adlib
