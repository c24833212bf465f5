# Typing into spin edits with real key events, on Xvfb with a window manager.
find_program(OPENBOX openbox)
if(TARGET vykspinedit AND XVFB AND XDOTOOL AND OPENBOX)
    add_executable(typing_window typing_window.cpp)
    target_link_libraries(typing_window PRIVATE VYKSpinEdit::VYKSpinEdit)
    target_compile_definitions(typing_window
        PRIVATE TYPING_CASES="${CMAKE_CURRENT_SOURCE_DIR}/typing_cases.txt")
    add_test(NAME e2e_typing COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/typing_e2e.sh
                                     $<TARGET_FILE:typing_window> "Typing e2e" --slips)
    set_tests_properties(e2e_typing PROPERTIES TIMEOUT 60 LABELS e2e RUN_SERIAL TRUE)
elseif(TARGET vykspinedit)
    message(WARNING "Xvfb, xdotool or openbox missing: the typing end-to-end test is not run")
endif()

# The same form read through AT-SPI, as a screen reader reads it.
find_program(DBUS_RUN_SESSION dbus-run-session)
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(TARGET typing_window AND DBUS_RUN_SESSION AND SYSTEM_PYTHON)
    execute_process(COMMAND ${SYSTEM_PYTHON} -c "import pyatspi" RESULT_VARIABLE no_pyatspi
                    OUTPUT_QUIET ERROR_QUIET)
    if(no_pyatspi EQUAL 0)
        add_test(NAME e2e_accessibility
                 COMMAND ${DBUS_RUN_SESSION} -- ${CMAKE_CURRENT_SOURCE_DIR}/accessibility_e2e.sh
                         ${SYSTEM_PYTHON} $<TARGET_FILE:typing_window>)
        set_tests_properties(e2e_accessibility PROPERTIES TIMEOUT 60 LABELS e2e RUN_SERIAL TRUE)
    else()
        message(WARNING "python3-pyatspi missing: the accessibility end-to-end test is not run")
    endif()
endif()
