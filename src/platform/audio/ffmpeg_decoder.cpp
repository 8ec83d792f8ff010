#include "platform/audio/ffmpeg_decoder.h"

#include "platform/audio/ffmpeg_demuxer.h"
#include "platform/audio/ffmpeg_input.h"

#include <algorithm>
#include <optional>

namespace lumetra {
namespace {

/// The encodings in common use in these containers. Foreign bytes get to none of FFmpeg's other decoders.
constexpr AVCodecID acceptedCodecs[] = {
    AV_CODEC_ID_PCM_ALAW, AV_CODEC_ID_PCM_MULAW,  AV_CODEC_ID_ADPCM_MS, AV_CODEC_ID_ADPCM_IMA_WAV,
    AV_CODEC_ID_GSM_MS,   AV_CODEC_ID_TRUESPEECH, AV_CODEC_ID_MP2,      AV_CODEC_ID_MP3,
    AV_CODEC_ID_WMAV1,    AV_CODEC_ID_WMAV2,      AV_CODEC_ID_WMAPRO,   AV_CODEC_ID_WMALOSSLESS,
    AV_CODEC_ID_WMAVOICE,
};

const char* demuxerName(AudioContainer container) {
    switch (container) {
    case AudioContainer::Wave: return "wav";
    case AudioContainer::Mp3: return "mp3";
    case AudioContainer::Asf: return "asf";
    }
    return "";
}

FfmpegHandle<AVCodecContext> openCodec(const AVCodecParameters& parameters) {
    const bool accepted = std::ranges::count(acceptedCodecs, parameters.codec_id) != 0;
    const AVCodec* codec = accepted ? ffmpeg().avcodec_find_decoder(parameters.codec_id) : nullptr;
    if (!codec)
        throw CodecError(CodecStep::FindCodec, AVERROR_DECODER_NOT_FOUND);

    auto context = ownAllocated(ffmpeg().avcodec_alloc_context3(codec));
    context->log_level_offset = silentLogOffset;
    context->thread_count = 1;
    checkCodecResult(ffmpeg().avcodec_parameters_to_context(context.get(), &parameters), CodecStep::OpenCodec);
    checkCodecResult(ffmpeg().avcodec_open2(context.get(), codec, nullptr), CodecStep::OpenCodec);
    return context;
}

struct FrameFormat {
    int channels;
    int sampleRate;
    AVSampleFormat samples;

    bool operator==(const FrameFormat&) const = default;
};

/// Hands frames to a sink as 16-bit samples with the channels and the rate of the first one. Later frames differ where
/// MP3 files have been joined.
class FrameConverter {
public:
    explicit FrameConverter(const PcmSink& sink) : sink_(sink) {}

    /// Only the first call counts.
    void settleFormat(int channels, int sampleRate) {
        if (output_)
            return;
        output_ = {channels, sampleRate, AV_SAMPLE_FMT_S16};
        deliver(0);
    }

    void convert(const AVFrame& frame, int sampleRate) {
        const FrameFormat input{frame.ch_layout.nb_channels, sampleRate, static_cast<AVSampleFormat>(frame.format)};
        settleFormat(input.channels, input.sampleRate);
        if (input != input_)
            configure(input);

        const int room =
            checkCodecResult(ffmpeg().swr_get_out_samples(converter_.get(), frame.nb_samples), CodecStep::Convert);
        buffer_.resize(byteCount(room));
        std::uint8_t* target = buffer_.data();
        const auto source = const_cast<const std::uint8_t**>(frame.extended_data);
        deliver(checkCodecResult(ffmpeg().swr_convert(converter_.get(), &target, room, source, frame.nb_samples),
                                 CodecStep::Convert));
    }

private:
    static AVChannelLayout layoutOf(const FrameFormat& format) {
        AVChannelLayout layout{};
        ffmpeg().av_channel_layout_default(&layout, format.channels);
        return layout;
    }

