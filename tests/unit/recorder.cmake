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
                unit/test_recorder_video.cpp unit/test_recorder_faults.cpp
                unit/RecorderFixture.cpp unit/RecorderFixture.h
        LIBS record_tool record_video PNG::PNG GIF::GIF PkgConfig::FFmpeg ${CMAKE_DL_LIBS})
    # Preloaded into the program by the fault tests: a stop signal while the output is finished.
    add_library(record_stop_in_trailer MODULE unit/stop_in_trailer.cpp)
    target_link_libraries(record_stop_in_trailer PRIVATE ${CMAKE_DL_LIBS})
    target_include_directories(record_stop_in_trailer PRIVATE ${FFmpeg_INCLUDE_DIRS})
    target_compile_definitions(test_recorder PRIVATE
        DRELMOR_RECORD_EXE="$<TARGET_FILE:drelmor-record>"
        DRELMOR_STOP_IN_TRAILER="$<TARGET_FILE:record_stop_in_trailer>")
    add_dependencies(test_recorder drelmor-record record_stop_in_trailer)
endif()
