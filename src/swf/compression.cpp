#include "swf/compression.h"

#include "platform/budget.h"
#include "platform/handle.h"
#include "platform/size_limits.h"
#include "swf/exception.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

#include <libdeflate.h>
#include <nettle/sha2.h>
#define ZLIB_CONST
#include <zlib.h>

namespace lumetra::SwfLib {
namespace {

[[noreturn]] void throwCompressionFailure() {
    throw SwfException(SwfException::Code::Compression, "The compression library failed.");
}

/// What deflating costs at a level. It passes quickly over runs; at any other position it compares with the earlier
/// positions of its window that begin with the same four bytes, up to a depth that the level sets. So a photograph is
/// cheap, and a dithered picture, whose few colours make every search as deep as it may go, is not.
struct DeflatePrice {
    CompressionLevel level;
    double byteCost, searchCost, comparisonCost;
    int deepestSearch;
    std::uint8_t headerFlags; ///< The second byte of a stream's header, which names its level as the library does.
};

/// Measured against the library on photographs, dithered pictures, screenshots and bytes drawn from a few values: at
/// level 9 all of them within 0.5 to 2.3 times what it takes, at level 6 all but bytes drawn from a few values within
/// 0.5 to 1.6, and those down to a fifth, where the processor time is what ends it.
constexpr DeflatePrice deflatePrices[] = {
    {CompressionLevel::Default, 0.5, 10, 0.3, 32, 0x9C},
    {CompressionLevel::Best, 8, 0, 1.3, 150, 0xDA},
};

const DeflatePrice& priceOf(CompressionLevel level) {
    return *std::ranges::find(deflatePrices, level, &DeflatePrice::level);
}

/// A seed that only all of the data gives, and that no change to it can steer to a value chosen beforehand.
std::uint64_t seedOf(ByteView data) {
    sha256_ctx hash;
    sha256_init(&hash);
    sha256_update(&hash, data.size(), data.data());
    std::array<std::uint8_t, 8> digest;
    sha256_digest(&hash, digest.size(), digest.data());
    std::uint64_t seed = 0;
    for (const std::uint8_t byte : digest)
        seed = seed << 8 | byte;
    return seed;
}

/// Looks at one position in `stride`, at an offset in each that a sequence seeded by all the data chooses, so that no
/// part of the data can be made cheap where it is looked at and slow elsewhere.
double deflatingCost(ByteView data, CompressionLevel level) {
    const DeflatePrice& price = priceOf(level);
    constexpr int stride = 16;
    constexpr std::size_t gram = 4, halfWindow = 16384;
    // Runs, and patterns that repeat every few bytes or every eight pixels, as ordered dithers do, are matched at once.
    constexpr std::size_t repeats[] = {1, 2, 4, 32}, longestRepeat = 32;
    // A prime, so that the four-byte beginnings spread evenly over the counts.
    constexpr std::size_t beginningCounts = 4093;
    const auto beginningAt = [&](std::size_t at) {
        std::uint32_t beginning;
        std::memcpy(&beginning, &data[at], gram);
        return beginning;
    };

    std::mt19937_64 offsets(seedOf(data));
    // How often each beginning was seen in the older and in the newer half of the window.
    std::array<std::array<int, beginningCounts>, 2> seen{};
    int newer = 0;
    std::size_t halfEnd = halfWindow;
    double cost = price.byteCost * data.size();
    for (std::size_t from = longestRepeat; from + stride + gram <= data.size(); from += stride) {
        const std::size_t at = from + offsets() % stride;
        if (at >= halfEnd) {
            newer ^= 1;
            seen[newer].fill(0);
            halfEnd += halfWindow;
        }
        const std::uint32_t beginning = beginningAt(at);
        const std::size_t count = beginning * 2654435761u % beginningCounts;
        const int earlier = stride * (seen[newer ^ 1][count] + seen[newer][count]++);
        if (std::ranges::none_of(repeats, [&](std::size_t back) { return beginningAt(at - back) == beginning; }))
            cost += stride * (price.searchCost + price.comparisonCost * std::min(earlier, price.deepestSearch));
    }
    return cost;
}

/// The library deflates in one call, which on data made to be slow takes up to a third of a microsecond a byte. Where
/// its price says that a call could take long, the stream is therefore made of pieces, each deflated alone, and the
/// processor time is looked at between them. Joining them costs a few nanoseconds a byte, which most data, costing
/// less than that price, is spared; the price is at least a fifth of the time, so one call ends within about a second.
constexpr double longestCallWork = 0.25e9;
constexpr std::size_t pieceSize = 1 << 20;
/// Written behind a piece to join it to the next: at most a byte for a block header, and a stored block's lengths.
constexpr std::size_t joinBytes = 5;
constexpr std::size_t headerBytes = 2, checksumBytes = 4;

struct FinalBlock {
    std::size_t headerBit;
    unsigned paddingBits; ///< Of the stream's last byte.
};

/// Where the last block of a complete raw deflate stream begins, which only decoding the stream can tell.
FinalBlock findFinalBlock(ByteView stream) {
    z_stream inflater{.next_in = stream.data(), .avail_in = static_cast<uInt>(stream.size())};
    if (inflateInit2(&inflater, -MAX_WBITS) != Z_OK)
        throw std::bad_alloc();
    const Handle<z_stream, inflateEnd> owner(&inflater);

    std::array<std::uint8_t, 1 << 15> discarded;
    std::size_t blockStart = 0;
    for (;;) {
        inflater.next_out = discarded.data();
        inflater.avail_out = discarded.size();
        if (inflate(&inflater, Z_BLOCK) != Z_OK)
            throwCompressionFailure();
        // Between blocks, the bits of the last byte read that belong to what follows.
        const unsigned unusedBits = inflater.data_type & 7;
        constexpr int betweenBlocks = 128, lastBlockBegun = 64;
        if (!(inflater.data_type & betweenBlocks))
            continue;
        if (inflater.data_type & lastBlockBegun) {
            if (inflater.avail_in != 0)
                throwCompressionFailure();
            return {blockStart, unusedBits};
        }
        blockStart = (stream.size() - inflater.avail_in) * 8 - unusedBits;
    }
}

/// Makes a complete raw deflate stream go on into the next piece: its last block loses the flag that ends the stream,
/// and an empty stored block brings it to a byte boundary, where the next piece begins. Returns its new length.
std::size_t continueStream(std::uint8_t* piece, std::size_t length) {
    const auto [finalBlock, paddingBits] = findFinalBlock({piece, length});
    piece[finalBlock / 8] &= ~(1u << finalBlock % 8);
    piece[length - 1] &= 0xFFu >> paddingBits;
    // The stored block's header is three zero bits, which fit in the padding or take one more byte.
    if (paddingBits < 3)
        piece[length++] = 0;
    for (const std::uint8_t lengths : {0x00, 0x00, 0xFF, 0xFF})
        piece[length++] = lengths;
    return length;
}

class Deflater {
public:
    explicit Deflater(CompressionLevel level)
        : headerFlags_(priceOf(level).headerFlags), compressor_(libdeflate_alloc_compressor(static_cast<int>(level))) {
        if (!compressor_)
            throw std::bad_alloc();
    }

