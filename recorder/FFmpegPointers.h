#pragma once
// FFmpeg's objects, each owned by a pointer that frees it with its own function on every path.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace drelmor::record {

struct FFmpegFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
    void operator()(AVFrame* f) const { av_frame_free(&f); }
    void operator()(AVPacket* p) const { av_packet_free(&p); }
    void operator()(SwsContext* c) const { sws_freeContext(c); }
};

// An output container: the file it opened closed, then the container freed.
struct OutputContainerFree {
    void operator()(AVFormatContext* c) const {
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};

using CodecContextPtr = std::unique_ptr<AVCodecContext, FFmpegFree>;
using FramePtr = std::unique_ptr<AVFrame, FFmpegFree>;
using PacketPtr = std::unique_ptr<AVPacket, FFmpegFree>;
using ConverterPtr = std::unique_ptr<SwsContext, FFmpegFree>;
using OutputContainerPtr = std::unique_ptr<AVFormatContext, OutputContainerFree>;

} // namespace drelmor::record