    void configure(const FrameFormat& input) {
        constexpr double filterCost = 1'000'000;
        spendWork(filterCost);
        AVChannelLayout inputLayout = layoutOf(input);
        AVChannelLayout outputLayout = layoutOf(*output_);
        SwrContext* converter = nullptr;
        checkCodecResult(ffmpeg().swr_alloc_set_opts2(&converter, &outputLayout, output_->samples, output_->sampleRate,
                                                      &inputLayout, input.samples, input.sampleRate, silentLogOffset,
                                                      nullptr),
                         CodecStep::Convert);
        converter_.reset(converter);
        checkCodecResult(ffmpeg().swr_init(converter), CodecStep::Convert);
        input_ = input;
    }

    std::size_t byteCount(int samplesPerChannel) const {
        return sizeof(std::int16_t) * output_->channels * samplesPerChannel;
    }

    void deliver(int samplesPerChannel) const {
        sink_({static_cast<unsigned>(output_->channels), static_cast<std::uint32_t>(output_->sampleRate),
               ByteView(buffer_).first(byteCount(samplesPerChannel))});
    }

    const PcmSink& sink_;
    std::optional<FrameFormat> input_;
    std::optional<FrameFormat> output_;
    FfmpegHandle<SwrContext> converter_;
    Bytes buffer_;
};

/// False when the packet is damaged. A null packet draws out what the codec still holds.
bool decodePacket(AVCodecContext& codec, const AVPacket* packet, AVFrame& frame, FrameConverter& converter) {
    int result = ffmpeg().avcodec_send_packet(&codec, packet);
    while (result >= 0 && (result = ffmpeg().avcodec_receive_frame(&codec, &frame)) >= 0) {
        // An MP3 frame's own field lags one frame behind, and starts as whatever the container claims.
        converter.convert(frame, codec.sample_rate);
    }
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF;
}

/// Tells a damaged sound from bytes of another kind, which decode here and there by chance.
class DamageTally {
public:
    void count(const AVPacket& packet, bool decoded) {
        if (decoded)
            soundBytes_ += packet.size;
        else // Padding is no damage.
            damagedBytes_ += std::ssize(withoutLeadingZeros({packet.data, packet.data + packet.size}));
        run_ = decoded ? run_ + 1 : 0;
        // Where the sound is at least half of what has been read, the bytes between its frames were few.
        if (run_ >= shortestRealRun)
            isSoundUpToLastRun_ = packet.pos + packet.size <= 2 * soundBytes_;
    }

    bool isMostlyDamaged(AudioContainer container) const {
        // An MP3 file does not say where its sound ends, and the tags behind it can be of any size.
        return damagedBytes_ > soundBytes_ && !(container == AudioContainer::Mp3 && isSoundUpToLastRun_);
    }

private:
    static constexpr int shortestRealRun = 3;

    std::int64_t soundBytes_ = 0, damagedBytes_ = 0;
    int run_ = 0; ///< Packets decoded in a row.
    bool isSoundUpToLastRun_ = false;
};

} // namespace

void decodeWithFfmpeg(ByteView file, AudioContainer container, const PcmSink& sink) {
    chargeDecoder(file);
    FfmpegDemuxer demuxer(DemuxerInput(file, container), demuxerName(container));
    const auto codec = openCodec(demuxer.codecParameters());
    const auto frame = ownAllocated(ffmpeg().av_frame_alloc());
    FrameConverter converter(sink);

    DamageTally tally;
    while (const AVPacket* packet = demuxer.nextPacket())
        tally.count(*packet, decodePacket(*codec, packet, *frame, converter));
    decodePacket(*codec, nullptr, *frame, converter);
    if (tally.isMostlyDamaged(container))
        throw CodecError(CodecStep::Convert, AVERROR_INVALIDDATA);

    // An empty sound has had no frame to tell its format.
    converter.settleFormat(codec->ch_layout.nb_channels, codec->sample_rate);
}

} // namespace lumetra
