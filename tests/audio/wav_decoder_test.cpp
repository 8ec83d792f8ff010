/*
 * Builds small wave files in memory, decodes them and compares either the samples or the failure
 * text. The helpers below make format records and sample bytes, while formatRecord, riffChunk,
 * riffWave and wavFile assemble them into files. Two tests run tables of cases, and the one
 * between them varies the chunks around the data.
 */
#include "audio/decoding.h"

namespace lumetra::adlib {
namespace {

using testing::ElementsAre;
using Samples = std::vector<std::int16_t>;

const Bytes mono16 = formatRecord(1, 1, 11025, 16);

// Copies the values as they lie in memory, so the bytes match a wave file's order on a
// little-endian machine.
template <class Float> Bytes floats(std::initializer_list<Float> values) {
    return toBytes({reinterpret_cast<const std::uint8_t*>(values.begin()), values.size() * sizeof(Float)});
}

// Takes its bytes by value, so mono16 stays as it is for other cases. Growing appends zeros and
// shrinking cuts the tail.
Bytes resized(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes withBlockAlign(Bytes format, std::uint8_t blockAlign) {
    // Offset 12 follows the tag, the channels, the sample rate and the byte rate (2 + 2 + 4 + 4
    // bytes). It is the low byte of the block align; the high byte is left alone.
    format[12] = blockAlign;
    return format;
}

TEST(WavDecoder, ConvertsEverySampleTypeTo16Bits) {
    // The appended bytes give an extension of 22 bytes, 32 valid bits, a channel mask of 4 and a
    // sub-format starting with 3, the tag of the float rows. Zeros fill the rest up to 40 bytes.
    const Bytes extensibleFloat =
        resized(joined({formatRecord(0xFFFE, 1, 11025, 32), {22, 0, 32, 0, 4, 0, 0, 0, 3}}), 40);
    // Full scale maps to 16 bits. For 8 bits 0x80 is silence, so 0xFF gives 127 * 256 = 32512;
    // wider integers keep their top 16 bits, 0x123456 becoming 0x1234. Floats are multiplied by
    // 32768 and clipped, so 0.5 gives 16384 and 1 gives 32767, while NAN gives 0. The stereo row
    // has 6 bytes in blocks of 4, and its unfinished second block is dropped.
    const struct {
        const char* what;
        Bytes format, data;
        Samples expected;
    } cases[] = {
        {"8 bits", formatRecord(1, 1, 11025, 8), {0x80, 0xFF, 0x00}, {0, 32512, -32768}},
        {"24 bits", formatRecord(1, 1, 11025, 24), {0x56, 0x34, 0x12, 0, 0, 0x80}, {0x1234, -32768}},
        {"32 bits", formatRecord(1, 1, 11025, 32), {0x78, 0x56, 0x34, 0x12}, {0x1234}},
        {"float", formatRecord(3, 1, 11025, 32), floats<float>({0.5, 1, -1e30f, NAN}), {16384, 32767, -32768, 0}},
        {"double", formatRecord(3, 1, 11025, 64), floats<double>({-0.25, HUGE_VAL}), {-8192, 32767}},
        {"extensible", extensibleFloat, floats<float>({0.5}), {16384}},
        {"half a stereo block", formatRecord(1, 2, 11025, 16), {1, 0, 2, 0, 3, 0}, {1, 2}},
        {"longest format chunk", resized(mono16, 274), {1, 0}, {1}},
    };
    for (const auto& [what, format, data, expected] : cases)
        EXPECT_EQ(decode(SoundFormat::Wav, wavFile(format, data)).samples, expected) << what;
}

TEST(WavDecoder, ReadsTheDataChunkAloneAndNoFurtherThanTheFileGoes) {
    // RIFF pads a chunk of odd length to an even one, so a reader that skipped just the three
    // bytes would miss the next header.
    const Bytes odd = riffChunk("LIST", Bytes{1, 2, 3});
    const Bytes surrounded = riffWave({odd, riffChunk("fmt ", mono16), odd, riffChunk("data", Bytes{7, 0}), odd});
    EXPECT_THAT(decode(SoundFormat::Wav, surrounded).samples, ElementsAre(7));

    // The chunk claims 0xFFFFFFFF bytes but four follow. The length has to be limited to what the
    // file holds, without overflowing when it is added to a position.
    const Bytes endless = joined({toBytes(asBytes("data")), littleEndian(0xFFFFFFFF, 4), {7, 0, 8, 0}});
    EXPECT_THAT(decode(SoundFormat::Wav, riffWave({riffChunk("fmt ", mono16), endless})).samples, ElementsAre(7, 8));

    const Bytes aLaw = riffChunk("fmt ", formatRecord(6, 1, 11025, 8));
    // This format has one byte per sample, so the same four bytes now count as four samples.
    EXPECT_EQ(decode(SoundFormat::Wav, riffWave({aLaw, endless})).length(), 4u);
    // An empty data chunk gives no samples, and the chunk after it must not be read as sound.
    EXPECT_EQ(decode(SoundFormat::Wav, riffWave({aLaw, riffChunk("data", {}), odd})).length(), 0u);
}

TEST(WavDecoder, SaysWhatIsWrongWithAFile) {
    const Bytes data(24);
    const char* const noConversion = "can't format destination format tags. MMRESULT = 512";
    // The rows pin the order of the checks as well as the texts. A data chunk is searched for
    // after the format chunk, so one that comes before it does not count. A format of 274 bytes
    // passes above and 275 is too big here. The file cut to 37 bytes lacks the last byte of its
    // format, as 12 + 8 + 18 = 38. The last row fills the data with 0xFF because there the data,
    // not the format, has to be refused.
    const std::pair<Bytes, const char*> cases[] = {
        {{}, "file NAME isn't RIFF/WAVE"},
        {riffChunk("RIFF", asBytes("AVI ")), "file NAME isn't RIFF/WAVE"},
        {riffChunk("RF64", joined({toBytes(asBytes("WAVE")), riffChunk("ds64", Bytes(28)), riffChunk("fmt ", mono16),
                                   riffChunk("data", data)})),
         "file NAME isn't RIFF/WAVE but RF64, which is not supported"},
        {riffWave({riffChunk("data", data)}), "file NAME hasn't valid format chunk"},
        {wavFile(resized(mono16, 275), data), "file NAME has it's format chunk too big"},
        {resized(wavFile(resized(mono16, 18), data), 37), "can't read format descriptor from file NAME"},
        {wavFile(resized(mono16, 14), data), "can't read format descriptor from file NAME"},
        {wavFile(formatRecord(0xFFFE, 1, 11025, 16), data), "can't read format descriptor from file NAME"},
        {riffWave({riffChunk("data", data), riffChunk("fmt ", mono16)}), "file NAME hasn't valid data chunk"},
        {wavFile(formatRecord(1, 3, 44100, 16), data), "bad channels value 3"},
        {wavFile(formatRecord(1, 0, 44100, 16), data), "bad channels value 0"},
        {wavFile(formatRecord(1, 1, 0, 16), data), "bad sample rate value 0"},
        {wavFile(formatRecord(1, 1, 99, 16), data), "bad sample rate value 99"},
        {wavFile(formatRecord(1, 1, 44100, 48), data), "bad bps value 48"},
        {wavFile(formatRecord(3, 1, 44100, 16), data), "bad bps value 16"},
        {wavFile(withBlockAlign(mono16, 0), data), "can't round up to ZERO align"},
        {wavFile(withBlockAlign(mono16, 4), data), noConversion},
        {wavFile(formatRecord(0x4242, 1, 44100, 16), data), noConversion},
        {wavFile(formatRecord(0xF1AC, 1, 44100, 16), data), noConversion}, // FLAC, which FFmpeg has
        {wavFile(formatRecord(0x11, 1, 44100, 16), data), "can't open conversion stream. MMRESULT = -1094995529"},
        {wavFile(withBlockAlign(formatRecord(2, 1, 44100, 4), 12), Bytes(24, 0xFF)), "can't convert data chunk header"},
    };
    for (const auto& [file, message] : cases)
        EXPECT_EQ(failureOf(SoundFormat::Wav, file), message);
}

} // namespace
} // namespace lumetra::adlib
