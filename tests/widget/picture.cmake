# The picture control on a real X server, read back from it: through MIT-SHM at whole and
# fractional scales, and with Qt's backing store forced at 1, 1.25 and 1.5 (which shows that both
# ways put the same pixels on the screen, on every Qt release).
find_program(XVFB_RUN xvfb-run)
if(TARGET platform_application AND XVFB_RUN)
    add_executable(tst_picture widget/tst_picture.cpp)
    target_link_libraries(tst_picture PRIVATE platform_application widget_test_session Qt6::Test
                                              Qt6::Widgets)
    target_compile_options(tst_picture PRIVATE ${DRELMOR_TEST_CXX_OPTIONS})
    foreach(run IN ITEMS "scale-1|QT_SCALE_FACTOR=1" "scale-2|QT_SCALE_FACTOR=2"
                         "scale-1.25|QT_SCALE_FACTOR=1.25" "scale-1.5|QT_SCALE_FACTOR=1.5"
                         "backing-store|DRELMOR_TEST_BACKING_STORE=1"
                         "backing-store_scale-1.25|DRELMOR_TEST_BACKING_STORE=1,QT_SCALE_FACTOR=1.25"
                         "backing-store_scale-1.5|DRELMOR_TEST_BACKING_STORE=1,QT_SCALE_FACTOR=1.5")
        string(REPLACE "|" ";" fields "${run}")
        list(GET fields 0 name)
        list(GET fields 1 setting)
        string(REPLACE "," ";" setting "${setting}") # each setting an argument of env
        add_test(NAME tst_picture_${name}
                 COMMAND ${XVFB_RUN} -a env QT_QPA_PLATFORM=xcb ${setting}
                         $<TARGET_FILE:tst_picture>)
        # libxkbcommon-x11 reads its atom names past their end under strict string checks.
        set_tests_properties(tst_picture_${name} PROPERTIES
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0")
    endforeach()
endif()
