# How the spin edit looks beside Qt's own widgets in a form, measured on screenshots: offscreen,
# and on a real X server (Xvfb), whose fonts and pixels the offscreen platform only stands in for.
if(TARGET vykspinedit)
    drelmor_widget_test(tst_spinedit_looks SOURCES widget/tst_spinedit_looks.cpp
                        LIBS spinedit_test_support)
    find_program(XVFB_RUN xvfb-run)
    if(XVFB_RUN)
        add_test(NAME tst_spinedit_looks_xcb
                 COMMAND ${XVFB_RUN} -a env QT_QPA_PLATFORM=xcb $<TARGET_FILE:tst_spinedit_looks>)
        # libxkbcommon-x11 reads its atom names past their end under strict string checks.
        set_tests_properties(tst_spinedit_looks_xcb PROPERTIES
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0")
    endif()
endif()
