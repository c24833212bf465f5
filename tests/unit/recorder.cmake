# drelmor-record: its command line, timing and progress, and the program's files, videos and
# error cases.
if(TARGET drelmor-record)
    find_package(PNG REQUIRED)
    find_package(GIF REQUIRED)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil)
    drelmor_unit_test(test_recorder
        SOURCES unit/test_recorder_options.cpp unit/test_recorder_schedule.cpp
                unit/test_recorder_progress.cpp unit/test_recorder_files.cpp
                unit/test_recorder_video.cpp unit/RecorderFixture.cpp unit/RecorderFixture.h
        LIBS record_tool PNG::PNG GIF::GIF PkgConfig::FFmpeg)
    target_compile_definitions(test_recorder PRIVATE
        DRELMOR_RECORD_EXE="$<TARGET_FILE:drelmor-record>")
    add_dependencies(test_recorder drelmor-record)
endif()
