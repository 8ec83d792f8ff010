// The packets of a file's first audio stream, read from memory by one named FFmpeg demuxer.
#pragma once

#include "platform/audio/ffmpeg_input.h"
#include "platform/audio/ffmpeg_library.h"
#include "platform/budget.h"

namespace lumetra {

class FfmpegDemuxer {
public:
    /// Throws `CodecError`, and `OverBudget` once the load is past its processor time, as `nextPacket` does too.
    FfmpegDemuxer(DemuxerInput file, const char* demuxerName);
    FfmpegDemuxer(const FfmpegDemuxer&) = delete;
    FfmpegDemuxer& operator=(const FfmpegDemuxer&) = delete;

    const AVCodecParameters& codecParameters() const { return *stream_->codecpar; }

    /// The packet lasts until the next call. Null where the file ends or can be read no further.
    const AVPacket* nextPacket();

private:
    static int read(void* self, std::uint8_t* target, int size);
    static std::int64_t seek(void* self, std::int64_t offset, int whence);

    void openInput();
    void openFormat(const char* demuxerName);
    void silence(AVFormatContext& format);
    void selectAudioStream();

    DemuxerInput file_;
    std::size_t position_ = 0;
    CallbackTimeCheck timeCheck_; ///< FFmpeg calls back between reading a file's parts, where one long call can end.
    AVClass silentClass_{};
    FfmpegHandle<AVIOContext> input_;
    FfmpegHandle<AVFormatContext> format_;
    FfmpegHandle<AVPacket> packet_;
    const AVStream* stream_ = nullptr;
};

} // namespace lumetra
