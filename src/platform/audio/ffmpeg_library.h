// FFmpeg's functions, loaded on first use because linking its libraries would slow down every start.
#pragma once

#include <memory>
#include <new>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

// The functions in use, each with the library that has it.
#define LUMETRA_FFMPEG_FUNCTIONS(X)                                                                                    \
    X(avutil, av_channel_layout_default)                                                                               \
    X(avutil, av_frame_alloc)                                                                                          \
    X(avutil, av_frame_free)                                                                                           \
    X(avutil, av_free)                                                                                                 \
    X(avutil, av_log_set_level)                                                                                        \
    X(avutil, av_malloc)                                                                                               \
    X(swresample, swr_alloc_set_opts2)                                                                                 \
    X(swresample, swr_convert)                                                                                         \
    X(swresample, swr_free)                                                                                            \
    X(swresample, swr_get_out_samples)                                                                                 \
    X(swresample, swr_init)                                                                                            \
    X(avcodec, av_packet_alloc)                                                                                        \
    X(avcodec, av_packet_free)                                                                                         \
    X(avcodec, av_packet_unref)                                                                                        \
    X(avcodec, avcodec_alloc_context3)                                                                                 \
    X(avcodec, avcodec_find_decoder)                                                                                   \
    X(avcodec, avcodec_free_context)                                                                                   \
    X(avcodec, avcodec_open2)                                                                                          \
    X(avcodec, avcodec_parameters_to_context)                                                                          \
    X(avcodec, avcodec_receive_frame)                                                                                  \
    X(avcodec, avcodec_send_packet)                                                                                    \
    X(avformat, av_find_input_format)                                                                                  \
    X(avformat, av_read_frame)                                                                                         \
    X(avformat, avformat_alloc_context)                                                                                \
    X(avformat, avformat_close_input)                                                                                  \
    X(avformat, avformat_open_input)                                                                                   \
    X(avformat, avio_alloc_context)                                                                                    \
    X(avformat, avio_context_free)

namespace lumetra {

// A table of function pointers with one member for each entry of the list above, in the list's
// order. `loadFunctions` fills it by expanding the same list into an aggregate initializer, so
// members and symbols stay paired by position, and a function added to the list is declared and
// resolved from that one entry. The entry's first argument must be the name of one of the library
// handles that `loadFunctions` has in scope.
struct FfmpegFunctions {
// `decltype` does not evaluate its operand, so this takes the exact signature from FFmpeg's header
// without making the program link to the function. The `::` picks the global function rather than
// the member of the same name.
#define LUMETRA_DECLARE(library, name) decltype(&::name) name;
    LUMETRA_FFMPEG_FUNCTIONS(LUMETRA_DECLARE)
#undef LUMETRA_DECLARE
};

/// Throws `CodecError` when the libraries are not installed.
const FfmpegFunctions& ffmpeg();

// The overload follows from the pointer's type. Each takes its pointer by value because FFmpeg's
// freeing functions want the address of a pointer, which they set to null: here that is the local
// copy. `std::unique_ptr` doesn't call its deleter on null, so `input->buffer` needs no check.
struct FfmpegReleaser {
    void operator()(AVCodecContext* codec) const { ffmpeg().avcodec_free_context(&codec); }
    // Closing leaves alone an input context that the caller supplied, which therefore needs a
    // handle of its own that outlives this one. `avformat_open_input` itself frees the context it
    // was given when it fails, so a handle must not still own it then.
    void operator()(AVFormatContext* format) const { ffmpeg().avformat_close_input(&format); }
    void operator()(AVFrame* frame) const { ffmpeg().av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { ffmpeg().av_packet_free(&packet); }
    void operator()(SwrContext* converter) const { ffmpeg().swr_free(&converter); }
    void operator()(AVIOContext* input) const {
        // `avio_context_free` does not free the buffer, so it goes first, while the context can
        // still be read. It is taken from the context because libavformat may have replaced the
        // one first passed in.
        ffmpeg().av_free(input->buffer);
        ffmpeg().avio_context_free(&input);
    }
};

template <class T> using FfmpegHandle = std::unique_ptr<T, FfmpegReleaser>;

/// Takes over what one of FFmpeg's allocating functions returned.
template <class T> FfmpegHandle<T> ownAllocated(T* object) {
    // When `avio_alloc_context` is what failed, the buffer meant for it still belongs to the
    // caller, and this throw does not free it.
    if (!object)
        throw std::bad_alloc();
    return FfmpegHandle<T>(object);
}

/// Added to the level of an object's messages, this puts them past the most verbose one. It is what keeps a sound
/// quiet in a host that uses FFmpeg too, whose process-wide level is left alone.
constexpr int silentLogOffset = 2 * AV_LOG_TRACE;

} // namespace lumetra
