#include "platform/audio/vorbis_setup.h"

#include "platform/audio/codec.h"
#include "platform/handle.h"
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <vector>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

namespace lumetra {
namespace {

/// Setting up a codebook puts a table on the stack with a few bytes for each entry that has a codeword: a book of
/// 98,304 entries overflowed a stack of 1 MiB, where one of 65,536 did not. Encoders write books of 6,561 at most.
constexpr std::uint32_t maxCodebookEntries = 1 << 15;

/// What the library spends on a codebook, measured with a margin on real files and on books of 2^16 entries: for
/// each entry, for each entry with a codeword, and for each number of its lookup table, once as read and once as kept.
struct Price {
    double work, bytes;
};
constexpr Price perEntry{20, 2}, perCodeword{400, 16}, perValue{40, 8};

/// What the library spends on a residue: a table with a row for each way to classify the partitions that one entry of
/// its classbook covers, and a number in the row for each partition.
constexpr Price perClassifying{100, 48}, perClassification{30, 8};

/// What setting up the decoder of a link costs beyond its codebooks and residues, measured at 30 us for a link, 10 ns
/// and 6 bytes for each sample of its two block sizes (the transforms), and 4.5 ns and 8 bytes for each sample of a
/// long block in each channel: the library keeps a long block for each channel twice, and transforms a whole block for
/// each channel for every packet, however short.
constexpr Price perLink{100'000, 65'536}, perBlockSample{25, 16}, perChannelSample{12, 16};

/// The blocks of a link that the library decodes without handing out their sound, so that no sink pays for them: the
/// first, which only primes the next, and the first that it hands out of a link whose format the sink refuses. Besides
/// these, a granule position set back cuts off whole the block whose packet has it, where the library takes it as the
/// end of the stream or has no count of its own to hold it to: on a page that marks the end, and on the first page
/// with a position after the link starts or after a lost page. The library takes any number of both. Elsewhere it
/// keeps its own count, so the position on every page of a stream written a packet a page costs nothing more.
constexpr std::uint64_t unpaidBlocks = 2;

/// A floor of type 0 computes a curve at each of its points, one for each bark band up to half a long block, at a cost
/// that grows with its order: measured at 35 ns and 0.5 ns for each coefficient, for every channel of every packet. It
/// first maps its points for each block size, measured at 37 ns and 4 bytes a point, and keeps a vector of its
/// coefficients and of its book for each channel, 4 bytes a number.
constexpr double perSpectralPoint = 100, perSpectralOrder = 2;
constexpr Price perMapPoint{100, 8};
constexpr double perCoefficientBytes = 8;

/// The library keeps each comment of a link, however short, in a block of its own with a pointer and a length beside
/// it, until the next link starts. A header of empty comments, 4 bytes each, measured at 14 ns and 13 bytes for each
/// of its bytes, through the whole load.
constexpr Price perCommentByte{25, 16};

/// The library sums every page that it finds, and after a false start it looks again from the next byte: a run of
/// false starts that each declare a long page has it sum the same bytes again and again. Measured at 0.6 ns a byte.
constexpr double summedByteCost = 1.5;

constexpr std::string_view setupSignature = "\x05vorbis";
constexpr std::uint32_t codebookSync = 0x564342;

[[noreturn]] void refuse(const std::string& reason) {
    throw CodecError(CodecStep::CheckHeaders, OV_EBADHEADER, reason);
}

/// Reads a packet as Vorbis packs it: fields of up to 32 bits, each from the lowest bit up.
class BitReader {
public:
    explicit BitReader(ByteView bytes) : bytes_(bytes) {}

    std::uint32_t read(int count) {
        std::uint32_t value = 0;
        for (int done = 0; done < count;) {
            const std::size_t byte = position_ / 8;
            if (byte >= bytes_.size())
                refuse("its setup header breaks off");
            const int offset = static_cast<int>(position_ % 8), taken = std::min(8 - offset, count - done);
            value |= static_cast<std::uint32_t>((bytes_[byte] >> offset) & ((1U << taken) - 1)) << done;
            done += taken;
            position_ += taken;
        }
        return value;
    }
    bool readFlag() { return read(1) != 0; }

