# TVYKSpinEdit on the offscreen platform: geometry, minimum height, keys, stepping, clipboard
# guard, focus handling, wheel and accessibility.
if(TARGET vykspinedit)
    drelmor_widget_test(tst_vykspinedit SOURCES widget/tst_vykspinedit.cpp
                        LIBS spinedit_test_support)
endif()

# The X11 selection (middle-click paste) exists only on a real display server.
find_program(XVFB_RUN xvfb-run)
if(TARGET vykspinedit AND XVFB_RUN)
    add_test(NAME tst_vykspinedit_selection_paste
             COMMAND ${XVFB_RUN} -a env QT_QPA_PLATFORM=xcb $<TARGET_FILE:tst_vykspinedit>
                     pasteAndCutRefusedWhenNotEditable)
    # libxkbcommon-x11 reads its atom names past their end under strict string checks.
    set_tests_properties(tst_vykspinedit_selection_paste PROPERTIES
        ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0")
endif()

if(TARGET vykspinedit)
    drelmor_widget_test(tst_locale_separator SOURCES widget/tst_locale_separator.cpp
                        LIBS vykspinedit)
endif()

# QAbstractSpinBox's settings as the user meets them: symbols, acceleration, prefix, special text.
if(TARGET vykspinedit)
    drelmor_widget_test(tst_spinbox_settings SOURCES widget/tst_spinbox_settings.cpp
                        LIBS spinedit_test_support)
endif()
