# drelmor-record: its command line, and the program's files and error cases.
if(TARGET drelmor-record)
    find_package(PNG REQUIRED)
    find_package(GIF REQUIRED)
    drelmor_unit_test(test_recorder
        SOURCES unit/test_recorder_options.cpp unit/test_recorder_files.cpp
        LIBS record_tool PNG::PNG GIF::GIF)
    target_compile_definitions(test_recorder PRIVATE
        DRELMOR_RECORD_EXE="$<TARGET_FILE:drelmor-record>")
    add_dependencies(test_recorder drelmor-record)
endif()