    void skip(std::uint64_t count) {
        if (count > bytes_.size() * std::uint64_t{8} - position_)
            refuse("its setup header breaks off");
        position_ += count;
    }

private:
    ByteView bytes_;
    std::uint64_t position_ = 0;
};

/// The number of bits that `value` needs.
int bitLength(std::uint32_t value) {
    return static_cast<int>(std::bit_width(value));
}

/// The largest number whose power of `dimensions` is at most `entries`: the values of each dimension of a lattice.
std::uint64_t latticeValues(std::uint32_t entries, std::uint32_t dimensions) {
    const auto fits = [&](std::uint64_t root) {
        std::uint64_t power = 1;
        for (std::uint32_t i = 0; i < dimensions && power <= entries; ++i)
            power *= root;
        return power <= entries;
    };
    auto root = static_cast<std::uint64_t>(std::pow(entries, 1.0 / dimensions));
    while (root > 0 && !fits(root))
        --root;
    while (fits(root + 1))
        ++root;
    return root;
}

struct Codebook {
    std::uint32_t entries, dimensions;
};

/// Reads one codebook and charges its work, and returns the memory that it takes.
double readCodebook(BitReader& in, int number, std::vector<Codebook>& books) {
    if (in.read(24) != codebookSync)
        refuse(formatText("its codebook %d is damaged", number));
    const std::uint32_t dimensions = in.read(16), entries = in.read(24);
    if (dimensions == 0 || entries == 0)
        refuse(formatText("its codebook %d is empty", number));
    if (entries > maxCodebookEntries)
        refuse(formatText("its codebook %d has %u entries, over the limit of %u", number, entries, maxCodebookEntries));
    spendWork(perEntry.work * entries);

    std::uint32_t codewords = entries;
    if (in.readFlag()) {
        // Runs of lengths in order, each run as long as the number that opens it.
        std::uint32_t length = in.read(5) + 1;
        for (std::uint32_t entry = 0; entry < entries; ++length) {
            entry += in.read(bitLength(entries - entry));
            if (entry > entries || length > 32)
                refuse(formatText("its codebook %d is damaged", number));
        }
    } else {
        const bool sparse = in.readFlag();
        codewords = 0;
        for (std::uint32_t entry = 0; entry < entries; ++entry)
            if (!sparse || in.readFlag()) {
                in.read(5);
                ++codewords;
            }
    }
    spendWork(perCodeword.work * codewords);

    std::uint64_t values = 0, table = 0;
    switch (in.read(4)) {
    case 0: break;
    case 1: values = latticeValues(entries, dimensions); break;
    case 2: values = std::uint64_t{entries} * dimensions; break;
    default: refuse(formatText("its codebook %d is damaged", number));
    }
    if (values) {
        constexpr int floatBits = 32;
        in.skip(2 * floatBits); // the least value and the step between two
        const int valueBits = static_cast<int>(in.read(4)) + 1;
        in.read(1); // whether each value adds to the one before
        in.skip(values * valueBits);
        table = std::uint64_t{codewords} * dimensions;
    }
    spendWork(perValue.work * static_cast<double>(values + table));
    books.push_back({entries, dimensions});
    return perEntry.bytes * entries + perCodeword.bytes * codewords +
           perValue.bytes * static_cast<double>(values + table);
}

/// A floor of type 0, which no encoder writes any more, and whose cost grows with its order.
struct SpectralFloor {
    std::uint32_t order = 0, barkBands = 0;
    std::uint32_t vectorLength = 0; ///< The largest dimension of its books, which it decodes its coefficients with.
};

/// Times and floors of type 1 cost little to set up; floors of type 0 are returned.
std::vector<SpectralFloor> readTimesAndFloors(BitReader& in, const std::vector<Codebook>& books) {
    for (int count = static_cast<int>(in.read(6)) + 1, i = 0; i < count; ++i)
        if (in.read(16) != 0)
            refuse("its setup header is damaged");

    enum FloorType { Spectral, Linear };
    std::vector<SpectralFloor> spectralFloors;
    for (int count = static_cast<int>(in.read(6)) + 1, i = 0; i < count; ++i) {
        switch (in.read(16)) {
        case Spectral: {
            SpectralFloor& floor = spectralFloors.emplace_back();
            floor.order = in.read(8);
            in.skip(16); // rate
            floor.barkBands = in.read(16);
            in.skip(6 + 8); // amplitude bits and offset
            for (std::uint32_t count = in.read(4) + 1, j = 0; j < count; ++j)
                if (const std::uint32_t book = in.read(8); book < books.size())
                    floor.vectorLength = std::max(floor.vectorLength, books[book].dimensions);
            break;
        }
        case Linear: {
            std::vector<std::uint32_t> partitionClasses(in.read(5));
            for (std::uint32_t& partitionClass : partitionClasses)
                partitionClass = in.read(4);
            const std::uint32_t classes = partitionClasses.empty() ? 0 : std::ranges::max(partitionClasses) + 1;
            std::vector<std::uint32_t> dimensions(classes);
            for (std::uint32_t& classDimensions : dimensions) {
                classDimensions = in.read(3) + 1;
                const std::uint32_t subclasses = in.read(2);
                in.skip((subclasses ? 8 : 0) + 8 * (1 << subclasses)); // master book, subclass books
            }
            in.skip(2);
            const std::uint32_t rangeBits = in.read(4);
            for (const std::uint32_t partitionClass : partitionClasses)
                in.skip(std::uint64_t{dimensions[partitionClass]} * rangeBits);
            break;
        }
        default: refuse("its setup header is damaged");
        }
    }
    return spectralFloors;
}

/// Reads the residues and charges their work, and returns the memory that they take.
double readResidues(BitReader& in, const std::vector<Codebook>& books) {
    double bytes = 0;
    for (int count = static_cast<int>(in.read(6)) + 1, number = 1; number <= count; ++number) {
        constexpr std::uint32_t lastType = 2;
        if (in.read(16) > lastType)
            refuse("its setup header is damaged");
        in.skip(3 * 24); // begin, end, partition size
        const std::uint32_t classifications = in.read(6) + 1, classbook = in.read(8);
        if (classbook >= books.size())
            refuse(formatText("its residue %d is damaged", number));
        // The library makes a row for every combination, and so does an encoder: each is an entry of the classbook.
        const auto [entries, dimensions] = books[classbook];
        double rows = 1;
        for (std::uint32_t i = 0; i < dimensions && rows <= entries; ++i)
            rows *= classifications;
        if (rows > entries)
            refuse(formatText("its residue %d has more classifications than its classbook", number));
        spendWork(rows * (perClassifying.work + perClassification.work * dimensions));
        bytes += rows * (perClassifying.bytes + perClassification.bytes * dimensions);

        std::vector<std::uint32_t> cascades(classifications);
        for (std::uint32_t& cascade : cascades) {
            cascade = in.read(3);
            if (in.readFlag())
                cascade |= in.read(5) << 3;
        }
        for (const std::uint32_t cascade : cascades)
            in.skip(8 * std::popcount(cascade));
    }
    return bytes;
}

/// What a setup header leaves to its link's cost: the memory of its codebooks and residues, and its floors of type 0.
struct Setup {
    double bytes = 0;
    std::vector<SpectralFloor> spectralFloors;
};

/// Charges the work of a setup header's codebooks and residues. What follows them, the mappings and modes, costs
/// little.
Setup chargeSetupHeader(ByteView packet) {
    BitReader in(packet.subspan(setupSignature.size()));
    const int count = static_cast<int>(in.read(8)) + 1;
    std::vector<Codebook> books;
    Setup setup;
    for (int number = 1; number <= count; ++number) {
        setup.bytes += readCodebook(in, number, books);
        expectRoom(setup.bytes);
    }
    setup.spectralFloors = readTimesAndFloors(in, books);
    setup.bytes += readResidues(in, books);
    expectRoom(setup.bytes);
    return setup;
}

/// A logical stream that the library sets a decoder up for, as its identification header and setup header describe it.
struct Link {
    double channels = 0;
    double shortBlock = 0, longBlock = 0;
    Setup setup;
    bool setUp = false;
    double commentBytes = 0;      ///< Of the packets that the library may take for comment headers.
    std::uint64_t packets = 0;    ///< Those that follow the setup header: the blocks.
    std::uint64_t cutPackets = 0; ///< Those whose granule position may cut their block off.
    bool counting = false;        ///< Whether the library keeps a count of the samples to hold a position to.

