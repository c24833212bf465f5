# The popup track bar in a real window under Xvfb: a small window of its own with the drop button
# visible (the demo's spin edit hides it).
if(TARGET vykspinedit AND XVFB AND XDOTOOL)
    add_executable(popup_window popup_window.cpp)
    target_link_libraries(popup_window PRIVATE vykspinedit_internals)
    add_test(NAME e2e_popup COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/popup_e2e.sh
                                    $<TARGET_FILE:popup_window>)
    set_tests_properties(e2e_popup PROPERTIES TIMEOUT 60 LABELS e2e RUN_SERIAL TRUE)
endif()

# Presses whose release never comes (a right click, the control disabled or hidden, the window
# unmapped) with real X events: the repeat stops and the popup closes.
if(TARGET vykspinedit AND XVFB AND XDOTOOL)
    add_executable(lost_release_window lost_release_window.cpp)
    target_link_libraries(lost_release_window PRIVATE vykspinedit_internals)
    add_test(NAME e2e_lost_release COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/lost_release_e2e.sh
                                           $<TARGET_FILE:lost_release_window>)
    set_tests_properties(e2e_lost_release PROPERTIES TIMEOUT 120 LABELS e2e RUN_SERIAL TRUE)
endif()
