// The video writer's module: the one function drelmor-record looks up in it (OpenVideoSymbol).
#include "recorder/VideoFile.h"
#include "recorder/VideoModule.h"

// Declared through the type the program calls it by, so the two cannot differ.
extern "C" __attribute__((visibility("default")))
drelmor::record::OpenVideoFunction drelmor_record_open_video;

drelmor::record::VideoWriter* drelmor_record_open_video(const std::filesystem::path& file,
                                                        const drelmor::record::VideoFormat& format,
                                                        int fps) {
    return new drelmor::record::VideoFile(file, format, fps);
}