    /// Setting up, the blocks that no sink pays for, and the curves of the floors of type 0 for every packet.
    double work() const {
        const double blockSamples = shortBlock + longBlock, channelSamples = channels * longBlock;
        double work =
            perLink.work + perBlockSample.work * blockSamples + perCommentByte.work * commentBytes +
            perChannelSample.work * channelSamples * static_cast<double>(std::min(packets, unpaidBlocks + cutPackets));
        double pointsWork = 0;
        for (const SpectralFloor& floor : setup.spectralFloors) {
            work += perMapPoint.work * blockSamples / 2;
            const double points = std::min<double>(longBlock / 2, floor.barkBands);
            pointsWork = std::max(pointsWork, points * (perSpectralPoint + perSpectralOrder * floor.order));
        }
        return work + static_cast<double>(packets) * channels * pointsWork;
    }

    /// What the decoder holds while the link decodes.
    double bytes() const {
        const double blockSamples = shortBlock + longBlock;
        double bytes = setup.bytes + perLink.bytes + perBlockSample.bytes * blockSamples +
                       perCommentByte.bytes * commentBytes + perChannelSample.bytes * channels * longBlock;
        double coefficients = 0;
        for (const SpectralFloor& floor : setup.spectralFloors) {
            bytes += perMapPoint.bytes * blockSamples / 2;
            coefficients = std::max(coefficients, static_cast<double>(floor.order) + floor.vectorLength + 1);
        }
        return bytes + perCoefficientBytes * channels * coefficients;
    }
};

constexpr std::string_view identificationSignature = "\x01vorbis";

/// The link that an identification header starts. The library takes block sizes of up to 2^13 only.
Link linkOf(ByteView header) {
    constexpr std::size_t channelsAt = 11, blockSizesAt = 28, largestBlockBits = 13;
    Link link;
    if (header.size() > blockSizesAt) {
        link.channels = header[channelsAt];
        const auto blockSize = [](int bits) { return std::ldexp(1.0, std::min<int>(bits, largestBlockBits)); };
        link.shortBlock = blockSize(header[blockSizesAt] & 0xF);
        link.longBlock = blockSize(header[blockSizesAt] >> 4);
    }
    return link;
}

bool isSetupHeader(ByteView start) {
    return asText(start).starts_with(setupSignature);
}

bool isCommentHeader(ByteView start) {
    constexpr std::string_view commentSignature = "\x03vorbis";
    return asText(start).starts_with(commentSignature);
}

/// Only the packet that ends a page has the page's granule position.
void countBlock(Link& link, const ogg_page& page, bool endsPage) {
    constexpr ogg_int64_t noPosition = -1;
    ++link.packets;
    if (!endsPage || ogg_page_granulepos(&page) == noPosition)
        return;
    if (ogg_page_eos(&page) || !link.counting)
        ++link.cutPackets;
    link.counting = true;
}

/// Finds every link of the file and every packet that the library may take for a setup header, however its pages are
/// laid out, and counts the packets of each link. The pages are those that the library would find; a packet that goes
/// on over pages is followed as the library follows it. A setup header is charged as soon as it is found.
std::vector<Link> readLinks(ByteView file) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    const Handle<ogg_sync_state, ogg_sync_clear> synced(&sync);

