# The picture's shared-memory buffers, and the picture on a Wayland compositor (weston's headless
# backend, also at Qt scale factors the compositor lacks; skipped where weston is missing). Built
# where the picture has a Wayland sub-surface.
if(TARGET platform_application AND DRELMOR_WAYLAND_PICTURE)
    drelmor_widget_test(tst_picture_buffers SOURCES widget/tst_picture_buffers.cpp
                        LIBS platform_application)

    add_executable(tst_picture_wayland widget/tst_picture_wayland.cpp)
    target_link_libraries(tst_picture_wayland PRIVATE platform_application Qt6::Test Qt6::Widgets)
    target_compile_options(tst_picture_wayland PRIVATE ${DRELMOR_TEST_CXX_OPTIONS})
    # At 1 and at scales Qt adds on top of the compositor's (whole and fractional).
    foreach(scale IN ITEMS 1 2 1.5)
        set(name tst_picture_wayland)
        if(NOT scale STREQUAL "1")
            set(name tst_picture_wayland_scale-${scale})
        endif()
        add_test(NAME ${name}
                 COMMAND env QT_SCALE_FACTOR=${scale} ${CMAKE_CURRENT_SOURCE_DIR}/widget/on_weston.sh
                         $<TARGET_FILE:tst_picture_wayland>)
        # Qt's Wayland client keeps objects to the end: found by the leak suppressions only
        # through whole stacks.
        set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
    endforeach()
endif()
