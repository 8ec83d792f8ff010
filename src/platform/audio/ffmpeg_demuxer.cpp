#include "platform/audio/ffmpeg_demuxer.h"

#include "platform/audio/codec.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace lumetra {
namespace {

constexpr int inputBufferBytes = 32768;

int refuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

} // namespace

FfmpegDemuxer::FfmpegDemuxer(DemuxerInput file, const char* demuxerName)
    : file_(std::move(file)), packet_(ownAllocated(ffmpeg().av_packet_alloc())) {
    openInput();
    openFormat(demuxerName);
    selectAudioStream();
}

const AVPacket* FfmpegDemuxer::nextPacket() {
    do {
        ffmpeg().av_packet_unref(packet_.get());
        const int result = ffmpeg().av_read_frame(format_.get(), packet_.get());
        timeCheck_.rethrowFailure();
        if (result < 0)
            return nullptr;
    } while (packet_->stream_index != stream_->index || packet_->size == 0);
    return packet_.get();
}

int FfmpegDemuxer::read(void* self, std::uint8_t* target, int size) {
    auto& demuxer = *static_cast<FfmpegDemuxer*>(self);
    if (!demuxer.timeCheck_.isWithinProcessorTime())
        return AVERROR_EXIT;
    const bool atEnd = demuxer.position_ >= demuxer.file_.size();
    const std::size_t count = demuxer.file_.read(demuxer.position_, {target, static_cast<std::size_t>(size)});
    demuxer.position_ += count;
    return atEnd ? AVERROR_EOF : static_cast<int>(count);
}

std::int64_t FfmpegDemuxer::seek(void* self, std::int64_t offset, int whence) {
    auto& demuxer = *static_cast<FfmpegDemuxer*>(self);
    if (!demuxer.timeCheck_.isWithinProcessorTime())
        return AVERROR_EXIT;
    if (whence == AVSEEK_SIZE)
        return static_cast<std::int64_t>(demuxer.file_.size());
    if (whence != SEEK_SET || offset < 0)
        return AVERROR(EINVAL);
    // As in a file on disk, a seek past the end succeeds and the next read finds nothing.
    demuxer.position_ = std::min<std::uint64_t>(offset, demuxer.file_.size());
    return offset;
}

void FfmpegDemuxer::openInput() {
    auto* buffer = static_cast<std::uint8_t*>(ffmpeg().av_malloc(inputBufferBytes));
    if (buffer)
        input_.reset(ffmpeg().avio_alloc_context(buffer, inputBufferBytes, false, this, read, nullptr, seek));
    if (!input_) {
        ffmpeg().av_free(buffer);
        throw std::bad_alloc();
    }
}

void FfmpegDemuxer::openFormat(const char* demuxerName) {
    // Left to guess the container, FFmpeg could take the bytes for a playlist and follow it.
    const AVInputFormat* demuxer = ffmpeg().av_find_input_format(demuxerName);
    if (!demuxer)
        throw CodecError(CodecStep::OpenFile, AVERROR_DEMUXER_NOT_FOUND);

    // A failure to open frees the context, so it gets its owner afterwards.
    AVFormatContext* format = ownAllocated(ffmpeg().avformat_alloc_context()).release();
    format->pb = input_.get();
    format->io_open = refuseToOpen;
    silence(*format);
    const int result = ffmpeg().avformat_open_input(&format, "", demuxer, nullptr);
    format_.reset(format); // null after a failure
    timeCheck_.rethrowFailure();
    checkCodecResult(result, CodecStep::OpenFile);
}

/// A format context has no log offset of its own, but its class may name any field as one; this field serves muxers
/// only.
void FfmpegDemuxer::silence(AVFormatContext& format) {
    silentClass_ = *format.av_class;
    silentClass_.log_level_offset_offset = offsetof(AVFormatContext, audio_preload);
    format.av_class = &silentClass_;
    format.audio_preload = silentLogOffset;
}

void FfmpegDemuxer::selectAudioStream() {
    for (AVStream* stream : std::span(format_->streams, format_->nb_streams)) {
        if (!stream_ && stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            stream_ = stream;
        else
            stream->discard = AVDISCARD_ALL;
    }
    if (!stream_)
        throw CodecError(CodecStep::FindAudio, AVERROR_STREAM_NOT_FOUND);
}

} // namespace lumetra
