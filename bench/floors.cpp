/*
 * Calls libpng with libdeflate, and LAME, directly on the input and drops what they produce, since
 * only the time spent matters. The two functions share no state, and each sets up and frees its
 * own compressor or encoder.
 */
#include "floors.h"

#include "platform/bytes.h"
#include "platform/handle.h"

#include <stdexcept>

#include <lame/lame.h>
#include <libdeflate.h>
#include <png.h>

namespace lumetra {

void decodeAndDeflatePng(const std::string& file) {
    png_image image{.version = PNG_IMAGE_VERSION};
    png_image_begin_read_from_file(&image, file.c_str());
    image.format = PNG_FORMAT_ARGB;
    // The buffer size depends on `format`, so that is set first: ARGB takes 4 bytes a pixel,
    // 7,680,000 for 1600 by 1200.
    Bytes pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);

    const Handle<libdeflate_compressor, libdeflate_free_compressor> compressor(libdeflate_alloc_compressor(9));
    Bytes deflated(libdeflate_zlib_compress_bound(compressor.get(), pixels.size()));
    libdeflate_zlib_compress(compressor.get(), pixels.data(), pixels.size(), deflated.data(), deflated.size());
}

void encodeWithLame(std::vector<std::int16_t>& samples, int kilobitsPerSecond) {
    const Handle<lame_global_flags, lame_close> lame(lame_init());
    lame_set_out_samplerate(lame.get(), 44100);
    lame_set_mode(lame.get(), STEREO);
    lame_set_brate(lame.get(), kilobitsPerSecond);
    lame_set_bWriteVbrTag(lame.get(), false);
    lame_set_disable_reservoir(lame.get(), true);
    lame_init_params(lame.get());

    // Counts values of both channels, so 4608 samples a channel. LAME's worst case is 1.25 * 4608
    // + 7200 = 12,960 bytes, which fits `output`; a larger chunk needs a larger buffer.
    constexpr std::size_t chunk = 2 * 4608;
    unsigned char output[16384];
    for (std::size_t at = 0; at < samples.size(); at += chunk) {
        const int count = static_cast<int>(std::min(chunk, samples.size() - at) / 2);
        if (lame_encode_buffer_interleaved(lame.get(), &samples[at], count, output, sizeof output) < 0)
            throw std::runtime_error("LAME failed");
    }
    lame_encode_flush(lame.get(), output, sizeof output);
}

} // namespace lumetra