    std::unordered_map<int, Bytes> open; ///< By stream.
    HeldMemory openBytes;
    std::vector<Link> links;
    std::unordered_map<int, std::size_t> current; ///< The link that each stream is in.
    std::unordered_map<int, long> nextPages;      ///< The number that each stream's next page should have.
    std::unordered_map<int, bool> inComment;      ///< Whether each stream's open packet is a comment header.

    const auto take = [&](int stream, ByteView packet) {
        Setup setup = chargeSetupHeader(packet);
        if (!current.contains(stream)) {
            current[stream] = links.size();
            links.emplace_back();
        }
        links[current[stream]].setUp = true;
        Setup& taken = links[current[stream]].setup;
        taken.bytes = std::max(taken.bytes, setup.bytes);
        taken.spectralFloors.insert(taken.spectralFloors.end(), setup.spectralFloors.begin(),
                                    setup.spectralFloors.end());
    };

    const auto readPage = [&](const ogg_page& page) {
        const int stream = ogg_page_serialno(&page);
        const long number = ogg_page_pageno(&page);
        const bool continued = ogg_page_continued(&page);
        const ByteView body(page.body, page.body_len);
        const auto expected = nextPages.find(stream);
        const bool afterLostPage = expected != nextPages.end() && expected->second != number;
        nextPages[stream] = number + 1;
        if (ogg_page_bos(&page) && asText(body).starts_with(identificationSignature)) {
            current[stream] = links.size();
            links.push_back(linkOf(body));
        } else if (afterLostPage && current.contains(stream)) {
            links[current[stream]].counting = false; // the library's count is lost with the page
        }
        auto found = open.find(stream);
        if (found != open.end() && afterLostPage) {
            open.erase(found); // after a lost page, the library drops what went before it too
            found = open.end();
        }
        if (found != open.end() && (!continued || ogg_page_bos(&page)))
            refuse("its setup header breaks off");

        Bytes* packet = found != open.end() ? &found->second : nullptr;
        bool atStart = !continued;
        bool& commenting = inComment[stream];
        const int segments = page.header[26];
        std::size_t offset = 0;
        for (int i = 0; i < segments; ++i) {
            const int length = page.header[27 + i];
            const ByteView piece(page.body + offset, length);
            offset += length;
            if (atStart && isSetupHeader(piece))
                packet = &open[stream];
            if (atStart)
                commenting = isCommentHeader(piece) && current.contains(stream);
            if (commenting) // one that goes on after a lost page is counted whole, which costs no more
                links[current[stream]].commentBytes += length;
            if (packet) {
                openBytes.add(length);
                append(*packet, piece);
            }
            atStart = length < 255;
            if (atStart && current.contains(stream) && links[current[stream]].setUp)
                countBlock(links[current[stream]], page, i + 1 == segments);
            if (atStart && packet) {
                take(stream, ByteView(*packet));
                open.erase(stream);
                packet = nullptr;
            }
        }
    };

