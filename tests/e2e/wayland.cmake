# The picture on a Wayland compositor: the demo window on weston's headless backend, its screen
# read back with weston's screenshooter and compared with the effect's own frames, at weston's
# scale 1 and 2 and at Qt scale factors on top (QT_SCALE_FACTOR), on the picture's sub-surface and
# on Qt's backing store. Skipped where weston is missing.
if(TARGET demo_window AND TARGET e2e_probe)
    add_executable(wayland_window wayland_window.cpp)
    # The decoration's size in the compositor's pixels is only in Qt's platform window.
    target_link_libraries(wayland_window PRIVATE demo_window Qt6::GuiPrivate)
    if(DRELMOR_WAYLAND_PICTURE)
        set(wayland_path "wl_subsurface")
    else()
        set(wayland_path "backing store")
    endif()
    # name|scale|environment (comma-separated)
    set(wayland_runs
        "wayland_start-stop|1|"
        "wayland_start-stop_scale-2|2|"
        "wayland_start-stop_backing-store|1|DRELMOR_TEST_BACKING_STORE=1"
        "wayland_start-stop_scale-2_backing-store|2|DRELMOR_TEST_BACKING_STORE=1"
        "wayland_start-stop_qt-scale-2|1|QT_SCALE_FACTOR=2"
        "wayland_start-stop_qt-scale-1.5|1|QT_SCALE_FACTOR=1.5"
        "wayland_start-stop_qt-scale-1.5_backing-store|1|QT_SCALE_FACTOR=1.5,DRELMOR_TEST_BACKING_STORE=1")
    foreach(run IN LISTS wayland_runs)
        e2e_run_fields("${run}" name scale environment)
        add_test(NAME e2e_${name}
                 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wayland_e2e.sh ${scale} "${wayland_path}"
                         $<TARGET_FILE:wayland_window> $<TARGET_FILE:e2e_probe>)
        # 77: weston is not installed.
        set_tests_properties(e2e_${name} PROPERTIES TIMEOUT 90 LABELS e2e RUN_SERIAL TRUE
                                                    SKIP_RETURN_CODE 77)
        if(environment)
            set_tests_properties(e2e_${name} PROPERTIES ENVIRONMENT "${environment}")
        endif()
    endforeach()
endif()
