# Typing into spin edits with real key events, on Xvfb with a window manager.
find_program(OPENBOX openbox)
if(TARGET vykspinedit AND XVFB AND XDOTOOL AND OPENBOX)
    add_executable(typing_window typing_window.cpp)
    target_link_libraries(typing_window PRIVATE VYKSpinEdit::VYKSpinEdit)
    add_test(NAME e2e_typing COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/typing_e2e.sh
                                     $<TARGET_FILE:typing_window>)
    set_tests_properties(e2e_typing PROPERTIES TIMEOUT 60 LABELS e2e RUN_SERIAL TRUE)
elseif(TARGET vykspinedit)
    message(WARNING "Xvfb, xdotool or openbox missing: the typing end-to-end test is not run")
endif()