    /// The most that `writeStream` writes for `size` bytes, in pieces or not.
    std::size_t bound(std::size_t size, bool inPieces) const {
        if (!inPieces)
            return libdeflate_zlib_compress_bound(compressor_.get(), size);
        const std::size_t pieces = size / pieceSize, rest = size % pieceSize;
        return headerBytes + checksumBytes + pieces * pieceBound(pieceSize) + (rest ? pieceBound(rest) : 0);
    }

    /// Writes one zlib stream of `source` to `out`, which has room for its bound, and returns its length.
    std::size_t writeStream(ByteView source, bool inPieces, std::uint8_t* out) const {
        if (!inPieces) {
            const auto length = libdeflate_zlib_compress(compressor_.get(), source.data(), source.size(), out,
                                                         bound(source.size(), false));
            if (length == 0)
                throwCompressionFailure();
            return length;
        }
        std::uint8_t* end = out;
        *end++ = 0x78; // Deflate, with a window of 32 KiB.
        *end++ = headerFlags_;
        std::uint32_t checksum = 1;
        for (std::size_t start = 0; start < source.size(); start += pieceSize) {
            checkProcessorTime();
            const ByteView piece = source.subspan(start, std::min(pieceSize, source.size() - start));
            std::size_t length = libdeflate_deflate_compress(compressor_.get(), piece.data(), piece.size(), end,
                                                             pieceBound(piece.size()) - joinBytes);
            if (length == 0)
                throwCompressionFailure();
            if (start + piece.size() < source.size())
                length = continueStream(end, length);
            checksum = libdeflate_adler32(checksum, piece.data(), piece.size());
            end += length;
        }
        for (const int shift : {24, 16, 8, 0})
            *end++ = static_cast<std::uint8_t>(checksum >> shift);
        return end - out;
    }

private:
    std::size_t pieceBound(std::size_t size) const {
        return libdeflate_deflate_compress_bound(compressor_.get(), size) + joinBytes;
    }

