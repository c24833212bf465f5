# The main window on the offscreen platform: stored layout, key preview, the animation bound to
# the picture and ADD Y.
if(TARGET demo_window AND TARGET vykspinedit)
    drelmor_widget_test(tst_demo_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_demo_window.cpp
                        LIBS demo_window)
endif()
