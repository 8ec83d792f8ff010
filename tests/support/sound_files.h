// Sound files made and read without the code under test: WAV by hand, everything else by the `ffmpeg` command.
#pragma once

#include "platform/files.h"
#include "support/scratch_folder.h"
#include "support/tones.h"

#include <initializer_list>
#include <string>

namespace lumetra {

inline Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes whole;
    for (const Bytes& part : parts)
        append(whole, part);
    return whole;
}

inline Bytes littleEndian(std::uint64_t value, int size) {
    Bytes bytes;
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> 8 * i));
    return bytes;
}

inline Bytes riffChunk(std::string_view id, ByteView data) {
    return joined({toBytes(asBytes(id)), littleEndian(data.size(), 4), toBytes(data), Bytes(data.size() % 2)});
}

inline Bytes riffWave(std::initializer_list<Bytes> chunks) {
    return riffChunk("RIFF", joined({toBytes(asBytes("WAVE")), joined(chunks)}));
}

/// The 16 bytes of an uncompressed sound's "fmt " chunk.
inline Bytes formatRecord(unsigned tag, unsigned channels, std::uint32_t sampleRate, unsigned bits) {
    const unsigned blockAlign = channels * bits / 8;
    return joined({littleEndian(tag, 2), littleEndian(channels, 2), littleEndian(sampleRate, 4),
                   littleEndian(sampleRate * blockAlign, 4), littleEndian(blockAlign, 2), littleEndian(bits, 2)});
}

inline Bytes wavFile(ByteView format, ByteView data) {
    return riffWave({riffChunk("fmt ", format), riffChunk("data", data)});
}

inline Bytes wavFile(const TestSound& sound) {
    return wavFile(formatRecord(1, sound.channels, sound.sampleRate, 16), sound.pcm());
}

/// What the `ffmpeg` command makes of `input`; the options name the output format with "-f".
inline Bytes runFfmpeg(ByteView input, const std::string& outputOptions) {
    const ScratchFolder folder;
    const std::string command = "ffmpeg -nostdin -v error -i '" + folder.write("input", input) + "' " + outputOptions +
                                " '" + folder / "output" + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
    return readFile(folder / "output").value();
}

inline Bytes mp3File(const TestSound& sound) {
    return runFfmpeg(wavFile(sound), "-c:a libmp3lame -f mp3");
}

inline Bytes wmaFile(const TestSound& sound) {
    return runFfmpeg(wavFile(sound), "-c:a wmav2 -f asf");
}

inline Bytes oggFile(const TestSound& sound) {
    return runFfmpeg(wavFile(sound), "-c:a libvorbis -f ogg");
}

/// The sound in any file that `ffmpeg` reads, a movie's stream included, converted to this rate and channel count.
inline TestSound hearWithFfmpeg(ByteView file, std::uint32_t sampleRate, unsigned channels) {
    const std::string options = "-vn -ar " + std::to_string(sampleRate) + " -ac " + std::to_string(channels);
    return TestSound::fromPcm(runFfmpeg(file, options + " -f s16le"), sampleRate, channels);
}

} // namespace lumetra