    std::uint8_t headerFlags_;
    Handle<libdeflate_compressor, libdeflate_free_compressor> compressor_;
};

/// Puts the stream behind the first `kept` bytes of `target`, of which `source` may be a part.
std::size_t compressInto(ByteView source, Bytes& target, std::size_t kept, CompressionLevel level) {
    const double work = deflatingCost(source, level);
    spendWork(work);
    const Deflater deflater(level);
    const bool inPieces = work > longestCallWork && source.size() > pieceSize;

    // Left uninitialised: the pages that a well-compressed stream never reaches cost nothing.
    const std::size_t bound = deflater.bound(source.size(), inPieces);
    const auto scratch = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    const std::size_t length = deflater.writeStream(source, inPieces, scratch.get());
    // Otherwise a stream that is a little longer than its source would double the target.
    if (kept + length > target.capacity()) {
        target = toBytes(ByteView(target).first(kept));
        target.reserve(kept + length);
    }
    target.resize(kept);
    append(target, {scratch.get(), length});
    return length;
}

} // namespace

std::size_t swfCompress(ByteView source, Bytes& target, CompressionLevel level) {
    return compressInto(source, target, target.size(), level);
}

void swfCompressInPlace(Bytes& bytes, std::size_t start, CompressionLevel level) {
    compressInto(ByteView(bytes).subspan(start), bytes, start, level);
    bytes.shrink_to_fit();
}

Bytes swfUncompress(ByteView source, std::size_t expectedLength) {
    if (expectedLength > maxResourceBytes || source.size() > maxResourceBytes)
        throwMalformed("the movie is over the size limit");
    constexpr double sourceByteCost = 30, inflatedByteCost = 4;
    spendWork(sourceByteCost * source.size() + inflatedByteCost * expectedLength);
    expectRoom(3.0 * expectedLength);

    z_stream stream{.next_in = source.data(), .avail_in = static_cast<uInt>(source.size())};
    if (inflateInit(&stream) != Z_OK)
        throw std::bad_alloc();
    const Handle<z_stream, inflateEnd> owner(&stream);

    // The buffer grows with what arrives, up to one byte more than expected so that a longer stream shows.
    Bytes result;
    int status = Z_OK;
    while (status == Z_OK && stream.total_out == result.size() && result.size() <= expectedLength) {
        result.resize(std::min(2 * (result.size() + source.size()) + 1, expectedLength + 1));
        stream.next_out = result.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(result.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    if (status == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR && status != Z_DATA_ERROR)
        throwCompressionFailure();
    if (status != Z_STREAM_END || stream.total_out != expectedLength)
        throwMalformed("the compressed data is corrupt or not of the stated length");
    result.resize(expectedLength);
    return result;
}

} // namespace lumetra::SwfLib
