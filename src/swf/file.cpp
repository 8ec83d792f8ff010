/*
 * Converts a whole movie between its bytes and a header with tags. Parsing takes the uncompressed
 * prefix first, inflates the rest if the signature asks for it, and reads the frame fields and the
 * tags from that body. Writing runs twice, once to measure and once into a buffer of that size,
 * and compression comes last.
 */
#include "swf/file.h"

#include "platform/numbers.h"
#include "swf/compression.h"

namespace lumetra::SwfLib {
namespace {

constexpr std::string_view plainSignature = "FWS";
constexpr std::string_view compressedSignature = "CWS";
constexpr std::string_view lzmaSignature = "ZWS";

/// Signature, version and length, which are never compressed.
constexpr std::size_t prefixLength = 8;
constexpr float frameRateUnit = 256;
/// The frame rate is 8.8 fixed point, so it stays below this.
constexpr int frameRateEnd = 256;

} // namespace

bool SwfFile::hasSignature(ByteView image) {
    return asText(image).starts_with(plainSignature) || asText(image).starts_with(compressedSignature);
}

void SwfFile::parse(ByteView image) {
    if (asText(image).starts_with(lzmaSignature))
        throwMalformed("the movie is compressed with LZMA, which is not read");
    if (!hasSignature(image))
        throwMalformed("the data does not begin with FWS or CWS");
    // A failure after this point leaves the movie without its former tags.
    tags.clear();

    SwfInputStream prefix(image);
    compressed = prefix.readBytes(3).front() == compressedSignature.front();
    version = prefix.readU8();
    const std::size_t length = prefix.readU32();

    ByteView body = prefix.readRestOfTag();
    Bytes inflated;
    if (compressed) {
        // The stated length includes the prefix, so 1000 stands for 992 inflated bytes. Below 8
        // the unsigned subtraction would wrap around.
        if (length < prefixLength)
            throwMalformed("the stated length is shorter than the header");
        inflated = swfUncompress(body, length - prefixLength);
        body = inflated;
    }

    constexpr double byteCost = 2;
    spendWork(byteCost * body.size());
    const HeldMemory inflatedMemory(inflated.capacity());
    SwfInputStream in(body, *this);
    in.memory.addContent(body.size());
    // Tag constructors choose their layout by this version, so it must be set before the tags are
    // read.
    in.version = version;
    frameSize = SwfRect::read(in);
    // A stored 0x0C00 is 3072, and 3072 / 256 gives 12 frames per second.
    frameRate = in.readU16() / frameRateUnit;
    frameCount = in.readU16();
    tags.read(in);
    memory = std::move(in.memory);
}

void SwfFile::write(SwfOutputStream& out) const {
    out.version = version;
    out.writeBytes(asBytes(compressed ? compressedSignature : plainSignature));
    out.writeU8(version);
    const auto length = out.reserve(4);
    frameSize.write(out);
    // The condition is negated so that NaN, which fails both comparisons, is refused too.
    if (!(frameRate >= 0 && frameRate < frameRateEnd))
        throw SwfException(SwfException::Code::TooLarge,
                           "The frame rate must be at least 0 and below " + std::to_string(frameRateEnd) + ".");
    out.writeU16(truncateToInt(frameRate * frameRateUnit), "The frame rate");
    out.writeU16(countFrames(), "The number of frames");
    tags.write(out);
    out.fill(length, out.position(), "The movie");
}

std::size_t SwfFile::computeSize() const {
    SwfOutputStream measure;
    write(measure);
    return measure.position();
}

Bytes SwfFile::write() && {
    SwfOutputStream out(computeSize());
    write(out);
    tags.clear();
    Bytes image = std::move(out).finish();
    // The prefix stays as written, so its length field keeps the uncompressed size, which parse
    // needs for inflating.
    if (compressed)
        swfCompressInPlace(image, prefixLength, CompressionLevel::Default);
    return image;
}

} // namespace lumetra::SwfLib
