#include "swf/compression.h"

#include "platform/budget.h"
#include "platform/handle.h"
#include "platform/size_limits.h"
#include "swf/exception.h"

#include <algorithm>

#include <libdeflate.h>
#define ZLIB_CONST
#include <zlib.h>

namespace lumetra::SwfLib {
namespace {

[[noreturn]] void throwCompressionFailure() {
    throw SwfException(SwfException::Code::Compression, "The compression library failed.");
}

/// Puts the stream behind the first `kept` bytes of `target`, of which `source` may be a part.
std::size_t compressInto(ByteView source, Bytes& target, std::size_t kept, CompressionLevel level) {
    const Handle<libdeflate_compressor, libdeflate_free_compressor> compressor(
        libdeflate_alloc_compressor(static_cast<int>(level)));
    if (!compressor)
        throw std::bad_alloc();

    // Left uninitialised: the pages that a well-compressed stream never reaches cost nothing.
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), source.size());
    const auto scratch = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    const auto length = libdeflate_zlib_compress(compressor.get(), source.data(), source.size(), scratch.get(), bound);
    if (length == 0)
        throwCompressionFailure();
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
