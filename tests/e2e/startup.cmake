# drelmor's start-up: one line and exit status 2 for a display it cannot open and for a command
# line it does not take, with or without a display.
if(TARGET drelmor)
    add_test(NAME e2e_startup COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/startup.sh
                                      $<TARGET_FILE:drelmor> ${PROJECT_VERSION})
    set_tests_properties(e2e_startup PROPERTIES TIMEOUT 120 LABELS e2e)
endif()