    constexpr std::size_t chunkBytes = 65536;
    for (ByteView unread = file; !unread.empty();) {
        const std::size_t size = std::min(unread.size(), chunkBytes);
        char* const buffer = ogg_sync_buffer(&sync, static_cast<long>(size));
        if (!buffer)
            throw std::bad_alloc();
        std::memcpy(buffer, unread.data(), size);
        ogg_sync_wrote(&sync, static_cast<long>(size));
        unread = unread.subspan(size);
        ogg_page page;
        while (const int result = ogg_sync_pageout(&sync, &page))
            if (result > 0)
                readPage(page);
    }
    return links;
}

/// Charges summing every page that starts in the file, as this check and then the library find them: each sums what
/// the page declares once it has all of it, whether the page proves true or false.
void chargePageSums(ByteView file) {
    constexpr std::string_view capture = "OggS";
    constexpr std::size_t headerBytes = 27;
    const std::string_view text = asText(file);
    double summed = 0;
    for (std::size_t at = 0; (at = text.find(capture, at)) != std::string_view::npos; ++at) {
        if (file.size() - at < headerBytes || file.size() - at - headerBytes < file[at + headerBytes - 1])
            break; // the library waits for the rest of the header, and so for everything after it
        const ByteView segments = file.subspan(at + headerBytes, file[at + headerBytes - 1]);
        const std::size_t size = headerBytes + segments.size() + std::accumulate(segments.begin(), segments.end(), 0U);
        if (size <= file.size() - at)
            summed += static_cast<double>(size);
    }
    constexpr int passes = 2; // this check's and the library's
    spendWork(passes * summedByteCost * summed);
}

} // namespace

HeldMemory chargeVorbisSetUp(ByteView file) {
    chargePageSums(file);
    double largest = 0;
    for (const Link& link : readLinks(file)) {
        spendWork(link.work());
        largest = std::max(largest, link.bytes());
    }
    return HeldMemory(largest);
}

} // namespace lumetra
